#include "engine/io/AtomicFileWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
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
#if defined(__linux__)
    // The disk starts on the bytes now, so the batch's flush later finds them mostly written.
    ::sync_file_range(fd_, 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) return Failed(errno);
    finished_ = true;
    return true;
}

namespace {

// Flushes the files side by side (up to kCommitFlushers at once): flushes that wait together share
// one commit of the file system's journal, where one after another each would cost its own. The
// error of each, 0 when flushed.
std::vector<int> FlushSideBySide(const std::vector<std::string>& paths, size_t flushers) {
    std::vector<int> errors(paths.size(), 0);
    std::atomic<size_t> next{0};
    auto flush = [&] {
        for (size_t i; (i = next.fetch_add(1)) < paths.size();) {
            const int fd = ::open(paths[i].c_str(), O_RDONLY | O_CLOEXEC);
            if (fd < 0 || ::fdatasync(fd) != 0) errors[i] = errno;
            if (fd >= 0) ::close(fd);
        }
    };
    std::vector<std::thread> threads;
    for (size_t t = 1; t < std::min(paths.size(), flushers); ++t)
        threads.emplace_back(flush);
    flush();
    for (std::thread& t : threads)
        t.join();
    return errors;
}

// Makes everything written to the file system of `path` durable, in one flush: every file's data
// and size and every folder's entries. 0, or the error.
int SyncFileSystemOf(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
#if defined(__linux__)
    const int result = ::syncfs(fd);
#else
    const int result = ::fsync(fd);
#endif
    const int err = result == 0 ? 0 : errno;
    ::close(fd);
    return err;
}

}  // namespace

std::vector<bool> AtomicFileWriter::CommitFinished(const std::vector<AtomicFileWriter*>& writers) {
    std::vector<bool> committed(writers.size(), false);
    std::vector<size_t> batch;
    for (size_t i = 0; i < writers.size(); ++i) {
        if (writers[i]->finished_) batch.push_back(i);
        writers[i]->finished_ = false;
    }
    // A file that replaces another is flushed before its rename, so that its target is either the
    // old file or the whole new one, whenever the system stops. New targets need no such order:
    // what a stop leaves of them was never recorded anywhere.
    std::vector<size_t> replacers;
    std::vector<std::string> replacing;
    for (size_t i : batch) {
        if (::access(writers[i]->path_.c_str(), F_OK) != 0) continue;
        replacers.push_back(i);
        replacing.push_back(writers[i]->temp_);
    }
    const std::vector<int> errors = FlushSideBySide(replacing, kCommitFlushers);
    for (size_t r = 0; r < replacers.size(); ++r)
        if (errors[r] != 0) writers[replacers[r]]->Failed(errors[r]);
    // Renamed, then made durable together: one flush of each file system for the whole batch,
    // the files' data and the folders' new entries.
    for (size_t i : batch) {
        AtomicFileWriter* w = writers[i];
        if (w->temp_.empty()) continue;  // failed above
        if (::rename(w->temp_.c_str(), w->path_.c_str()) != 0) {
            w->Failed(errno);
            continue;
        }
        w->temp_.clear();
        committed[i] = true;
    }
    std::map<dev_t, int> flushed;        // file system, its flush's error
    std::map<std::string, int> folders;  // folder, the error of its file system's flush
    for (size_t i : batch) {
        if (!committed[i]) continue;
        const std::string folder = std::filesystem::path(writers[i]->path_).parent_path().string();
        auto [known, added] = folders.emplace(folder, 0);
        if (added) {
            struct stat st {};
            if (::stat(folder.c_str(), &st) != 0) {
                known->second = errno;
            } else {
                auto [fs, first] = flushed.emplace(st.st_dev, 0);
                if (first) fs->second = SyncFileSystemOf(folder);
                known->second = fs->second;
            }
        }
        if (const int err = known->second; err != 0) {
            committed[i] = false;
            Log::Error("[Files]cannot make " + writers[i]->path_ + " durable: " + std::strerror(err));
        }
    }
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
