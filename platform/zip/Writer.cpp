/*
 * Collects named entries in memory and builds a zip archive from them through libzip. add checks
 * and stores an entry; finish writes all of them into a growing memory source, closes the archive
 * and reads the bytes back from that source. finish changes nothing in the Writer, so it can be
 * called again, also after further adds.
 */
#include "platform/zip/Writer.h"

#include <zip.h>

#include <ctime>

#include "engine/core/Log.h"

namespace platform::zip {
namespace {

// 1980-01-02 00:00 UTC: inside the DOS date range in every time zone.
constexpr time_t kFixedTime = 315619200;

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

// A name holding a zero byte is refused because finish passes names as C strings, which would cut
// it short. For a repeated name the first entry stays and the new one is dropped.
bool Writer::add(std::string name, std::string bytes, Method method) {
    if (name.empty() || name.find('\0') != std::string::npos) {
        logLine("entry name refused");
        return false;
    }
    for (const Entry& e : entries_) {
        if (e.name == name) {
            logLine("entry already added", name);
            return false;
        }
    }
    entries_.push_back(Entry{std::move(name), std::move(bytes), method});
    return true;
}

std::optional<std::string> Writer::finish() const {
    // libzip writes nothing for an archive without entries; the end record alone is the archive.
    if (entries_.empty()) return std::string("PK\x05\x06", 4) + std::string(18, '\0');
    zip_error_t err;
    zip_error_init(&err);
    zip_source_t* out = zip_source_buffer_create(nullptr, 0, 0, &err);
    if (out == nullptr) {
        logLine("cannot create archive", zip_error_strerror(&err));
        zip_error_fini(&err);
        return std::nullopt;
    }
    zip_source_keep(out);  // we read the result from it after zip_close
    zip_t* za = zip_open_from_source(out, ZIP_TRUNCATE, &err);
    if (za == nullptr) {
        logLine("cannot create archive", zip_error_strerror(&err));
        zip_error_fini(&err);
        // The failed open took no reference, so both are released here: the one from creation and
        // the one from zip_source_keep. After a successful open the archive owns one of them, and
        // the later exits free only ours.
        zip_source_free(out);
        zip_source_free(out);
        return std::nullopt;
    }
    zip_error_fini(&err);

    bool ok = true;
    for (const Entry& e : entries_) {
        // libzip keeps a pointer to the bytes, not a copy, and reads them in zip_close, so
        // entries_ must stay unchanged until then.
        zip_source_t* s = zip_source_buffer(za, e.bytes.data(), e.bytes.size(), 0);
        if (s == nullptr) {
            ok = false;
            break;
        }
        // Once added, the source belongs to the archive; it is freed by hand only when adding
        // fails.
        const zip_int64_t idx = zip_file_add(za, e.name.c_str(), s, ZIP_FL_ENC_UTF_8);
        if (idx < 0) {
            zip_source_free(s);
            ok = false;
            break;
        }
        const zip_int32_t method = e.method == Method::Store ? ZIP_CM_STORE : ZIP_CM_DEFLATE;
        // The fixed time keeps the moment of writing out of the archive.
        if (zip_set_file_compression(za, static_cast<zip_uint64_t>(idx), method, 0) != 0 ||
            zip_file_set_mtime(za, static_cast<zip_uint64_t>(idx), kFixedTime, 0) != 0) {
            ok = false;
            break;
        }
    }
    if (!ok) {
        // The message belongs to za, so it is logged before zip_discard frees it.
        logLine("cannot add entry", zip_strerror(za));
        zip_discard(za);
        zip_source_free(out);
        return std::nullopt;
    }
    if (zip_close(za) != 0) {
        logLine("cannot write archive", zip_strerror(za));
        // A failed zip_close leaves the archive open, so it still has to be discarded.
        zip_discard(za);
        zip_source_free(out);
        return std::nullopt;
    }

    std::optional<std::string> bytes;
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_source_stat(out, &st) == 0 && (st.valid & ZIP_STAT_SIZE) != 0 && zip_source_open(out) == 0) {
        std::string data(static_cast<size_t>(st.size), '\0');
        const zip_int64_t n = data.empty() ? 0 : zip_source_read(out, data.data(), data.size());
        // A short or failed read leaves bytes empty, so a partial archive is never returned.
        if (n == static_cast<zip_int64_t>(data.size())) bytes = std::move(data);
        zip_source_close(out);
    }
    zip_source_free(out);
    if (!bytes) logLine("cannot read back the written archive");
    return bytes;
}

}  // namespace platform::zip
