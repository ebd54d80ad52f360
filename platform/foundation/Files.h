#pragma once

#include "Limits.h"

#include <filesystem>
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
// nothing is left behind and errno says why. The temporary, `path.tmp-XXXXXX`, stays locked while
// it is written, so a process killed meanwhile leaves one that removeAbandonedTemporaries knows
// for abandoned.
bool writeFileAtomically(const std::string& path, const std::string& contents);
// The same, for a file whose folder is mostly there: when it is not (never made, or gone since),
// it is made with the folders above it and the write is tried again.
bool writeFileMakingFolder(const std::filesystem::path& path, const std::string& contents);

// Makes `folder` and whichever folders above it are missing. True when `folder` was made now, and
// so holds nothing yet; false when it was there already (errno EEXIST, which is also what a file
// in its place gives) or could not be made (errno says why). A folder that is there costs one call.
bool makeFolders(const std::filesystem::path& folder);

// Removes everything inside `folder` and keeps the folder itself. Links inside are removed, never
// followed. False when `folder` cannot be opened as a folder (a link to one is refused too) or
// something inside could not go; errno says why, and whatever could go has gone.
bool emptyFolder(const std::filesystem::path& folder);

// Removes from `folder` the temporaries of writeFileAtomically whose writer is gone (the system
// lets go of a process's locks when it ends, killed or not); one being written, by this process
// or another, stays. Returns how many went.
std::size_t removeAbandonedTemporaries(const std::filesystem::path& folder);

} // namespace foundation
