// Whole-file reading and safe replacement of a file.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace volmika {

// The bytes of a regular file, or nullopt when it cannot be opened or read.
// When `error` is given it receives the system's error number on failure
// (EISDIR for something that is not a regular file).
std::optional<std::string> read_file(const std::string& path, int* error = nullptr);

// The file a path finally names: symbolic links are followed (relative ones
// from the link's own folder) until a path that is not a link, which need not
// exist yet. A loop of links ends after 40 steps with the last path reached.
std::string link_target(const std::string& path);

// Writes `bytes` to a temporary file in the folder of the file `path` finally
// names (links followed, so a link stays a link), flushes it to disk, renames
// it over that file keeping its permission bits, then flushes the folder so
// the rename survives a power cut. The old file survives any failure.
// Throws std::runtime_error saying why on failure.
void replace_file(const std::string& path, std::string_view bytes);

}  // namespace volmika
