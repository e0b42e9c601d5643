#include <gtest/gtest.h>
#include <zip.h>

#include <atomic>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/io/ZipReader.h"
#include "support/BadInput.h"
#include "support/TempFolder.h"

using namespace engine;

// Under the sanitizers, the largest single allocation is observable through their allocator hooks
// (declared weak, so a build without them links and skips that check).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, size_t),
                                                         void (*)(const volatile void*))
    __attribute__((weak));

namespace {

std::atomic<size_t> largestAllocation{0};

void NoteAllocation(const volatile void*, size_t size) {
    size_t seen = largestAllocation.load(std::memory_order_relaxed);
    while (size > seen && !largestAllocation.compare_exchange_weak(seen, size, std::memory_order_relaxed)) {
    }
}
void NoteFree(const volatile void*) {}

// Whether allocations can be watched in this build; installs the hook once.
bool WatchAllocations() {
    static const bool installed = __sanitizer_install_malloc_and_free_hooks &&
                                  __sanitizer_install_malloc_and_free_hooks(NoteAllocation, NoteFree) != 0;
    return installed;
}

// Sets the size (and, when asked, the CRC) that the local and central records of an archive made
// by libzip give for one entry.
void PatchRecord(std::string& bytes, const std::string& name, uint32_t size, bool flipCrc = false) {
    auto put = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = static_cast<char>(v >> (8 * i));
    };
    for (size_t at = 0; (at = bytes.find("PK", at)) != std::string::npos; at += 2) {
        bool local = bytes.compare(at, 4, "PK\x03\x04") == 0,
             central = bytes.compare(at, 4, "PK\x01\x02") == 0;
        if (!local && !central) continue;
        size_t nameAt = at + (local ? 30 : 46);
        if (bytes.compare(nameAt, name.size(), name) != 0) continue;
        size_t crcAt = at + (local ? 14 : 16);
        put(crcAt + 8, size);
        if (flipCrc) bytes[crcAt] = static_cast<char>(bytes[crcAt] ^ 0x55);
    }
}

// Writes an archive with libzip itself: a stored entry, a deflated one larger than a block, a name
// with Windows separators and, when asked, a deflated entry that shrinks a thousandfold.
std::string MakeArchive(const std::string& path, bool withHuge = false) {
    int code = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    static const std::string stored = "stored text";
    static const std::string big(10000, 'x');
    static const std::string huge = [] {
        std::string h(3 << 20, 'z');
        for (size_t i = 0; i < h.size(); i += 4099)
            h[i] = static_cast<char>('a' + i % 26);
        return h;
    }();
    zip_int64_t a = zip_file_add(z, "a.txt", zip_source_buffer(z, stored.data(), stored.size(), 0), 0);
    zip_set_file_compression(z, static_cast<zip_uint64_t>(a), ZIP_CM_STORE, 0);
    zip_int64_t b = zip_file_add(z, "dir\\big.bin", zip_source_buffer(z, big.data(), big.size(), 0), 0);
    zip_set_file_compression(z, static_cast<zip_uint64_t>(b), ZIP_CM_DEFLATE, 9);
    if (withHuge) zip_file_add(z, "huge.bin", zip_source_buffer(z, huge.data(), huge.size(), 0), 0);
    zip_close(z);
    return path;
}

}  // namespace

