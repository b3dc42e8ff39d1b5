// Whole-file reading and safe replacement of a file.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace volmika {

// The bytes of a regular file, or nullopt when it cannot be opened or read.
std::optional<std::string> read_file(const std::string& path);

// Writes `bytes` to a temporary file in the target's folder, flushes it to
// disk and renames it over `path`, so the old file survives any failure.
// Throws std::runtime_error saying why on failure.
void replace_file(const std::string& path, std::string_view bytes);

}  // namespace volmika
