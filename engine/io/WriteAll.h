#pragma once
#include <unistd.h>

#include <cerrno>
#include <string_view>

namespace engine::files {

// Writes every byte to a descriptor, resuming after short writes and interruptions; on failure
// err holds the errno.
inline bool WriteAll(int fd, std::string_view bytes, int& err) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            err = errno;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

}  // namespace engine::files
