// bench-libs: engine ZLIB::ZLIB
// Reading every entry of a 120 MB zip archive through the zip reader, beside zlib's raw inflate of
// the same compressed bytes into buffers of the right size (the anchor) and libzip reading each
// entry whole.
#include <benchmark/benchmark.h>
#include <zip.h>
#include <zlib.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "BenchBrief.h"
#include "engine/base/Log.h"
#include "engine/io/ZipReader.h"
#include "support/BenchAnchor.h"
#include "support/TempFolder.h"

namespace {

// The target counts compressed bytes as Archive estimates them, not the bytes the entries unpack
// to. The two sizes offered are 120u << 20 = 125,829,120 bytes and 4u << 20 = 4,194,304 bytes.
const size_t kArchiveBytes = bench_brief::Size<size_t>(120u << 20, 4u << 20);

// Entries shaped like a game's downloads: configuration tables and scripts (text that deflates to
// about a third), and images and sounds (bytes that hardly deflate), from 8 KiB to 4 MiB.
std::string MakeEntry(std::mt19937& random, size_t size, bool text) {
    static const char* const words[] = {
        "local ", "function ", "end\n", "return ", "\"name\":", "\"id\":", "self.", "true,",
        "false,", "nil",       "{",     "}",       "[",         "],",      "对话",  "Layer_",
        "Quest",  "Monster",   "0.25,", " = ",     "if ",       "then\n"};
    std::string out;
    out.reserve(size);
    if (text) {
        std::uniform_int_distribution<size_t> word(0, std::size(words) - 1);
        std::uniform_int_distribution<int> number(0, 99999);
        // Whole words and numbers are appended, so the loop can end a few bytes past size. The
        // resize at the end cuts the surplus, possibly in the middle of a word or of a multi-byte
        // character.
        while (out.size() < size) {
            out += words[word(random)];
            // The test looks at the length after the word was added, so roughly one word in seven
            // is followed by a number. The random digits break up the repetition that a list of 22
            // words would otherwise give deflate.
            if (out.size() % 7 == 0) out += std::to_string(number(random));
        }
    } else {
        std::uniform_int_distribution<int> byte(0, 255), run(0, 15);
        while (out.size() < size) {
            char b = static_cast<char>(byte(random));
            // One draw in sixteen adds the byte eight times and the others add it once, about 23 /
            // 16 = 1.4 bytes a draw. The rare short runs are nearly all that deflate can shorten
            // here.
            out.append(run(random) == 0 ? 8 : 1, b);
        }
    }
    out.resize(size);
    return out;
}

// Builds the input that the benchmarks share. The three vectors run in parallel: index i in each
// is the entry with index i in the zip file, and total is the sum of sizes, in uncompressed bytes.
struct Archive {
    TempFolder dir;
    std::string path;
    std::vector<std::string> compressed;  // each entry's deflated bytes, read back raw
    std::vector<uint64_t> sizes;
    std::vector<uLong> crcs;
    uint64_t total = 0;

