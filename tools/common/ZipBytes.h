#pragma once
// In-memory zip archives for the published master files.
#include <optional>
#include <string>
#include <string_view>

namespace tools {

// An archive holding one deflated entry at its root. The entry's time stamp is fixed, so the
// same content always gives the same bytes. nullopt when libzip fails.
std::optional<std::string> MakeZip(std::string_view entryName, std::string_view content);

struct ZipEntry {
    std::string name;
    std::string content;
};

// The first entry of an archive, as the game reads it; nullopt when the bytes are no archive
// or it is empty.
std::optional<ZipEntry> ReadFirstEntry(std::string_view archive);

}  // namespace tools
