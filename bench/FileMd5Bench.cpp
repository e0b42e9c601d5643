// bench-libs: shell engine OpenSSL::Crypto
// File MD5 of a 200 MB file streamed through the shell's shared buffer, against OpenSSL's MD5 of
// the same bytes held in memory, in the same run. The ratio (throughput of the file digest over
// the in-memory one) is the figure: the goal is 0.9 or more.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "BenchBrief.h"
#include "shell/files/FileHashUtil.h"
#include "shell/files/SharedStreamBuffer.h"

namespace {

const size_t kSize = bench_brief::Size<size_t>(200u * 1024 * 1024, 8u * 1024 * 1024);

// Holds the same pseudo-random bytes in memory and on disk, so both digests get equal input. The
// file is removed with the object.
struct File {
    std::string path;
    std::string bytes;
    File() {
        bytes.resize(kSize);
        uint32_t x = 12345;
        for (char& c : bytes) {
            // The fixed seed repeats the same bytes in each run. The product wraps at 32 bits, and
            // the top byte is used because the low bits of such a generator have short periods.
            x = x * 1664525u + 1013904223u;
            c = static_cast<char>(x >> 24);
        }
        // The process id keeps two runs at the same time from sharing a file.
        path = (std::filesystem::temp_directory_path() / ("filemd5bench." + std::to_string(::getpid())))
                   .string();
        // The temporary stream ends with this statement, which flushes and closes the file before
        // it is hashed.
        std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    ~File() { std::remove(path.c_str()); }
};

File& TheFile() {
    static File file;
    return file;
}

std::string OpenSslMd5(const std::string& bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &size, EVP_md5(), nullptr);
    // EVP_Digest sets size to 16 for MD5, so the unused rest of the buffer stays out of the text.
    return FileHashUtil::ToMD5Text({digest, size});
}

double Seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

void BM_FileMD5(benchmark::State& state) {
    File& file = TheFile();
    if (FileHashUtil::GetFileMD5(file.path) != OpenSslMd5(file.bytes)) {
        state.SkipWithError("the digests differ");
        return;
    }
    using clock = std::chrono::steady_clock;
    clock::duration shell{}, openssl{};
    for (auto _ : state) {
        // Both digests run in each iteration, so changes in the machine's load affect them alike.
        auto t0 = clock::now();
        benchmark::DoNotOptimize(FileHashUtil::GetFileMD5(file.path));
        auto t1 = clock::now();
        benchmark::DoNotOptimize(OpenSslMd5(file.bytes));
        auto t2 = clock::now();
        shell += t1 - t0;
        openssl += t2 - t1;
        // Only the file digest counts as the benchmark's time; OpenSSL's share goes to the
        // counters.
        state.SetIterationTime(Seconds(t1 - t0));
    }
    const double mb = static_cast<double>(kSize) / 1e6 * static_cast<double>(state.iterations());
    state.counters["file MB/s"] = mb / Seconds(shell);
    state.counters["OpenSSL in-memory MB/s"] = mb / Seconds(openssl);
    // The byte counts are equal, so the throughput ratio is the inverse time ratio: 0.27 s against
    // 0.30 s gives 0.9.
    state.counters["ratio"] = Seconds(openssl) / Seconds(shell);
    state.counters["buffer MiB"] =
        static_cast<double>(SharedStreamBuffer::Stream().Capacity()) / (1024 * 1024);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kSize));
}
BENCHMARK(BM_FileMD5)->Iterations(bench_brief::Size(5, 1))->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
