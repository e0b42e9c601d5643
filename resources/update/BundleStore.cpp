/*
 * Moves each job through two stages: worker threads take bodies from one queue, check and write
 * them, then pass the finished writers to a single committer thread through a second list. One
 * mutex guards both lists and both stop flags, with a condition variable for each stage. Callbacks
 * run with that mutex released, because the fetcher calls Submit under its own lock and takes the
 * same lock inside its callbacks; holding both in the opposite order could deadlock.
 */
#include "resources/update/BundleStore.h"

#include <filesystem>

#include "engine/io/AtomicFileWriter.h"
#include "engine/io/Files.h"
#include "engine/io/Md5.h"

std::string BundleStore::Mismatch(std::string_view body, const AssetBundleMD5& record) {
    if (static_cast<int64_t>(body.size()) != record.size)
        return "size " + std::to_string(body.size()) + " instead of " + std::to_string(record.size);
    const std::string md5 = engine::Md5Hex(body);
    // The comparison is exact, so the record's hex digits must use the same letter case as Md5Hex.
    if (md5 != record.MD5) return "MD5 " + md5 + " instead of " + record.MD5;
    return {};
}

BundleStore::BundleStore(size_t threads, OnResult onResult, OnReleased onReleased)
    : onResult_(std::move(onResult)), onReleased_(std::move(onReleased)) {
    for (size_t i = 0; i < std::max<size_t>(threads, 1); ++i)
        threads_.emplace_back([this] { Work(); });
    committer_ = std::thread([this] { Commit(); });
}

// The workers are joined before the committer is told to stop, since they may still add to
// written_; a committer that saw the flag and an empty list earlier would leave later files
// uncommitted.
BundleStore::~BundleStore() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_)
        t.join();
    {
        std::lock_guard lock(mutex_);
        commitStopping_ = true;
    }
    commitWake_.notify_all();
    committer_.join();
}

void BundleStore::Submit(Job job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void BundleStore::Work() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (jobs_.empty()) return;  // stopping, nothing left
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        std::string why = Mismatch(job.body, job.expected);
        auto file = std::make_unique<engine::files::AtomicFileWriter>();
        const bool written =
            why.empty() &&
            engine::files::CreateFolders(std::filesystem::path(job.path).parent_path().string()) &&
            file->Open(job.path) && file->Write(job.body) && file->Finish();
        const uint64_t bytes = job.body.size();
        // Assigning a new string gives the buffer up, where clear() could keep its capacity; the
        // size is read first for the release callback.
        job.body = std::string();
        if (onReleased_) onReleased_(job.id, bytes);
        if (!why.empty()) {
            if (onResult_) onResult_({job.id, true, std::move(why)});
            continue;
        }
        if (!written) {
            if (onResult_) onResult_({job.id, false, "cannot be stored in " + job.path});
            continue;
        }
        {
            std::lock_guard lock(mutex_);
            written_.push_back({job.id, std::move(job.path), std::move(file)});
        }
        commitWake_.notify_one();
    }
}

void BundleStore::Commit() {
    for (;;) {
        std::vector<Written> batch;
        {
            std::unique_lock lock(mutex_);
            commitWake_.wait(lock, [this] { return commitStopping_ || !written_.empty(); });
            if (written_.empty()) return;  // stopping, nothing left
            // Takes everything at once: if three files finish during one commit, the next round
            // commits those three together.
            batch.swap(written_);
        }
        std::vector<engine::files::AtomicFileWriter*> files;
        for (Written& w : batch)
            files.push_back(w.file.get());
        const std::vector<bool> committed = engine::files::AtomicFileWriter::CommitFinished(files);
        for (size_t i = 0; i < batch.size(); ++i) {
            batch[i].file.reset();
            if (onResult_)
                onResult_({batch[i].id, false, committed[i] ? "" : "cannot be stored in " + batch[i].path});
        }
    }
}
