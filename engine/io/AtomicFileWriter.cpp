#include "engine/io/AtomicFileWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>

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
    // One flush per file system that holds a temporary file of the batch: a flush of each file
    // would cost a commit of the file system's journal each.
    std::set<dev_t> flushed;
    int flushError = 0;
    for (AtomicFileWriter* w : writers) {
        if (!w->finished_) continue;
        struct stat st {};
        if (::stat(w->temp_.c_str(), &st) != 0) {
            w->Failed(errno);  // not flushed, so never renamed
            continue;
        }
        if (!flushed.insert(st.st_dev).second) continue;
        const int fd = ::open(w->temp_.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0 || ::syncfs(fd) != 0) flushError = errno;
        if (fd >= 0) ::close(fd);
    }
    std::map<std::string, std::string> folders;  // folder, a target in it
    for (size_t i = 0; i < writers.size(); ++i) {
        AtomicFileWriter* w = writers[i];
        if (!w->finished_) continue;
        w->finished_ = false;
        if (flushError != 0) {
            w->Failed(flushError);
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
