#include <gtest/gtest.h>
#include <zip.h>

#include "engine/io/ZipReader.h"
#include "support/TempFolder.h"

using namespace engine;

namespace {

// Writes an archive with libzip itself: a stored entry, a deflated one larger than a block, and a
// name with Windows separators.
std::string MakeArchive(const std::string& path) {
    int code = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    static const std::string stored = "stored text";
    static const std::string big(10000, 'x');
    zip_int64_t a = zip_file_add(z, "a.txt", zip_source_buffer(z, stored.data(), stored.size(), 0), 0);
    zip_set_file_compression(z, static_cast<zip_uint64_t>(a), ZIP_CM_STORE, 0);
    zip_int64_t b = zip_file_add(z, "dir\\big.bin", zip_source_buffer(z, big.data(), big.size(), 0), 0);
    zip_set_file_compression(z, static_cast<zip_uint64_t>(b), ZIP_CM_DEFLATE, 9);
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
