// Shows a document in the user's default viewer through the desktop's
// document opener, without waiting for the viewer.
#pragma once

#include <string>
#include <vector>

namespace volmika {

// The environment variable that names another opener command (a program
// name or path, no arguments); tests use it for a stand-in.
inline constexpr const char* document_opener_variable = "VOLMIKA_DOCUMENT_OPENER";

// The opener command: $VOLMIKA_DOCUMENT_OPENER when set and not empty,
// otherwise "xdg-open".
std::string document_opener();

// Starts `argv[0]` (looked up in PATH unless it holds a "/") with the given
// arguments, detached: no shell sees the arguments, the caller does not wait,
// the program is never left as a zombie and its exit status is ignored.
// Returns false when the program cannot be found or no process can be made.
bool start_detached(const std::vector<std::string>& argv);

// Opens `path` with the document opener. Returns false when nothing was
// started: the file is missing or the opener cannot be started.
bool open_document(const std::string& path);

}  // namespace volmika
