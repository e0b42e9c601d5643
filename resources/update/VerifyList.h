#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "resources/update/AssetBundleMD5.h"

// FileList_verify.json: what the cache really holds, one record per bundle whose download has
// finished (the cached file's length and MD5, the server's content fingerprint).
//
// The file is replaced whole through a temporary file in its folder (written, flushed, renamed),
// never truncated first, so a failure or a killed process leaves the previous list. Rewriting the
// whole list after every one of n bundles would write O(n^2) bytes, so records are kept in memory
// and the file is rewritten once the records not yet written reach an eighth of the list (the
// first record into a small list is written at once), and on Flush: about eight rewrites per list's
// worth of bundles, so the bytes written grow linearly with the bundles. The callers flush when a
// download stage ends; a record lost to a killed process only makes its bundle checked or fetched
// again at the next start.
class VerifyList {
  public:
    static constexpr size_t kFlushShare = 8;  // rewrite once 1/kFlushShare of the list is pending

    explicit VerifyList(std::string path) : path_(std::move(path)) {}
    ~VerifyList() { Flush(); }
    VerifyList(const VerifyList&) = delete;
    VerifyList& operator=(const VerifyList&) = delete;

    const std::string& Path() const { return path_; }
    const ABFileList& Records() const { return list_; }

    // Reads the file: a missing, empty or damaged file (logged) gives an empty list. Records not
    // yet written are written first, so a reload never loses them.
    void Load();
    // Forgets every record in memory; the file stays until the next write.
    void Clear();
    // Seeds the file with a whole list's text (a copy of a FileList.json), unless force is false
    // and the file exists, or the text is empty. The records in memory are not touched (Load reads
    // the seed). True when written.
    bool Seed(std::string_view listText, bool force);

    // Sets the record of a finished bundle and writes the file when enough records are pending.
    // False only when a write was due and failed (logged; the records stay pending).
    bool Record(std::string_view name, int64_t size, std::string md5, std::string assetsMD5);
    // Writes the file now when records are pending; false when that fails (logged).
    bool Flush();

    size_t Pending() const { return pending_; }
    // What the writes cost so far (for measuring).
    uint64_t BytesWritten() const { return bytesWritten_; }
    size_t Writes() const { return writes_; }

  private:
    std::string path_;
    ABFileList list_;
    size_t pending_ = 0;
    uint64_t bytesWritten_ = 0;
    size_t writes_ = 0;
};
