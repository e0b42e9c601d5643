#pragma once
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "resources/update/AssetBundleMD5.h"

namespace engine::files {
class AtomicFileWriter;
}

// Checks downloaded bodies against their server records and stores them, on worker threads, so
// that hashing and writing overlap the downloads instead of holding the frame. A body is written
// to a temporary file in its folder only when its size and MD5 equal the record; otherwise nothing
// is written. One more thread commits the written files in batches (AtomicFileWriter::
// CommitFinished): all the files written meanwhile renamed over their targets, then made durable
// with one flush of the file system, so many small bundles do not each wait for a flush of their
// own. A bundle is reported stored only once its batch's flush is done (so whatever records it is
// written after it is on the disk whole), and a target it replaces is never half a file. Each
// result is handed to the callback on the thread that made it.
class BundleStore {
  public:
    struct Job {
        size_t id = 0;
        std::string body;
        AssetBundleMD5 expected;
        std::string path;
    };
    struct Result {
        size_t id = 0;
        bool wrongBody = false;  // the body is not the record's file
        std::string why;         // empty: stored
    };
    using OnResult = std::function<void(Result)>;
    // The job's body has been checked and written (or refused): its memory is free.
    using OnReleased = std::function<void(size_t id, uint64_t bytes)>;

    // Empty when the body is the record's file; otherwise what differs.
    static std::string Mismatch(std::string_view body, const AssetBundleMD5& record);

    BundleStore(size_t threads, OnResult onResult, OnReleased onReleased = nullptr);
    // Finishes and commits the jobs submitted, then stops the threads.
    ~BundleStore();
    BundleStore(const BundleStore&) = delete;
    BundleStore& operator=(const BundleStore&) = delete;

    // From any thread.
    void Submit(Job job);

  private:
    struct Written {
        size_t id = 0;
        std::string path;
        std::unique_ptr<engine::files::AtomicFileWriter> file;
    };
    void Work();
    void Commit();

    OnResult onResult_;
    OnReleased onReleased_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable commitWake_;
    std::deque<Job> jobs_;
    std::vector<Written> written_;
    bool stopping_ = false;
    bool commitStopping_ = false;
    std::vector<std::thread> threads_;
    std::thread committer_;
};
