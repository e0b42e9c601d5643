#pragma once
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "resources/update/AssetBundleMD5.h"

// Checks downloaded bodies against their server records and stores them, on worker threads, so
// that hashing and writing (with its flush to the disk) overlap the downloads instead of holding
// the frame. A body is written through a temporary file in its folder and renamed only when its
// size and MD5 equal the record; otherwise nothing is written. Each result is handed to the
// callback on the store thread that made it.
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

    // Empty when the body is the record's file; otherwise what differs.
    static std::string Mismatch(std::string_view body, const AssetBundleMD5& record);

    BundleStore(size_t threads, OnResult onResult);
    // Finishes the jobs submitted, then stops the threads.
    ~BundleStore();
    BundleStore(const BundleStore&) = delete;
    BundleStore& operator=(const BundleStore&) = delete;

    // From any thread.
    void Submit(Job job);

  private:
    void Work();

    OnResult onResult_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};
