#include "engine/io/AtomicFileWriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <algorithm>
#include <atomic>
#include <map>
#include <thread>

#include "engine/base/Log.h"
#include "engine/io/TempFiles.h"
#include "engine/io/WriteAll.h"

namespace engine::files {

bool AtomicFileWriter::Open(const std::string& path, unsigned permissions) {
    Abandon();
    path_ = path;
    written_ = 0;
    int err = 0;
    fd_ = temp_files::Create(path, permissions, temp_, err);
    if (fd_ < 0) {
        temp_.clear();
        return Failed(err);
    }
    return true;
}

bool AtomicFileWriter::Write(std::string_view bytes) {
    if (fd_ < 0) return false;
    int err = 0;
    if (!WriteAll(fd_, bytes, err)) return Failed(err);
    written_ += bytes.size();
    return true;
}

bool AtomicFileWriter::Commit() {
    if (fd_ < 0) return false;
    if (::fsync(fd_) != 0) return Failed(errno);
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 || ::rename(temp_.c_str(), path_.c_str()) != 0) return Failed(errno);
    temp_.clear();
    temp_files::SyncFolderOf(path_);
    return true;
}

bool AtomicFileWriter::Finish() {
    if (fd_ < 0) return false;
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) return Failed(errno);
    finished_ = true;
    return true;
}

std::vector<bool> AtomicFileWriter::CommitFinished(const std::vector<AtomicFileWriter*>& writers) {
    std::vector<bool> committed(writers.size(), false);
    // The files are flushed side by side: flushes that wait together share one commit of the
    // file system's journal, where one after another each would cost its own.
    std::vector<int> errors(writers.size(), 0);
    std::atomic<size_t> next{0};
    auto flush = [&] {
        for (size_t i; (i = next.fetch_add(1)) < writers.size();) {
            AtomicFileWriter* w = writers[i];
            if (!w->finished_) continue;
            const int fd = ::open(w->temp_.c_str(), O_RDONLY | O_CLOEXEC);
            if (fd < 0 || ::fdatasync(fd) != 0) errors[i] = errno;
            if (fd >= 0) ::close(fd);
        }
    };
    std::vector<std::thread> flushers;
    const size_t extra = std::min<size_t>(writers.size(), kCommitFlushers) - (writers.empty() ? 0 : 1);
    for (size_t t = 0; t < extra; ++t)
        flushers.emplace_back(flush);
    flush();
    for (std::thread& t : flushers)
        t.join();
    std::map<std::string, std::string> folders;  // folder, a target in it
    for (size_t i = 0; i < writers.size(); ++i) {
        AtomicFileWriter* w = writers[i];
        if (!w->finished_) continue;
        w->finished_ = false;
        if (errors[i] != 0) {
            w->Failed(errors[i]);
            continue;
        }
        if (::rename(w->temp_.c_str(), w->path_.c_str()) != 0) {
            w->Failed(errno);
            continue;
        }
        w->temp_.clear();
        folders.emplace(std::filesystem::path(w->path_).parent_path().string(), w->path_);
        committed[i] = true;
    }
    for (const auto& [folder, target] : folders)
        temp_files::SyncFolderOf(target);
    return committed;
}

void AtomicFileWriter::Abandon() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    finished_ = false;
    if (!temp_.empty()) ::unlink(temp_.c_str());
    temp_.clear();
}

bool AtomicFileWriter::Failed(int err) {
    Abandon();
    Log::Error("[Files]cannot write " + path_ + ": " + std::strerror(err));
    return false;
}

}  // namespace engine::files
