// Shows a document in the user's default viewer through the desktop's
// document opener, without waiting for the viewer.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace volmika {

// The environment variable that names another opener command (a program
// name or path, no arguments); tests use it for a stand-in.
inline constexpr const char* document_opener_variable = "VOLMIKA_DOCUMENT_OPENER";

// The opener command: $VOLMIKA_DOCUMENT_OPENER when set and not empty,
// otherwise "xdg-open".
std::string document_opener();

// A program started as a child of this process. The opener may run as long
// as the viewer it starts stays open, so its end is looked at without waiting.
class StartedProgram {
 public:
  enum class State { running, succeeded, failed };

  // Starts `argv[0]` (looked up in PATH unless it holds a "/") with the given
  // arguments, in a session of its own, standard input from /dev/null; no
  // shell sees the arguments. Nothing when the program cannot be found or no
  // process can be made.
  static std::optional<StartedProgram> start(const std::vector<std::string>& argv);

  // Looks without waiting: running, or how it ended (exit status 0 is
  // success; a signal, a failed exec or any other status is failure). Once
  // ended it stays so; the process is reaped at the first look after its end.
  State state();

 private:
  explicit StartedProgram(int pid) : pid_(pid) {}
  int pid_;
  State state_ = State::running;
};

// Opens `path` with the document opener. Nothing when nothing was started:
// the file is missing or the opener cannot be started.
std::optional<StartedProgram> open_document(const std::string& path);

// What the user is told when the manual at `path` could not be shown: no viewer for it,
// the opener failed, or the file is missing.
std::string manual_not_shown_message(const std::string& path);

}  // namespace volmika
