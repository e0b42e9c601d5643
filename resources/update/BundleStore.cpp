#include "resources/update/BundleStore.h"

#include <filesystem>

#include "engine/io/Files.h"
#include "engine/io/Md5.h"

std::string BundleStore::Mismatch(std::string_view body, const AssetBundleMD5& record) {
    if (static_cast<int64_t>(body.size()) != record.size)
        return "size " + std::to_string(body.size()) + " instead of " + std::to_string(record.size);
    const std::string md5 = engine::Md5Hex(body);
    if (md5 != record.MD5) return "MD5 " + md5 + " instead of " + record.MD5;
    return {};
}

BundleStore::BundleStore(size_t threads, OnResult onResult) : onResult_(std::move(onResult)) {
    for (size_t i = 0; i < std::max<size_t>(threads, 1); ++i)
        threads_.emplace_back([this] { Work(); });
}

BundleStore::~BundleStore() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_)
        t.join();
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
        Result result{job.id, false, Mismatch(job.body, job.expected)};
        if (!result.why.empty()) {
            result.wrongBody = true;
        } else if (!engine::files::CreateFolders(std::filesystem::path(job.path).parent_path().string()) ||
                   !engine::files::WriteAtomic(job.path, job.body)) {
            result.why = "cannot be stored in " + job.path;
        }
        if (onResult_) onResult_(std::move(result));
    }
}
