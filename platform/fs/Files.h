#pragma once
// Whole-file reads and crash-safe writes. Nothing throws; a failure is an empty result or false
// plus one log line (a missing file only at debug level, as it is often expected).
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform::fs {

// The bytes of a regular file (following symlinks); empty when it is missing, unreadable or not
// a regular file. The open never blocks, so a named pipe at `path` cannot stall the caller.
std::optional<std::string> readAll(const std::filesystem::path& path);

// What stands at `path` (following symlinks) when it is not a regular file: "a named pipe",
// "a folder", "a socket", "a device"; empty when it is a regular file or nothing is there.
std::string nonRegularKind(const std::filesystem::path& path);

// Replaces `path` so that a crash leaves either the old or the new content, never a mix: a
// temporary file in the same folder is written, fsynced and renamed over the target, then the
// folder is fsynced. The file gets `mode` (0600: owner only), whatever the umask. A symlink at
// `path` is replaced, not followed. The folder must exist.
bool writeAtomic(const std::filesystem::path& path, std::string_view bytes, mode_t mode = 0600);

// Creates the folder and any missing parents with `mode`; true when it exists as a folder
// afterwards. Existing folders keep their mode.
bool ensureDir(const std::filesystem::path& path, mode_t mode = 0700);

}  // namespace platform::fs
