#pragma once

#include "Limits.h"

#include <optional>
#include <string>

namespace foundation {

// A whole file read into memory, or why it was not.
struct FileContents {
    std::optional<std::string> bytes;
    int error{0};        // an errno value when bytes is empty; ENOENT: there is nothing at the path
    std::string problem; // what went wrong, for a message: "is a folder", "is larger than ..."
};

// Reads a whole regular file of at most `maxBytes` bytes, taking at most `timeoutSeconds` (0: no
// limit). Anything else at the path (a folder, a named pipe, a device) is refused without reading
// or waiting for it, so /dev/zero or a pipe nobody writes to cannot hold the caller.
FileContents readRegularFile(const std::string& path, std::size_t maxBytes = limits::kMaxReadBytes,
                             double timeoutSeconds = 0);

// Reads a whole regular file as readRegularFile does; nullopt when it cannot.
std::optional<std::string> readFile(const std::string& path);

// Writes through a temporary file of a unique name in the same folder and renames it into place,
// so neither a crash nor a second writer ever leaves a half-written file at `path`. On failure
// nothing is left behind and errno says why.
bool writeFileAtomically(const std::string& path, const std::string& contents);

} // namespace foundation
