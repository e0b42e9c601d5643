/*
 * Keeps the records of finished bundles in memory and rewrites their file in batches, on the
 * calling thread or on a writer thread. Record counts changes in pending_ and, once enough have
 * gathered, either flushes or leaves the full text in queued_ for WriterLoop. The mutex guards
 * queued_, writing_ and stopWriter_; the list and pending_ are not locked, and the writer thread
 * never touches them.
 */
#include "resources/update/VerifyList.h"

#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "resources/update/FileListFormat.h"

void VerifyList::Load() {
    Flush();
    list_.Clear();
    pending_ = 0;
    if (auto list = FileListFormat::Load(path_)) list_ = std::move(*list);
}

void VerifyList::Clear() {
    list_.Clear();
    pending_ = 0;
}

VerifyList::~VerifyList() {
    // Joins the thread first, since destroying a joinable std::thread terminates the process;
    // Flush then writes what is left on this thread.
    WriteInBackground(false);
    Flush();
}

bool VerifyList::Seed(std::string_view listText, bool force) {
    if (listText.empty()) return false;
    // Otherwise an older queued text could land on top of the seed.
    WaitForWriter();
    if (!force && engine::files::Exists(path_)) return false;
    if (!engine::files::WriteAtomic(path_, listText)) return false;
    bytesWritten_ += listText.size();
    ++writes_;
    return true;
}

bool VerifyList::Record(std::string_view name, int64_t size, std::string md5, std::string assetsMD5) {
    AssetBundleMD5& record = list_.GetOrAdd(name);
    record.size = size;
    record.MD5 = std::move(md5);
    record.assetsMD5 = std::move(assetsMD5);
    ++pending_;
    // With 80 records, 9 pending give 72 < 80 and wait; the tenth gives 80 and makes the write
    // due. Updating an existing record counts too.
    if (pending_ * kFlushShare < list_.Size()) return true;
    if (!writer_.joinable()) return Flush();
    {
        std::lock_guard lock(writerMutex_);
        queued_ = FileListFormat::WriteIndented(list_);
    }
    // Zeroed at hand-over, before the write has succeeded, which is why Flush also looks at
    // backgroundFailed_.
    pending_ = 0;
    writerWake_.notify_all();
    return true;
}

bool VerifyList::Flush() {
    WaitForWriter();
    if (pending_ == 0 && !backgroundFailed_) return true;
    if (!Write(FileListFormat::WriteIndented(list_))) return false;  // still pending
    pending_ = 0;
    backgroundFailed_ = false;
    return true;
}

bool VerifyList::Write(const std::string& text) {
    if (!engine::files::WriteAtomic(path_, text)) {
        engine::Log::Error("[ResourceUpdate]the verify list cannot be written: " + path_);
        return false;
    }
    bytesWritten_ += text.size();
    ++writes_;
    return true;
}

void VerifyList::WriteInBackground(bool on) {
    if (on == writer_.joinable()) return;
    if (on) {
        stopWriter_ = false;
        writer_ = std::thread([this] { WriterLoop(); });
        return;
    }
    {
        std::lock_guard lock(writerMutex_);
        stopWriter_ = true;
    }
    writerWake_.notify_all();
    // The loop checks queued_ before it exits, so a text already handed over is still written
    // before the join returns.
    writer_.join();
}

void VerifyList::WriterLoop() {
    std::unique_lock lock(writerMutex_);
    for (;;) {
        writerWake_.wait(lock, [this] { return stopWriter_ || queued_; });
        if (!queued_) return;  // stopping with nothing left
        std::string text = std::move(*queued_);
        queued_.reset();
        // Marks the text as in progress: queued_ is already empty, and WaitForWriter must not
        // return until the file is written.
        writing_ = true;
        // Unlocked during the disk write so that Record can queue a newer text meanwhile.
        lock.unlock();
        if (!Write(text)) backgroundFailed_ = true;
        lock.lock();
        writing_ = false;
        // The same condition variable wakes WaitForWriter, hence notify_all.
        writerWake_.notify_all();
    }
}

void VerifyList::WaitForWriter() {
    if (!writer_.joinable()) return;
    std::unique_lock lock(writerMutex_);
    writerWake_.wait(lock, [this] { return !queued_ && !writing_; });
}
