#pragma once
// Builds a zip archive in memory (libzip), for tools and tests. Entries keep the order they were
// added in, carry UTF-8 names and a fixed time stamp, so the same input gives the same bytes.
#include <optional>
#include <string>
#include <vector>

namespace platform::zip {

class Writer {
public:
    enum class Method { Deflate, Store };

    // False (and logged) when the name is empty, holds a NUL byte or is already used.
    bool add(std::string name, std::string bytes, Method method = Method::Deflate);
    size_t count() const { return entries_.size(); }
    // The archive's bytes; empty on a libzip failure.
    std::optional<std::string> finish() const;

private:
    struct Entry {
        std::string name;
        std::string bytes;
        Method method;
    };
    std::vector<Entry> entries_;
};

}  // namespace platform::zip
