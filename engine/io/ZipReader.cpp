#include "engine/io/ZipReader.h"

#include <sys/stat.h>
#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <mutex>
#include <unordered_map>

#include "engine/base/Log.h"

namespace engine {

struct ZipReader::Impl {
    zip_t* archive = nullptr;
    uint64_t archiveSize = 0;                         // no record can have more data than the archive holds
    std::unordered_map<std::string, int64_t> byName;  // normalised names, built on the first miss
    bool indexed = false;
    std::string bytes;  // the archive's bytes when opened from memory; libzip reads them in place
    // The names as the archive stores them, of the entries whose name holds a NUL (see FindNulNames).
    std::unordered_map<size_t, std::string> nulNames;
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

// libzip turns every entry's DOS time into local time while it reads the central directory, and
// with TZ unset glibc looks at the zone file again on every conversion (a file status call per
// entry: most of the time of opening a large archive). Naming the default zone file explicitly
// gives the same local time without the look-ups. Done once, at the first open; the client's first
// open (its built-in resources) comes before it starts worker threads.
void NameTimeZoneFile() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (!std::getenv("TZ")) ::setenv("TZ", ":/etc/localtime", 0);
        ::tzset();
    });
}

std::string EntryLabel(zip_t* archive, size_t index) {
    const char* name = zip_get_name(archive, index, ZIP_FL_ENC_GUESS);
    return name ? Normalise(name) : "#" + std::to_string(index);
}

// A read of stored or deflated data hands zlib at most this much compressed input at a time.
constexpr size_t kInputBlock = 64 * 1024;
// A whole-entry read first makes room for the recorded size, but never for more than this many
// times the compressed bytes (which the archive really holds), plus a block; past that the buffer
// grows with the bytes actually inflated, so a record cannot make the reader reserve what is not
// there.
constexpr uint64_t kTrustedRatio = 16;
constexpr size_t kFirstRoom = 64 * 1024;

// One entry's data, pulled in pieces of the caller's size and checked against the entry's record:
// no piece runs past the recorded size, and the end is reported only once the data has ended at
// exactly that size with the recorded CRC. Deflated entries are inflated here with zlib from the
// raw data that libzip hands over, straight into the caller's memory, and their CRC checked here;
// libzip reads stored entries (checking their CRC and size itself) and decodes the other methods.
class EntryStream {
  public:
    EntryStream(zip_t* archive, size_t index) : archive_(archive), index_(index) {}
    ~EntryStream() {
        if (inflating_) inflateEnd(&z_);
        if (file_) zip_fclose(file_);
    }
    EntryStream(const EntryStream&) = delete;
    EntryStream& operator=(const EntryStream&) = delete;

