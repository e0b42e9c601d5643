#include <fstream>
#include <sstream>

#include "engine/io/Files.h"
#include "shell/Util.h"
#include "shell/files/FileHashUtil.h"
#include "shell/files/SharedStreamBuffer.h"
#include "support/ShellFixture.h"
#include "support/TempFolder.h"

namespace {
class Digests : public ShellFixture {
  protected:
    std::string Write(const std::string& name, const std::string& bytes) {
        folder.Write(name, bytes);
        return folder.Path() + "/" + name;
    }
    TempFolder folder;
};
}  // namespace

TEST_F(Digests, Rfc1321Vectors) {
    const std::pair<const char*, const char*> vectors[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    int i = 0;
    for (auto [text, digest] : vectors) {
        EXPECT_EQ(Util::md5(text), digest) << text;
        const std::string path = Write("v" + std::to_string(i++), text);
        EXPECT_EQ(FileHashUtil::GetFileMD5(path), digest) << text;
        EXPECT_EQ(FileHashUtil::GetFileBytesMD5(path), digest) << text;
        std::istringstream stream{std::string(text)};
        EXPECT_EQ(FileHashUtil::GetStreamMD5(stream), digest);
    }
    // UTF-8 bytes: é is C3 A9.
    EXPECT_EQ(Util::md5("é"), FileHashUtil::GetBytesMD5(std::string_view("\xC3\xA9")));
    // A digest whose first byte is below 0x10 keeps its leading zero.
    EXPECT_EQ(FileHashUtil::ToMD5Text(std::vector<uint8_t>{0x0A, 0x01}), "00000000000000000000000000000a01");
}

TEST_F(Digests, FilesOfAnySizeStreamThroughTheSharedBuffer) {
    // An empty file gives the digest of empty input; a missing one the empty text and size 0.
    auto empty = Util::md5file(Write("empty", ""));
    EXPECT_EQ(empty.first, "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(empty.second, 0);
    auto missing = Util::md5file(folder.Path() + "/none");
    EXPECT_EQ(missing.first, "");
    EXPECT_EQ(missing.second, 0);
    // Larger than the buffer: streamed in blocks, the buffer keeps its size.
    std::string big(SharedStreamBuffer::InitialCapacity * 9 + 123, '\0');
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<char>(i * 7 + i / 1000);
    const std::string path = Write("big", big);
    auto digest = Util::md5file(path);
    EXPECT_EQ(digest.first, FileHashUtil::GetBytesMD5(big));
    EXPECT_EQ(digest.second, static_cast<int64_t>(big.size()));
    EXPECT_LT(SharedStreamBuffer::Stream().Capacity(), big.size());  // a fixed buffer, not the file
    EXPECT_FALSE(SharedStreamBuffer::Busy());
    // Exactly a whole number of blocks, and one block.
    for (size_t size : {size_t{2} << 20, size_t{3} << 20, size_t{4} << 20}) {
        std::string exact(size, 'q');
        EXPECT_EQ(Util::md5file(Write("exact", exact)).first, FileHashUtil::GetBytesMD5(exact)) << size;
    }
    // A file whose length does not match what reads back (a file of the process table says 0
    // bytes and holds more) gives no digest: the error reaches the caller.
    EXPECT_THROW(FileHashUtil::GetFileMD5("/proc/self/stat"), engine::Error);
    EXPECT_FALSE(SharedStreamBuffer::Busy());
    // The batch job digests each path on its own.
    FileHashJob job{{path, folder.Path() + "/none"}, {"", ""}};
    job.Execute(0);
    job.Execute(1);
    EXPECT_EQ(job.outputHashes[0], digest.first);
    EXPECT_EQ(job.outputHashes[1], "");
}

TEST_F(Digests, CopyToBufferNeverReportsAShortReadAsWhole) {
    EXPECT_EQ(SharedStreamBuffer::CopyToBuffer(nullptr), nullptr);
    std::istringstream empty("");
    EXPECT_EQ(SharedStreamBuffer::CopyToBuffer(&empty), nullptr);
    std::istringstream done("abc");
    done.seekg(0, std::ios::end);
    EXPECT_EQ(SharedStreamBuffer::CopyToBuffer(&done), nullptr);

    std::istringstream whole("hello");
    MemoryStream* buffer = SharedStreamBuffer::CopyToBuffer(&whole);
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(buffer->Length(), 5);
    EXPECT_EQ(buffer->Position(), 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(buffer->Data()), 5), "hello");
    // Halfway: the rest of the stream, not the whole length with stale bytes behind it.
    std::istringstream half("0123456789");
    half.seekg(4);
    buffer = SharedStreamBuffer::CopyToBuffer(&half);
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(buffer->Length(), 6);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(buffer->Data()), 6), "456789");

    // A stream that says it is longer than what it delivers: logged with both lengths, no buffer.
    struct ShortBuf : std::stringbuf {
        explicit ShortBuf(std::string s) : std::stringbuf(std::move(s)) {}
        // Seeking to the end claims 100 bytes; reading delivers ten.
        pos_type seekoff(off_type off, std::ios_base::seekdir dir, std::ios_base::openmode which) override {
            if (dir == std::ios_base::end) atEnd = true;
            if (atEnd) return pos_type(100);
            return std::stringbuf::seekoff(off, dir, which);
        }
        pos_type seekpos(pos_type pos, std::ios_base::openmode which) override {
            atEnd = false;
            return std::stringbuf::seekpos(pos, which);
        }
        bool atEnd = false;
    } shortBuf("only ten..");
    std::istream shortStream(&shortBuf);
    EXPECT_EQ(SharedStreamBuffer::CopyToBuffer(&shortStream), nullptr);
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "读取到的长度10,数据流总长度100,二者不一致!!"));
    EXPECT_FALSE(SharedStreamBuffer::Busy());

    // Reused until released; then a new one of the first capacity.
    std::string large(SharedStreamBuffer::InitialCapacity + 10, 'x');
    std::istringstream big(large);
    ASSERT_NE(SharedStreamBuffer::CopyToBuffer(&big), nullptr);
    EXPECT_GT(SharedStreamBuffer::Stream().Capacity(),
              static_cast<size_t>(SharedStreamBuffer::InitialCapacity));
    SharedStreamBuffer::Release();
    EXPECT_FALSE(SharedStreamBuffer::Exists());
    EXPECT_EQ(SharedStreamBuffer::Stream().Capacity(),
              static_cast<size_t>(SharedStreamBuffer::InitialCapacity));
    // An overlapping user is only told.
    SharedStreamBuffer::SetBusy(true);
    SharedStreamBuffer::Stream();
    SharedStreamBuffer::SetBusy(false);
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "Stream is busy!!"));
}
