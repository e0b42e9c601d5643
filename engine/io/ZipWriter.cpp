/*
 * Builds the archive inside a libzip memory source, then copies the finished bytes out as a
 * string. Entries are only queued in the loop; zip_close reads their data and writes the archive,
 * so the read-back has to come after it. Failures return none and fill error when the caller
 * passed one.
 */
#include "engine/io/ZipWriter.h"

#include <zip.h>

namespace engine {

std::optional<std::string> BuildZip(const std::vector<std::pair<std::string, std::string>>& entries,
                                    std::string* error) {
    auto fail = [&](zip_error_t* err) -> std::optional<std::string> {
        if (error) *error = zip_error_strerror(err);
        return std::nullopt;
    };
    zip_error_t err;
    zip_error_init(&err);
    zip_source_t* src = zip_source_buffer_create(nullptr, 0, 0, &err);
    if (!src) return fail(&err);
    zip_t* za = zip_open_from_source(src, ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!za) {
        zip_source_free(src);
        std::optional<std::string> r = fail(&err);
        zip_error_fini(&err);
        return r;
    }
    // The archive takes over one reference to src and drops it on close or discard; this second
    // one keeps the buffer readable afterwards, and each later path frees it.
    zip_source_keep(src);

    bool ok = true;
    for (const auto& [entry, bytes] : entries) {
        zip_int64_t at = -1;
        if (!entry.empty() && entry.back() == '/') {
            at = zip_dir_add(za, entry.c_str(), ZIP_FL_ENC_UTF_8);
        } else {
            // The final 0 leaves the bytes with the caller: libzip keeps a pointer, so entries
            // must stay unchanged until zip_close.
            zip_source_t* s = zip_source_buffer(za, bytes.data(), bytes.size(), 0);
            at = s ? zip_file_add(za, entry.c_str(), s, ZIP_FL_ENC_UTF_8) : -1;
            // A successful add hands s to the archive; only a refused one is still ours to free.
            if (at < 0 && s) zip_source_free(s);
        }
        if (at < 0) {
            ok = false;
            break;
        }
        zip_file_set_mtime(za, static_cast<zip_uint64_t>(at), 315532800, 0);  // 1980-01-01, fixed
    }
    if (!ok) {
        // Copied first, because the text belongs to za and goes with zip_discard.
        std::string why = zip_strerror(za);
        zip_discard(za);
        zip_source_free(src);
        if (error) *error = why;
        return std::nullopt;
    }
    if (zip_close(za) != 0) {
        std::string why = zip_strerror(za);
        zip_discard(za);
        zip_source_free(src);
        if (error) *error = why;
        return std::nullopt;
    }
    std::string out;
    if (zip_source_open(src) == 0) {
        zip_source_seek(src, 0, SEEK_END);
        zip_int64_t size = zip_source_tell(src);
        zip_source_seek(src, 0, SEEK_SET);
        if (size > 0) {
            out.resize(static_cast<size_t>(size));
            // A short read clears the string, so it ends in the failure below, not as a cut
            // archive.
            if (zip_source_read(src, out.data(), out.size()) != size) out.clear();
        }
        zip_source_close(src);
    }
    zip_source_free(src);
    if (out.empty()) {
        if (error) *error = "could not read back the archive";
        return std::nullopt;
    }
    return out;
}

}  // namespace engine
