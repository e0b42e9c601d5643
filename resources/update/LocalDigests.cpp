#include "resources/update/LocalDigests.h"

#include <algorithm>
#include <atomic>
#include <thread>

#include "engine/io/Md5.h"

std::vector<std::optional<std::string>> LocalDigests::FileMd5s(const std::vector<std::string>& paths,
                                                               size_t threads) {
    std::vector<std::optional<std::string>> out(paths.size());
    if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
    threads = std::min(threads, paths.size());
    // Files are taken one at a time from a shared counter, so a few large ones do not leave the
    // other threads idle.
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < paths.size(); i = next++)
            out[i] = engine::FileMd5Hex(paths[i]);
    };
    std::vector<std::thread> pool;
    for (size_t t = 1; t < threads; ++t)
        pool.emplace_back(work);
    work();
    for (std::thread& t : pool)
        t.join();
    return out;
}