TEST(ZipReader, ReadsEntriesFromFileAndMemoryInOrder) {
    TempFolder dir;
    std::string path = MakeArchive(dir.Path() + "/t.zip");
    std::string error;
    auto fromFile = ZipReader::OpenFile(path, &error);
    ASSERT_TRUE(fromFile) << error;
    auto fromBytes = ZipReader::OpenBytes(TempFolder::Read(path), &error);
    ASSERT_TRUE(fromBytes) << error;
    for (auto* z : {fromFile.get(), fromBytes.get()}) {
        ASSERT_EQ(z->EntryCount(), 2u);
        EXPECT_EQ(z->EntryName(0), "a.txt");
        EXPECT_EQ(z->EntryName(1), "dir/big.bin");
        EXPECT_EQ(z->IndexOf("dir\\big.bin"), 1);
        EXPECT_EQ(z->IndexOf("missing"), -1);
        EXPECT_EQ(z->Read(0), "stored text");
        EXPECT_EQ(z->Read(1), std::string(10000, 'x'));
        size_t blocks = 0;
        EXPECT_TRUE(z->ReadBlocks(1, [&](const char*, size_t n) {
            EXPECT_LE(n, 4096u);
            ++blocks;
            return true;
        }));
        EXPECT_GE(blocks, 3u);
    }
}

TEST(ZipReader, DamagedAndForeignArchivesFailToOpen) {
    TempFolder dir;
    std::string bytes = TempFolder::Read(MakeArchive(dir.Path() + "/t.zip"));
    struct Case {
        const char* what;
        std::string data;
    } cases[] = {{"truncated", bytes.substr(0, bytes.size() / 2)},
                 {"not a zip", "plain text, not an archive"},
                 {"empty", ""}};
    for (auto& c : cases) {
        std::string error;
        EXPECT_FALSE(ZipReader::OpenBytes(c.data, &error)) << c.what;
        EXPECT_NE(error.find("not a zip archive"), std::string::npos) << c.what << ": " << error;
    }
    std::string error;
    EXPECT_FALSE(ZipReader::OpenFile(dir.Path() + "/none.zip", &error));
    EXPECT_EQ(error, "no such file");
}

TEST(ZipReader, EntriesWhoseDataDoesNotMatchTheirRecordAreRefused) {
    TempFolder dir;
    const std::string good = TempFolder::Read(MakeArchive(dir.Path() + "/t.zip"));
    struct Case {
        const char* what;
        const char* entry;
        uint32_t size;
        bool flipCrc;
        const char* message;
    } cases[] = {
        {"stored, longer than recorded", "a.txt", 5, false,
         "entry a.txt is longer than its record (5 bytes)"},
        {"deflated, longer than recorded", "dir\\big.bin", 9000, false,
         "is longer than its record (9000 bytes)"},
        {"deflated, shorter than recorded", "dir\\big.bin", 20000, false,
         "is truncated: 10000 of the 20000 bytes"},
        {"stored, shorter than recorded", "a.txt", 40, false,
         "entry a.txt is damaged: its data does not match its record"},
        {"CRC", "a.txt", 11, true, "entry a.txt is damaged: CRC error"},
        {"deflated CRC", "dir\\big.bin", 10000, true, "entry dir/big.bin is damaged: CRC error"},
    };
    for (const Case& c : cases) {
        std::string bytes = good;
        PatchRecord(bytes, c.entry, c.size, c.flipCrc);
        LogCapture log;
        std::string error;
        auto z = ZipReader::OpenBytes(bytes, &error);
        ASSERT_TRUE(z) << c.what << ": " << error;
        int64_t at = z->IndexOf(c.entry);
        ASSERT_GE(at, 0) << c.what;
        EXPECT_EQ(z->Read(static_cast<size_t>(at)), std::nullopt) << c.what;
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.message)) << c.what;
        uint64_t handed = 0;
        EXPECT_FALSE(z->ReadBlocks(static_cast<size_t>(at), [&](const char*, size_t n) {
            handed += n;
            return true;
        })) << c.what;
        EXPECT_LE(handed, c.size) << c.what << ": a block past the record was handed over";
        // The other entries read as before.
        EXPECT_EQ(z->Read(z->IndexOf(std::string(c.entry) == "a.txt" ? "dir/big.bin" : "a.txt"))->size(),
                  std::string(c.entry) == "a.txt" ? 10000u : 11u)
            << c.what;
    }
}