    bool Open() {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(archive_, index_, 0, &st) != 0) return Unopened(zip_strerror(archive_));
        const zip_uint64_t needed = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_CRC;
        if ((st.valid & needed) != needed) return Unopened("its record is incomplete");
        size_ = st.size;
        compressedSize_ = st.comp_size;
        crcExpected_ = st.crc;
        deflated_ = st.comp_method == ZIP_CM_DEFLATE && (st.valid & ZIP_STAT_ENCRYPTION_METHOD) &&
                    st.encryption_method == ZIP_EM_NONE;
        file_ = zip_fopen_index(archive_, index_, deflated_ ? ZIP_FL_COMPRESSED : 0);
        if (!file_) return Unopened(zip_strerror(archive_));
        if (deflated_) {
            if (inflateInit2(&z_, -MAX_WBITS) != Z_OK) return Unopened("out of memory");
            inflating_ = true;
            input_.resize(static_cast<size_t>(std::clamp<uint64_t>(compressedSize_, 1, kInputBlock)));
        }
        crc_ = crc32(0, Z_NULL, 0);
        return true;
    }

    uint64_t Size() const { return size_; }
    uint64_t CompressedSize() const { return compressedSize_; }

    // Up to room bytes: the count, 0 at the sound end, -1 on failure (logged). At the recorded
    // size, room may be 0: what remains is checked without being handed over.
    int64_t Next(char* out, size_t room) {
        if (failed_) return -1;
        if (ended_) return 0;
        if (total_ >= size_) {
            char probe;
            int64_t n = Pull(&probe, 1);
            if (n < 0) return -1;
            if (n > 0) return Refuse("is longer than its record (" + std::to_string(size_) + " bytes)");
            return Finish();
        }
        room = static_cast<size_t>(std::min<uint64_t>({room, size_ - total_, UINT_MAX}));
        int64_t n = Pull(out, room);
        if (n < 0) return -1;
        if (n == 0)
            return Refuse("is truncated: " + std::to_string(total_) + " of the " + std::to_string(size_) +
                          " bytes its record gives");
        total_ += static_cast<uint64_t>(n);
        if (deflated_) crc_ = crc32_z(crc_, reinterpret_cast<const Bytef*>(out), static_cast<size_t>(n));
        return n;
    }

  private:
    int64_t Pull(char* out, size_t room) {
        if (!deflated_) {
            zip_int64_t n = zip_fread(file_, out, room);
            return n < 0 ? ReadFailed() : n;
        }
        z_.next_out = reinterpret_cast<Bytef*>(out);
        z_.avail_out = static_cast<uInt>(room);
        while (z_.avail_out > 0 && !streamEnded_) {
            if (z_.avail_in == 0) {
                if (inputEnded_) break;
                zip_int64_t n = zip_fread(file_, input_.data(), input_.size());
                if (n < 0) return ReadFailed();
                if (n == 0) {
                    inputEnded_ = true;
                    continue;
                }
                z_.next_in = reinterpret_cast<Bytef*>(input_.data());
                z_.avail_in = static_cast<uInt>(n);
            }
            // Z_FINISH: a stream that ends within this call needs no sliding window.
            int rc = inflate(&z_, Z_FINISH);
            if (rc == Z_STREAM_END)
                streamEnded_ = true;
            else if (rc != Z_OK && rc != Z_BUF_ERROR)
                return Refuse("is damaged: its compressed data does not inflate");
        }
        return static_cast<int64_t>(room - z_.avail_out);
    }

    int64_t Finish() {
        if (deflated_ && !streamEnded_) return Refuse("is truncated: its compressed data is cut short");
        if (deflated_ && crc_ != crcExpected_) return Refuse("is damaged: CRC error");
        ended_ = true;
        return 0;
    }

    // "cannot read entry X: why", or "entry X why" for data that does not match its record.
    int64_t Fail(const char* action, const std::string& why) {
        failed_ = true;
        Log::Error("[Zip] " + std::string(action) + " " + EntryLabel(archive_, index_) + ": " + why);
        return -1;
    }
    // libzip checks stored data itself (its CRC, and its size against the record).
    int64_t ReadFailed() {
        switch (zip_error_code_zip(zip_file_get_error(file_))) {
            case ZIP_ER_CRC:
                return Refuse("is damaged: CRC error");
            case ZIP_ER_INCONS:
                return Refuse("is damaged: its data does not match its record");
            default:
                return Fail("cannot read entry", zip_file_strerror(file_));
        }
    }
    bool Unopened(const std::string& why) {
        Fail("cannot open entry", why);
        return false;
    }
    int64_t Refuse(const std::string& why) {
        failed_ = true;
        Log::Error("[Zip] entry " + EntryLabel(archive_, index_) + " " + why);
        return -1;
    }

    zip_t* archive_;
    size_t index_;
    zip_file_t* file_ = nullptr;
    bool deflated_ = false, inflating_ = false;
    bool inputEnded_ = false, streamEnded_ = false, ended_ = false, failed_ = false;
    uint64_t size_ = 0, compressedSize_ = 0, total_ = 0;
    uLong crc_ = 0, crcExpected_ = 0;
    z_stream z_{};
    std::string input_;
};

uint64_t Le(std::string_view b, size_t at, size_t bytes) {
    uint64_t v = 0;
    for (size_t i = bytes; i-- > 0;)
        v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}

