#pragma once
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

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
//
// During a download the rewrites that records make due can go to a writer thread
// (WriteInBackground), so the frame loop never waits for the disk: the text is made at once, the
// thread writes, flushes and renames it, and a newer text replaces one not yet started. Flush,
// Load and Seed wait for that thread first and then write themselves.
class VerifyList {
  public:
    static constexpr size_t kFlushShare = 8;  // rewrite once 1/kFlushShare of the list is pending

    explicit VerifyList(std::string path) : path_(std::move(path)) {}
    ~VerifyList();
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
    // False only when a write was due and failed (logged; the records stay pending). In the
    // background a due write is handed over and true returned; a failure there is logged, and the
    // next Flush writes the records again.
    bool Record(std::string_view name, int64_t size, std::string md5, std::string assetsMD5);
    // Writes the file now when records are pending (or a background write failed), after any
    // background write; false when that fails (logged).
    bool Flush();
    // Due rewrites go to the writer thread (on) or are written at once (off, the default); turning
    // it off waits for the thread.
    void WriteInBackground(bool on);

    size_t Pending() const { return pending_; }
    // What the writes cost so far (for measuring).
    uint64_t BytesWritten() const { return bytesWritten_; }
    size_t Writes() const { return writes_; }

  private:
    bool Write(const std::string& text);
    void WriterLoop();
    // Waits until the writer thread has written what it was given.
    void WaitForWriter();

    std::string path_;
    ABFileList list_;
    size_t pending_ = 0;
    std::atomic<uint64_t> bytesWritten_ = 0;
    std::atomic<size_t> writes_ = 0;

    std::thread writer_;
    std::mutex writerMutex_;
    std::condition_variable writerWake_;
    std::optional<std::string> queued_;  // the newest text not yet taken by the thread
    bool writing_ = false;
    bool stopWriter_ = false;
    std::atomic<bool> backgroundFailed_ = false;
};
