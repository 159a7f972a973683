/*
 * Makes and reads zip archives wholly in memory through libzip, with no temporary files. MakeZip
 * lets libzip write into a growing buffer source, closes the archive and then has ReadWholeSource
 * copy the buffer out; ReadFirstEntry goes the other way. Much of the code is about ownership: a
 * source belongs to the caller until libzip accepts it, and each failure path frees just what is
 * still held.
 */
#include "tools/common/ZipBytes.h"

#include <zip.h>

namespace tools {
namespace {

// 2020-01-01 00:00 in the archive's DOS fields.
constexpr zip_uint16_t kDosDate = ((2020 - 1980) << 9) | (1 << 5) | 1;
constexpr zip_uint16_t kDosTime = 0;

// The source must still be alive after its archive was closed. It is closed again here but not
// freed; that stays with the caller.
std::optional<std::string> ReadWholeSource(zip_source_t* src) {
    if (zip_source_open(src) < 0) return std::nullopt;
    std::string bytes;
    char buf[16384];
    for (;;) {
        const zip_int64_t n = zip_source_read(src, buf, sizeof buf);
        if (n < 0) {
            zip_source_close(src);
            return std::nullopt;
        }
        if (n == 0) break;
        bytes.append(buf, static_cast<size_t>(n));
    }
    zip_source_close(src);
    return bytes;
}

}  // namespace

std::optional<std::string> MakeZip(std::string_view entryName, std::string_view content) {
    zip_error_t err;
    zip_error_init(&err);
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &err);
    zip_error_fini(&err);
    if (!target) return std::nullopt;

    zip_error_init(&err);
    zip_t* za = zip_open_from_source(target, ZIP_TRUNCATE, &err);
    zip_error_fini(&err);
    // A failed open does not take over the source, so it is freed here.
    if (!za) {
        zip_source_free(target);
        return std::nullopt;
    }
    // The archive frees its source on close; keep it for reading the result.
    zip_source_keep(target);

    // The view need not end in a zero byte, and zip_file_add wants a C string.
    const std::string name(entryName);
    // The last argument, 0, means libzip neither copies nor frees the content. It is read during
    // zip_close, so it must stay alive until then.
    zip_source_t* data = zip_source_buffer(za, content.data(), content.size(), 0);
    bool ok = data != nullptr;
    zip_int64_t index = -1;
    if (ok) {
        // On success the archive owns data; on failure it is still ours to free.
        index = zip_file_add(za, name.c_str(), data, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        if (index < 0) {
            zip_source_free(data);
            ok = false;
        }
    }
    if (ok) {
        const auto idx = static_cast<zip_uint64_t>(index);
        ok = zip_set_file_compression(za, idx, ZIP_CM_DEFLATE, 9) == 0 &&
             zip_file_set_dostime(za, idx, kDosTime, kDosDate, 0) == 0;
    }
    // zip_discard drops the archive's hold on target, and zip_source_free drops the one kept
    // above.
    if (!ok) {
        zip_discard(za);
        zip_source_free(target);
        return std::nullopt;
    }
    // Compression and writing happen here. A failed close leaves the archive open, so it still has
    // to be discarded.
    if (zip_close(za) < 0) {
        zip_discard(za);
        zip_source_free(target);
        return std::nullopt;
    }
    std::optional<std::string> bytes = ReadWholeSource(target);
    zip_source_free(target);
    return bytes;
}

std::optional<ZipEntry> ReadFirstEntry(std::string_view archive) {
    zip_error_t err;
    zip_error_init(&err);
    zip_source_t* src = zip_source_buffer_create(archive.data(), archive.size(), 0, &err);
    zip_error_fini(&err);
    if (!src) return std::nullopt;
    zip_error_init(&err);
    zip_t* za = zip_open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, &err);
    zip_error_fini(&err);
    if (!za) {
        zip_source_free(src);
        return std::nullopt;
    }
    std::optional<ZipEntry> result;
    if (zip_get_num_entries(za, 0) > 0) {
        const char* name = zip_get_name(za, 0, ZIP_FL_ENC_GUESS);
        zip_stat_t st;
        zip_stat_init(&st);
        if (name && zip_stat_index(za, 0, 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE)) {
            if (zip_file_t* f = zip_fopen_index(za, 0, 0)) {
                std::string content(static_cast<size_t>(st.size), '\0');
                // An empty entry skips the read and counts as success, with 0 equal to its size.
                const zip_int64_t n = content.empty() ? 0 : zip_fread(f, content.data(), content.size());
                zip_fclose(f);
                // A short read or an error (-1) differs from the declared size and leaves result
                // empty.
                if (n == static_cast<zip_int64_t>(content.size()))
                    result = ZipEntry{name, std::move(content)};
            }
        }
    }
    zip_close(za);  // read-only: frees the source too
    return result;
}

}  // namespace tools
