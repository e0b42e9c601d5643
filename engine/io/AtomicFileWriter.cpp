#include "engine/io/AtomicFileWriter.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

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

void AtomicFileWriter::Abandon() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temp_.empty()) ::unlink(temp_.c_str());
    temp_.clear();
}

bool AtomicFileWriter::Failed(int err) {
    Abandon();
    Log::Error("[Files]cannot write " + path_ + ": " + std::strerror(err));
    return false;
}

}  // namespace engine::files
