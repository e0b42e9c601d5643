#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// The MD5s of many cached files, hashed on several threads: the local check of a cache whose
// verify list lacks records reads every file whole, and the cores share that work.
class LocalDigests {
  public:
    // The digest of each path, in order; none (logged) for a file that cannot be read. threads 0
    // uses one per core.
    static std::vector<std::optional<std::string>> FileMd5s(const std::vector<std::string>& paths,
                                                            size_t threads = 0);
};
