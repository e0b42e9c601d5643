#include "engine/io/ZipReader.h"

#include <zip.h>

#include <algorithm>
#include <unordered_map>

#include "engine/base/Log.h"

namespace engine {

struct ZipReader::Impl {
    zip_t* archive = nullptr;
    std::unordered_map<std::string, int64_t> byName;  // built on the first look-up
    bool indexed = false;
    std::string bytes;  // the archive's bytes when opened from memory; libzip reads them in place
    ~Impl() {
        if (archive) zip_discard(archive);
    }
};

namespace {

std::string Normalise(std::string_view name) {
    std::string s(name);
    std::replace(s.begin(), s.end(), '\\', '/');
    return s;
}

void SetError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

std::string ErrorText(zip_error_t* e) {
    std::string text = zip_error_strerror(e);
    zip_error_fini(e);
    return text;
}

// The usual faults read the same whatever libzip's wording.
std::string Reason(int code, zip_error_t* e) {
    if (code == ZIP_ER_NOZIP || code == ZIP_ER_INCONS) {
        zip_error_fini(e);
        return "not a zip archive, or a truncated one";
    }
    return ErrorText(e);
}

}  // namespace

ZipReader::~ZipReader() = default;

std::unique_ptr<ZipReader> ZipReader::OpenFile(const std::string& path, std::string* error) {
    int code = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!archive) {
        zip_error_t e;
        zip_error_init_with_code(&e, code);
        SetError(error, code == ZIP_ER_NOENT ? "no such file" : Reason(code, &e));
        return nullptr;
    }
    std::unique_ptr<ZipReader> reader(new ZipReader());
    reader->impl_ = std::make_unique<Impl>();
    reader->impl_->archive = archive;
    return reader;
}

std::unique_ptr<ZipReader> ZipReader::OpenBytes(std::string bytes, std::string* error) {
    if (bytes.empty()) {
        SetError(error, "not a zip archive, or a truncated one (no bytes)");
        return nullptr;
    }
    std::unique_ptr<ZipReader> reader(new ZipReader());
    reader->impl_ = std::make_unique<Impl>();
    reader->impl_->bytes = std::move(bytes);
    zip_error_t e;
    zip_error_init(&e);
    zip_source_t* source =
        zip_source_buffer_create(reader->impl_->bytes.data(), reader->impl_->bytes.size(), 0, &e);
    if (!source) {
        SetError(error, ErrorText(&e));
        return nullptr;
    }
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &e);
    if (!archive) {
        zip_source_free(source);
        SetError(error, Reason(zip_error_code_zip(&e), &e));
        return nullptr;
    }
    zip_error_fini(&e);
    reader->impl_->archive = archive;
    return reader;
}

size_t ZipReader::EntryCount() const {
    zip_int64_t n = zip_get_num_entries(impl_->archive, 0);
    return n < 0 ? 0 : static_cast<size_t>(n);
}

std::string ZipReader::EntryName(size_t index) const {
    const char* name = zip_get_name(impl_->archive, index, ZIP_FL_ENC_GUESS);
    return name ? Normalise(name) : std::string();
}

bool ZipReader::IsFolder(size_t index) const {
    std::string name = EntryName(index);
    return !name.empty() && name.back() == '/';
}

uint64_t ZipReader::EntrySize(size_t index) const {
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(impl_->archive, index, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) return 0;
    return st.size;
}

int64_t ZipReader::IndexOf(std::string_view name) const {
    if (!impl_->indexed) {
        impl_->indexed = true;
        for (size_t i = 0; i < EntryCount(); ++i)
            impl_->byName.emplace(EntryName(i), static_cast<int64_t>(i));
    }
    auto it = impl_->byName.find(Normalise(name));
    return it == impl_->byName.end() ? -1 : it->second;
}

bool ZipReader::ReadBlocks(size_t index, const std::function<bool(const char*, size_t)>& block) const {
    zip_file_t* file = zip_fopen_index(impl_->archive, index, 0);
    if (!file) {
        Log::Error("[Zip] cannot open entry " + EntryName(index) + ": " + zip_strerror(impl_->archive));
        return false;
    }
    char buffer[4096];
    bool ok = true;
    uint64_t total = 0;
    // A read may return fewer bytes than asked; loop until the entry ends or fails.
    for (;;) {
        zip_int64_t n = zip_fread(file, buffer, sizeof buffer);
        if (n < 0) {
            Log::Error("[Zip] cannot read entry " + EntryName(index) + ": " + zip_file_strerror(file));
            ok = false;
            break;
        }
        if (n == 0) break;
        total += static_cast<uint64_t>(n);
        if (!block(buffer, static_cast<size_t>(n))) break;
    }
    zip_fclose(file);
    if (ok && total < EntrySize(index)) {
        Log::Error("[Zip] entry " + EntryName(index) + " is truncated");
        ok = false;
    }
    return ok;
}

std::optional<std::string> ZipReader::Read(size_t index) const {
    std::string out;
    out.reserve(static_cast<size_t>(std::min<uint64_t>(EntrySize(index), 1u << 30)));
    bool ok = ReadBlocks(index, [&](const char* data, size_t size) {
        out.append(data, size);
        return true;
    });
    if (!ok) return std::nullopt;
    return out;
}

}  // namespace engine
