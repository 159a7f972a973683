/*
 * Opens a zip archive held in memory through libzip and reads its entries by index. fromMemory
 * moves the bytes into a heap-allocated State and opens the archive over them; the other methods
 * work on that handle. A name goes through find to get the index that read needs. A moved-from
 * Archive has no State and may only be assigned to or destroyed.
 */
#include "platform/zip/Archive.h"

#include <zip.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace platform::zip {

struct Archive::State {
    std::string bytes;  // libzip reads from here for the archive's whole life
    zip_t* za = nullptr;
    // The destructor body runs before the members are destroyed, so libzip lets go of the archive
    // while bytes still exists.
    ~State() {
        if (za != nullptr) zip_discard(za);
    }
};

namespace {

void logLine(std::string_view what, std::string_view detail = {}) {
    std::string line = "zip: ";
    line += what;
    if (!detail.empty()) {
        line += ": ";
        line += detail;
    }
    engine::log::warn(line);
}

}  // namespace

Archive::Archive(std::unique_ptr<State> s) : state_(std::move(s)) {}
// Defaulted here, where State is complete, because unique_ptr needs the full type to delete it.
Archive::Archive(Archive&&) noexcept = default;
Archive& Archive::operator=(Archive&&) noexcept = default;
Archive::~Archive() = default;

std::optional<Archive> Archive::fromMemory(std::span<const std::uint8_t> bytes) {
    return fromMemory(std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::optional<Archive> Archive::fromMemory(std::string bytes) {
    // libzip reads zero bytes as an empty archive; a body that is empty is no archive at all.
    if (bytes.empty()) {
        logLine("not a zip archive", "no bytes");
        return std::nullopt;
    }
    auto state = std::make_unique<State>();
    // The bytes must be in their final place before libzip gets a pointer to them, as it makes no
    // copy. Moving the Archive later moves only the unique_ptr, so that address stays valid.
    state->bytes = std::move(bytes);
    zip_error_t err;
    zip_error_init(&err);
    zip_source_t* src = zip_source_buffer_create(state->bytes.data(), state->bytes.size(), 0, &err);
    if (src == nullptr) {
        logLine("cannot read archive", zip_error_strerror(&err));
        zip_error_fini(&err);
        return std::nullopt;
    }
    state->za = zip_open_from_source(src, ZIP_RDONLY, &err);
    if (state->za == nullptr) {
        // A successful open takes over the source; after a failed one it is still ours to free.
        zip_source_free(src);
        logLine("not a zip archive", zip_error_strerror(&err));
        zip_error_fini(&err);
        return std::nullopt;
    }
    zip_error_fini(&err);
    return Archive(std::move(state));
}

size_t Archive::count() const {
    const zip_int64_t n = zip_get_num_entries(state_->za, 0);
    return n < 0 ? 0 : static_cast<size_t>(n);
}

std::string Archive::name(size_t i) const {
    if (i >= count()) return {};
    const char* n = zip_get_name(state_->za, i, 0);
    return n == nullptr ? std::string() : std::string(n);
}

std::optional<size_t> Archive::find(std::string_view name) const {
    // c_str() would end at the zero byte, and "a\0b" would then find the entry "a".
    if (name.find('\0') != std::string_view::npos) return std::nullopt;
    const std::string key(name);
    const zip_int64_t i = zip_name_locate(state_->za, key.c_str(), 0);
    if (i < 0) return std::nullopt;
    return static_cast<size_t>(i);
}

std::optional<std::string> Archive::read(size_t i, uint64_t maxBytes) const {
    if (i >= count()) {
        logLine("no entry at index " + std::to_string(i));
        return std::nullopt;
    }
    const std::string entry = name(i);
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(state_->za, i, 0, &st) != 0) {
        logLine("cannot stat " + entry, zip_strerror(state_->za));
        return std::nullopt;
    }
    // A declared size over the cap is refused before anything is unpacked, which also bounds the
    // reserve below.
    if ((st.valid & ZIP_STAT_SIZE) != 0 && st.size > maxBytes) {
        logLine("entry too large, refused", entry);
        return std::nullopt;
    }
    zip_file_t* f = zip_fopen_index(state_->za, i, 0);
    if (f == nullptr) {
        logLine("cannot open " + entry, zip_strerror(state_->za));
        return std::nullopt;
    }
    std::string out;
    if ((st.valid & ZIP_STAT_SIZE) != 0) out.reserve(static_cast<size_t>(st.size));
    char buf[1 << 16];
    bool ok = true;
    bool tooLarge = false;
    for (;;) {
        // Never ask for more than one byte past the cap: the declared size may lie.
        const uint64_t room = maxBytes - out.size() + 1;
        const zip_int64_t n = zip_fread(f, buf, std::min<uint64_t>(sizeof buf, room));
        if (n < 0) {
            logLine("damaged entry " + entry, zip_file_strerror(f));
            ok = false;
            break;
        }
        if (n == 0) break;
        if (static_cast<uint64_t>(n) > maxBytes - out.size()) {
            tooLarge = true;
            break;
        }
        out.append(buf, static_cast<size_t>(n));
    }
    // Closed before the results are examined, so that every way out below has released the entry.
    const int closed = zip_fclose(f);
    if (tooLarge) {
        logLine("entry larger than declared and over the cap, refused", entry);
        return std::nullopt;
    }
    if (!ok) return std::nullopt;
    if (closed != 0) {
        logLine("damaged entry", entry);
        return std::nullopt;
    }
    return out;
}

}  // namespace platform::zip