// libzip reads a NUL inside an entry name as a space ("a\0/../../x" becomes "a /../../x"), so the
// name callers see would not be the archive's. For an archive with a space in some name (only then
// can a NUL hide), the central directory's names are read once more, as stored, and those that
// hold a NUL are returned by entry index. libzip has read and checked the directory already; this
// walk only reads the name fields, and gives up (finding nothing) on anything it does not expect.
// read(offset, size, out) reads that part of the archive.
using ReadAt = std::function<bool(uint64_t offset, size_t size, std::string& out)>;
std::unordered_map<size_t, std::string> FindNulNames(zip_t* archive, uint64_t archiveSize,
                                                     const ReadAt& read) {
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    bool spaced = false;
    for (zip_int64_t i = 0; i < count && !spaced; ++i) {
        const char* name = zip_get_name(archive, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
        spaced = name && std::strchr(name, ' ');
    }
    if (!spaced) return {};
    // The end of central directory record: 22 bytes and a comment of up to 65535 bytes.
    constexpr size_t kEnd = 22, kLocator = 20, kEnd64 = 56, kHeader = 46;
    const uint64_t tailSize = std::min<uint64_t>(archiveSize, kEnd + 65535);
    std::string tail;
    if (tailSize < kEnd || !read(archiveSize - tailSize, static_cast<size_t>(tailSize), tail)) return {};
    size_t end = tail.size() - kEnd + 1;
    do {
        --end;
    } while (end > 0 && tail.compare(end, 4, "PK\5\6") != 0);
    if (tail.compare(end, 4, "PK\5\6") != 0) return {};
    uint64_t entries = Le(tail, end + 10, 2), size = Le(tail, end + 12, 4), offset = Le(tail, end + 16, 4);
    if (entries == 0xFFFF || size == 0xFFFFFFFF || offset == 0xFFFFFFFF) {
        std::string locator, end64;
        if (end < kLocator) return {};
        locator = tail.substr(end - kLocator, kLocator);
        if (locator.compare(0, 4, "PK\6\7") != 0) return {};
        const uint64_t at = Le(locator, 8, 8);
        if (at > archiveSize || !read(at, kEnd64, end64) || end64.compare(0, 4, "PK\6\6") != 0) return {};
        entries = Le(end64, 32, 8);
        size = Le(end64, 40, 8);
        offset = Le(end64, 48, 8);
    }
    std::string directory;
    if (entries != static_cast<uint64_t>(count) || offset > archiveSize || size > archiveSize - offset ||
        !read(offset, static_cast<size_t>(size), directory))
        return {};
    std::unordered_map<size_t, std::string> names;
    size_t at = 0;
    for (uint64_t i = 0; i < entries; ++i) {
        if (directory.size() - at < kHeader || directory.compare(at, 4, "PK\1\2") != 0) return {};
        const size_t nameLength = Le(directory, at + 28, 2);
        const size_t rest = nameLength + Le(directory, at + 30, 2) + Le(directory, at + 32, 2);
        if (directory.size() - at - kHeader < rest) return {};
        std::string_view name(directory.data() + at + kHeader, nameLength);
        if (name.find('\0') != std::string_view::npos) names.emplace(static_cast<size_t>(i), Normalise(name));
        at += kHeader + rest;
    }
    return names;
}

}  // namespace

ZipReader::~ZipReader() = default;

std::unique_ptr<ZipReader> ZipReader::OpenFile(const std::string& path, std::string* error) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        SetError(error, "no such file");
        return nullptr;
    }
    if (st.st_size == 0) {
        SetError(error, "not a zip archive, or a truncated one (empty file)");
        return nullptr;
    }
    NameTimeZoneFile();
    int code = 0;
    // No consistency check: it reads every local header, and reads check every entry anyway.
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &code);
    if (!archive) {
        zip_error_t e;
        zip_error_init_with_code(&e, code);
        SetError(error, code == ZIP_ER_NOENT ? "no such file" : Reason(code, &e));
        return nullptr;
    }
    std::unique_ptr<ZipReader> reader(new ZipReader());
    reader->impl_ = std::make_unique<Impl>();
    reader->impl_->archive = archive;
    reader->impl_->archiveSize = static_cast<uint64_t>(st.st_size);
    reader->impl_->nulNames = FindNulNames(
        archive, reader->impl_->archiveSize, [&path](uint64_t offset, size_t size, std::string& out) {
            std::ifstream in(path, std::ios::binary);
            out.assign(size, '\0');
            return static_cast<bool>(in.seekg(static_cast<std::streamoff>(offset)) &&
                                     in.read(out.data(), static_cast<std::streamsize>(size)));
        });
    return reader;
}

