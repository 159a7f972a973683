#pragma once
// A zip archive read from memory (libzip). Never throws: a failure is an empty result plus one log
// line. Entries are read whole, stored or deflated; an entry larger than the cap (64 MiB by
// default) is refused, whatever size its header declares, so a crafted archive cannot exhaust
// memory.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace platform::zip {

inline constexpr uint64_t kMaxEntryBytes = uint64_t{64} << 20;

class Archive {
public:
    // Keeps its own copy of the bytes; empty when they are not a readable zip archive.
    static std::optional<Archive> fromMemory(std::string bytes);
    static std::optional<Archive> fromMemory(std::span<const std::uint8_t> bytes);

    Archive(Archive&&) noexcept;
    Archive& operator=(Archive&&) noexcept;
    ~Archive();

    size_t count() const;
    // The entry's name as UTF-8 (a folder entry ends in '/'); "" when i is out of range.
    std::string name(size_t i) const;
    // Exact, case-sensitive match.
    std::optional<size_t> find(std::string_view name) const;
    // The entry's uncompressed bytes; empty when i is out of range, the entry is damaged,
    // encrypted, or larger than maxBytes.
    std::optional<std::string> read(size_t i, uint64_t maxBytes = kMaxEntryBytes) const;

private:
    struct State;
    explicit Archive(std::unique_ptr<State> s);
    std::unique_ptr<State> state_;
};

}  // namespace platform::zip
