/*
 * Opens one file descriptor and passes each write straight to it with no buffer in between; a
 * failed write is logged and leaves the file open, so later writes are still tried.
 */
#include "engine/io/FileWriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/io/WriteAll.h"

namespace engine::files {

bool FileWriter::Open(const std::string& path, Mode mode) {
    // The earlier file is closed first, so a failed open leaves the writer closed.
    Close();
    int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (mode == Mode::Truncate ? O_TRUNC : O_APPEND);
    fd_ = ::open(path.c_str(), flags, 0666);
    if (fd_ < 0) {
        Log::Error("[Files]cannot open " + path + " for writing: " + std::strerror(errno));
        return false;
    }
    path_ = path;
    return true;
}

bool FileWriter::Write(std::string_view bytes) {
    if (fd_ < 0) return false;
    int err = 0;
    if (WriteAll(fd_, bytes, err)) return true;
    Log::Error("[Files]cannot write " + path_ + ": " + std::strerror(err));
    return false;
}

void FileWriter::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

}  // namespace engine::files
