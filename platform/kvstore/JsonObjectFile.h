#pragma once
// A JSON object kept in a file, shared by KvStore and Prefs. Reads never throw; writes are atomic
// with mode 0600. Values are never logged: the store holds secrets such as the database key.
#include <filesystem>
#include <optional>

#include "platform/json/Json.h"

namespace platform::kvfile {

enum class Status { Ok, Missing, Corrupt };

struct Loaded {
    Status status = Status::Missing;
    json::Node object = json::Node::object();  // empty unless Ok
};

Loaded load(const std::filesystem::path& file);
// Writes `object` atomically. A corrupt file in the way is first moved aside to
// "<file>.corrupt" (or ".corrupt.1", ".corrupt.2", ...: an earlier copy is never overwritten),
// so whatever it still holds can be recovered; when it cannot be moved, nothing is written.
bool save(const std::filesystem::path& file, const json::Node& object, Status previous);
// Moves a damaged file to the first free "<file>.corrupt[.N]" name; the new path, or nullopt.
std::optional<std::filesystem::path> setAside(const std::filesystem::path& file);
// False for a string that is not valid UTF-8 (it could not be stored as JSON unchanged).
bool storable(const json::Node& value);

}  // namespace platform::kvfile