    Archive() {
        engine::Log::SetConsoleEnabled(false);
        path = dir / "big.zip";
        // The fixed seed gives the same entries on every run with the same standard library, so
        // timings of separate runs can be compared.
        std::mt19937 random(12345);
        std::uniform_int_distribution<int> shift(13, 22);  // 8 KiB to 4 MiB
        std::vector<std::string> contents;
        size_t estimate = 0;
        while (estimate < kArchiveBytes) {
            bool text = random() % 3 != 0;
            contents.push_back(MakeEntry(random, size_t{1} << shift(random), text));
            // Text counts for a third of its size: a 1 MiB table adds 349,525 bytes to the
            // estimate and a 1 MiB image adds 1,048,576. The loop stops after the entry that
            // reaches the target, so the last one may overshoot it.
            estimate += text ? contents.back().size() / 3 : contents.back().size();
        }
        int code = 0;
        zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
        for (size_t i = 0; i < contents.size(); ++i) {
            // The final 0 leaves ownership with contents, and libzip keeps only the pointer. The
            // strings must stay alive and unmoved until zip_close, which is why contents is filled
            // completely before this loop starts.
            zip_source_t* s = zip_source_buffer(z, contents[i].data(), contents[i].size(), 0);
            zip_int64_t at = zip_file_add(z, ("e/" + std::to_string(i)).c_str(), s, 0);
            zip_set_file_compression(z, static_cast<zip_uint64_t>(at), ZIP_CM_DEFLATE, 6);
        }
        // libzip does the compressing and writing here, so the file can be read back only after
        // this call.
        zip_close(z);
        z = zip_open(path.c_str(), ZIP_RDONLY, &code);
        for (size_t i = 0; i < contents.size(); ++i) {
            zip_stat_t st;
            zip_stat_index(z, i, 0, &st);
            std::string raw(st.comp_size, '\0');
            // ZIP_FL_COMPRESSED returns the stored deflate stream without unpacking it, which is
            // why raw is sized by comp_size and not by size.
            zip_file_t* f = zip_fopen_index(z, i, ZIP_FL_COMPRESSED);
            zip_fread(f, raw.data(), raw.size());
            zip_fclose(f);
            compressed.push_back(std::move(raw));
            sizes.push_back(st.size);
            crcs.push_back(st.crc);
            total += st.size;
        }
        zip_discard(z);
    }
};

Archive& Shared() {
    // Built on the first call and then kept. Each benchmark calls this before its timing loop, so
    // building the archive is never measured.
    static Archive a;
    return a;
}

void BM_ZipReaderReadEveryEntry(benchmark::State& state) {
    Archive& a = Shared();
    // Opened outside the timed loop: the figure covers reading entries, not opening the archive.
    auto reader = engine::ZipReader::OpenFile(a.path);
    for (auto _ : state) {
        for (size_t i = 0; i < reader->EntryCount(); ++i) {
            auto bytes = reader->Read(i);
            benchmark::DoNotOptimize(bytes);
        }
    }
    // Throughput counts uncompressed bytes in every benchmark here, which makes their rates
    // directly comparable.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * a.total));
}
BENCHMARK(BM_ZipReaderReadEveryEntry)->Unit(benchmark::kMillisecond);

// The anchor: zlib's raw inflate of each entry's compressed bytes, held in memory, into a buffer
// of the right size; with `crc`, also zlib's CRC-32 of the result, the least that a reader checking
// the records has to do.
void InflateEveryEntry(benchmark::State& state, bool crc) {
    Archive& a = Shared();
    for (auto _ : state) {
        for (size_t i = 0; i < a.compressed.size(); ++i) {
            // Allocating and zero-filling the buffer is part of the measured time, as it is in the
            // libzip benchmark.
            std::string out(a.sizes[i], '\0');
            z_stream z{};
            // A negative window size tells zlib to expect raw deflate data with no zlib header or
            // trailer, the form in which zip entries are stored.
            inflateInit2(&z, -MAX_WBITS);
            z.next_in = reinterpret_cast<Bytef*>(a.compressed[i].data());
            z.avail_in = static_cast<uInt>(a.compressed[i].size());
            z.next_out = reinterpret_cast<Bytef*>(out.data());
            z.avail_out = static_cast<uInt>(out.size());
            // All the input and all the output space are present, so a single call with Z_FINISH
            // must reach Z_STREAM_END. Any other result means that the data or the recorded size
            // is wrong.
            int rc = inflate(&z, Z_FINISH);
            inflateEnd(&z);
            if (rc != Z_STREAM_END ||
                (crc && crc32_z(0, reinterpret_cast<const Bytef*>(out.data()), out.size()) != a.crcs[i]))
                state.SkipWithError("inflate failed");
            benchmark::DoNotOptimize(out);
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * a.total));
}

void BM_ZlibRawInflateEveryEntry(benchmark::State& state) {
    InflateEveryEntry(state, false);
}
BENCHMARK(BM_ZlibRawInflateEveryEntry)->Unit(benchmark::kMillisecond);

void BM_ZlibRawInflateAndCrcEveryEntry(benchmark::State& state) {
    InflateEveryEntry(state, true);
}
BENCHMARK(BM_ZlibRawInflateAndCrcEveryEntry)->Unit(benchmark::kMillisecond);

void BM_LibzipReadEveryEntryWhole(benchmark::State& state) {
    Archive& a = Shared();
    int code = 0;
    zip_t* z = zip_open(a.path.c_str(), ZIP_RDONLY, &code);
    for (auto _ : state) {
        for (size_t i = 0; i < a.sizes.size(); ++i) {
            std::string out(a.sizes[i], '\0');
            zip_file_t* f = zip_fopen_index(z, i, 0);
            // A short read and libzip's -1 for an error both differ from the expected size, so one
            // comparison catches both.
            if (zip_fread(f, out.data(), out.size()) != static_cast<zip_int64_t>(out.size()))
                state.SkipWithError("read failed");
            zip_fclose(f);
            benchmark::DoNotOptimize(out);
        }
    }
    zip_discard(z);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * a.total));
}
BENCHMARK(BM_LibzipReadEveryEntryWhole)->Unit(benchmark::kMillisecond);

}  // namespace

// ZipReader is set against two anchors, inflate alone and inflate with CRC-32, so the cost of the
// checksum can be told apart from the reader's own overhead.
int main(int argc, char** argv) {
    return bench_anchor::Main(argc, argv,
                              {{"BM_ZipReaderReadEveryEntry", "BM_ZlibRawInflateEveryEntry", true},
                               {"BM_ZipReaderReadEveryEntry", "BM_ZlibRawInflateAndCrcEveryEntry", true},
                               {"BM_LibzipReadEveryEntryWhole", "BM_ZlibRawInflateEveryEntry", true}});
}