TEST(ZipReader, RecordClaimingAGibibyteCostsOnlyWhatIsThere) {
    // A 7-byte stored entry whose records claim 1 GiB: the reader must not make room for the claim.
    const std::string bytes =
        TempFolder::Read(std::string(CLIENT_SOURCE_DIR) + "/tests/engine/io/data/zip-claims-1gib.zip");
    ASSERT_FALSE(bytes.empty());
    LogCapture log;
    auto z = ZipReader::OpenBytes(bytes);
    ASSERT_TRUE(z);
    ASSERT_EQ(z->IndexOf("index.json"), 0);
    EXPECT_EQ(z->EntrySize(0), 1u << 30);
    const bool watching = WatchAllocations();
    largestAllocation = 0;
    EXPECT_EQ(z->Read(0), std::nullopt);
    if (watching) {
        EXPECT_LT(largestAllocation.load(), size_t{1} << 20);
    }
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "entry index.json is damaged: its data does not match its record"));
}

TEST(ZipReader, ReadsGrowPastTheFirstRoomForEntriesThatShrinkALot) {
    TempFolder dir;
    auto z = ZipReader::OpenFile(MakeArchive(dir.Path() + "/t.zip", true));
    ASSERT_TRUE(z);
    int64_t at = z->IndexOf("huge.bin");
    ASSERT_GE(at, 0);
    auto bytes = z->Read(static_cast<size_t>(at), 64);
    ASSERT_TRUE(bytes);
    ASSERT_EQ(bytes->size(), 3u << 20);
    EXPECT_GE(bytes->capacity(), bytes->size() + 64);
    EXPECT_EQ((*bytes)[4099], static_cast<char>('a' + 4099 % 26));
    EXPECT_EQ((*bytes)[4100], 'z');
}

// A NUL inside a stored name: libzip reads it as a space, but the reader gives the name as the
// archive stores it (so the callers' name checks refuse it) and a look-up of the spaced name finds
// nothing; a name with a real space is untouched. The kept bad input hides a way out of the
// folder behind its NUL.
TEST(ZipReader, ANameHoldingANulIsGivenAsStored) {
    TempFolder dir;
    const std::string path = dir.Path() + "/nul.zip";
    int code = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    for (const char* name : {"ok.txt", "aQb.txt", "real space.txt"})
        zip_file_add(z, name, zip_source_buffer(z, "data", 4, 0), 0);
    zip_close(z);
    std::string bytes = TempFolder::Read(path);
    // The placeholder becomes a NUL in the local and the central record.
    for (size_t at = 0; (at = bytes.find("aQb.txt", at)) != std::string::npos; ++at)
        bytes[at + 1] = '\0';
    dir.Write("nul.zip", bytes);
    const std::string stored("a\0b.txt", 7);
    auto fromFile = ZipReader::OpenFile(path);
    auto fromBytes = ZipReader::OpenBytes(bytes);
    ASSERT_TRUE(fromFile && fromBytes);
    for (auto* r : {fromFile.get(), fromBytes.get()}) {
        EXPECT_EQ(r->EntryName(0), "ok.txt");
        EXPECT_EQ(r->EntryName(1), stored);
        EXPECT_EQ(r->EntryName(2), "real space.txt");
        EXPECT_EQ(r->IndexOf("a b.txt"), -1);
        EXPECT_EQ(r->IndexOf("real space.txt"), 2);
        EXPECT_EQ(r->Read(1), "data");
    }
    auto kept = ZipReader::OpenBytes(BadInput("name-nul.zip"));
    ASSERT_TRUE(kept);
    ASSERT_EQ(kept->EntryCount(), 2u);
    EXPECT_EQ(kept->EntryName(1), std::string("a\0/../../x", 10));
    EXPECT_EQ(kept->IndexOf("a /../../x"), -1);
    EXPECT_EQ(kept->IndexOf("a"), -1);
    EXPECT_EQ(kept->Read(1), "escaped");
}
