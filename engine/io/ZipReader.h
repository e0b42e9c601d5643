#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Reads a zip archive (stored and deflated entries) from a file or from bytes in memory, through
// libzip. Entries keep the archive's central-directory order; "\" separators in entry names read
// as "/". A damaged or foreign archive fails to open with the reason ("not a zip archive, or a
// truncated one", "no such file"); callers add what was being opened. Nothing throws.
//
// Opening reads the central directory only; every read checks the entry's data against its record
// (its size and its CRC), so damage shows when an entry is read, and only for that entry. Memory
// for an entry grows with the bytes actually read, never with what its record claims.
class ZipReader {
  public:
    static std::unique_ptr<ZipReader> OpenFile(const std::string& path, std::string* error = nullptr);
    static std::unique_ptr<ZipReader> OpenBytes(std::string bytes, std::string* error = nullptr);
    ~ZipReader();
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    size_t EntryCount() const;
    std::string EntryName(size_t index) const;
    bool IsFolder(size_t index) const;
    // The size the entry's record gives (what a read delivers when the entry is sound).
    uint64_t EntrySize(size_t index) const;
    // -1 when there is no entry of that name ("/" or "\" separators alike).
    int64_t IndexOf(std::string_view name) const;

    // The whole entry; none (logged) when it cannot be read, or its data does not match its record
    // (shorter, longer, or a CRC that fails). `spare`: capacity the string keeps beyond the data,
    // for parsers that read past the end of their input.
    std::optional<std::string> Read(size_t index, size_t spare = 0) const;
    // Hands the entry over in blocks of at most 4096 bytes; false when reading fails part-way (a
    // block that would run past the record's size is not handed over) or the callback stops it.
    bool ReadBlocks(size_t index, const std::function<bool(const char* data, size_t size)>& block) const;

    // One entry's data pulled piece by piece, for a reader that spreads an entry over time (and
    // never holds it whole): checked against the entry's record as Read is, no piece running past
    // the recorded size. It must not outlive its reader.
    class Stream {
      public:
        ~Stream();
        Stream(const Stream&) = delete;
        Stream& operator=(const Stream&) = delete;
        // Up to room bytes: the count; 0 once the data has ended soundly at the recorded size; -1
        // (logged, naming the entry) when reading fails or the data does not match its record.
        int64_t Read(char* out, size_t room);
        // The size the entry's record gives.
        uint64_t Size() const;

      private:
        friend class ZipReader;
        Stream() = default;
        struct Impl;
        std::unique_ptr<Impl> impl_;
    };
    // None (logged) when the entry cannot be opened.
    std::unique_ptr<Stream> OpenStream(size_t index) const;

  private:
    ZipReader() = default;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