std::unique_ptr<ZipReader> ZipReader::OpenBytes(std::string bytes, std::string* error) {
    if (bytes.empty()) {
        SetError(error, "not a zip archive, or a truncated one (no bytes)");
        return nullptr;
    }
    NameTimeZoneFile();
    std::unique_ptr<ZipReader> reader(new ZipReader());
    reader->impl_ = std::make_unique<Impl>();
    reader->impl_->bytes = std::move(bytes);
    reader->impl_->archiveSize = reader->impl_->bytes.size();
    zip_error_t e;
    zip_error_init(&e);
    zip_source_t* source =
        zip_source_buffer_create(reader->impl_->bytes.data(), reader->impl_->bytes.size(), 0, &e);
    if (!source) {
        SetError(error, ErrorText(&e));
        return nullptr;
    }
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, &e);
    if (!archive) {
        zip_source_free(source);
        SetError(error, Reason(zip_error_code_zip(&e), &e));
        return nullptr;
    }
    zip_error_fini(&e);
    reader->impl_->archive = archive;
    const std::string& held = reader->impl_->bytes;
    reader->impl_->nulNames =
        FindNulNames(archive, held.size(), [&held](uint64_t offset, size_t size, std::string& out) {
            if (offset > held.size() || size > held.size() - offset) return false;
            out.assign(held, static_cast<size_t>(offset), size);
            return true;
        });
    return reader;
}

size_t ZipReader::EntryCount() const {
    zip_int64_t n = zip_get_num_entries(impl_->archive, 0);
    return n < 0 ? 0 : static_cast<size_t>(n);
}

std::string ZipReader::EntryName(size_t index) const {
    if (auto it = impl_->nulNames.find(index); it != impl_->nulNames.end()) return it->second;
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
    std::string key = Normalise(name);
    // libzip keeps a hash of the names as stored; names stored with "\" separators are found
    // through a map of the normalised names, made on the first miss.
    zip_int64_t at = zip_name_locate(impl_->archive, key.c_str(), 0);
    // libzip knows a name with a NUL under a space in its place: that is not the entry's name.
    if (at >= 0 && !impl_->nulNames.count(static_cast<size_t>(at))) return at;
    if (!impl_->indexed) {
        impl_->indexed = true;
        for (size_t i = 0; i < EntryCount(); ++i)
            impl_->byName.emplace(EntryName(i), static_cast<int64_t>(i));
    }
    auto it = impl_->byName.find(key);
    return it == impl_->byName.end() ? -1 : it->second;
}

struct ZipReader::Stream::Impl {
    Impl(zip_t* archive, size_t index) : entry(archive, index) {}
    EntryStream entry;
};

ZipReader::Stream::~Stream() = default;

int64_t ZipReader::Stream::Read(char* out, size_t room) {
    return impl_->entry.Next(out, room);
}

uint64_t ZipReader::Stream::Size() const {
    return impl_->entry.Size();
}

std::unique_ptr<ZipReader::Stream> ZipReader::OpenStream(size_t index) const {
    std::unique_ptr<Stream> stream(new Stream());
    stream->impl_ = std::make_unique<Stream::Impl>(impl_->archive, index);
    if (!stream->impl_->entry.Open()) return nullptr;
    return stream;
}

bool ZipReader::ReadBlocks(size_t index, const std::function<bool(const char*, size_t)>& block) const {
    auto stream = OpenStream(index);
    if (!stream) return false;
    char buffer[4096];
    for (;;) {
        int64_t n = stream->Read(buffer, sizeof buffer);
        if (n <= 0) return n == 0;
        if (!block(buffer, static_cast<size_t>(n))) return false;
    }
}

std::optional<std::string> ZipReader::Read(size_t index, size_t spare) const {
    EntryStream entry(impl_->archive, index);
    if (!entry.Open()) return std::nullopt;
    const uint64_t recorded = entry.Size();
    const uint64_t backed = std::min(entry.CompressedSize(), impl_->archiveSize);
    const auto first =
        static_cast<size_t>(std::min(recorded, std::max<uint64_t>(kFirstRoom, backed * kTrustedRatio)));
    std::string out;
    out.reserve(first + spare);
    out.resize(first);
    size_t have = 0;
    for (;;) {
        if (have == out.size() && have < recorded)  // grow with what was read, up to the record
            out.resize(static_cast<size_t>(std::min<uint64_t>(recorded, std::max(have * 2, kFirstRoom))));
        int64_t n = entry.Next(out.data() + have, out.size() - have);
        if (n < 0) return std::nullopt;
        if (n == 0) break;
        have += static_cast<size_t>(n);
    }
    out.resize(have);
    if (out.capacity() < have + spare) out.reserve(have + spare);
    return out;
}

}  // namespace engine
