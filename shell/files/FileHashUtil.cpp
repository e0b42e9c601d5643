#include "shell/files/FileHashUtil.h"

#include <openssl/evp.h>

#include <array>
#include <atomic>
#include <fstream>
#include <memory>
#include <optional>
#include <semaphore>
#include <span>
#include <thread>

#include "engine/base/Error.h"
#include "engine/io/Files.h"
#include "engine/io/Md5.h"
#include "shell/files/SharedStreamBuffer.h"

namespace {

// An MD5 state fed in pieces.
class Md5State {
  public:
    Md5State() {
        if (!ctx_ || EVP_DigestInit_ex(ctx_.get(), EVP_md5(), nullptr) != 1)
            throw engine::Error("MD5 is not available");
    }
    void Update(const void* data, size_t size) {
        if (size && EVP_DigestUpdate(ctx_.get(), data, size) != 1) throw engine::Error("MD5 update failed");
    }
    std::string Text() {
        uint8_t digest[EVP_MAX_MD_SIZE];
        unsigned int size = 0;
        if (EVP_DigestFinal_ex(ctx_.get(), digest, &size) != 1) throw engine::Error("MD5 final failed");
        return FileHashUtil::ToMD5Text({digest, size});
    }

  private:
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx_{EVP_MD_CTX_new(), &EVP_MD_CTX_free};
};

// Files are read in blocks of 2 MiB, four of them in the shared buffer at a time.
constexpr size_t kFileBlock = 2 * 1024 * 1024;
constexpr size_t kFileBlocks = 4;

// Reads a file block by block on a thread of its own into the slots of a buffer; Next hands the
// filled blocks over in order and gives a slot back when the next is asked for. Only the reading
// runs on the other thread; it ends, and is joined, with the reader.
class BlockReader {
  public:
    BlockReader(std::ifstream& file, char* slots) : file_(file), slots_(slots), thread_([this] { Run(); }) {}
    ~BlockReader() {
        stop_ = true;
        free_.release(kFileBlocks);
        thread_.join();
    }
    // The next block, or none at the end (or after a read error: see Failed).
    std::optional<std::span<const char>> Next() {
        if (handed_) free_.release();
        handed_ = false;
        if (ended_) return std::nullopt;
        filled_.acquire();
        const size_t slot = next_++ % kFileBlocks;
        if (sizes_[slot] <= 0) {
            ended_ = true;
            return std::nullopt;
        }
        handed_ = true;
        return std::span<const char>(slots_ + slot * kFileBlock, static_cast<size_t>(sizes_[slot]));
    }
    bool Failed() const { return failed_; }

  private:
    void Run() {
        for (size_t i = 0;; ++i) {
            free_.acquire();
            if (stop_) return;
            const size_t slot = i % kFileBlocks;
            file_.read(slots_ + slot * kFileBlock, static_cast<std::streamsize>(kFileBlock));
            sizes_[slot] = file_.gcount();
            if (file_.bad()) failed_ = true;
            const bool last = sizes_[slot] <= 0 || !file_;
            if (last && sizes_[slot] > 0) {
                // Give the end of the file a slot of its own.
                filled_.release();
                free_.acquire();
                if (stop_) return;
                sizes_[(i + 1) % kFileBlocks] = 0;
            }
            filled_.release();
            if (last) return;
        }
    }

    std::ifstream& file_;
    char* slots_;
    std::array<std::streamsize, kFileBlocks> sizes_{};
    // Room for the destructor's wake-up on top of the slots.
    std::counting_semaphore<4 * kFileBlocks> free_{kFileBlocks};
    std::counting_semaphore<4 * kFileBlocks> filled_{0};
    std::atomic<bool> stop_{false};
    std::atomic<bool> failed_{false};
    size_t next_ = 0;
    bool handed_ = false;
    bool ended_ = false;
    std::thread thread_;  // last: starts once the rest is in place
};

// Clears the shared buffer's busy flag on every way out.
struct BusyScope {
    BusyScope() { SharedStreamBuffer::SetBusy(true); }
    ~BusyScope() { SharedStreamBuffer::SetBusy(false); }
};

}  // namespace

std::string FileHashUtil::ToMD5Text(std::span<const uint8_t> digest) {
    static const char* kHex = "0123456789abcdef";
    std::string out;
    out.reserve(32);
    for (uint8_t b : digest) {
        out += kHex[b >> 4];
        out += kHex[b & 15];
    }
    if (out.size() < 32) out.insert(0, 32 - out.size(), '0');
    return out;
}

std::string FileHashUtil::GetFileMD5(const std::string& path) {
    if (!engine::files::Exists(path)) return {};
    auto size = engine::files::Size(path);
    std::ifstream file(path, std::ios::binary);
    if (!file || !size) throw engine::Error("GetFileMD5: cannot open " + path);
    MemoryStream& buffer = SharedStreamBuffer::Stream();
    BusyScope busy;
    Md5State md5;
    int64_t total = 0;
    bool failed = false;
    if (*size <= static_cast<int64_t>(kFileBlock)) {
        if (buffer.Capacity() < kFileBlock) buffer.SetLength(kFileBlock);
        char* block = reinterpret_cast<char*>(buffer.Data());
        file.read(block, static_cast<std::streamsize>(kFileBlock));
        total = file.gcount();
        failed = file.bad();
        md5.Update(block, static_cast<size_t>(total));
        // Anything beyond the length read at the start counts as a mismatch too.
        if (!failed && total == *size && file.peek() != std::ifstream::traits_type::eof()) ++total;
    } else {
        // Larger files: one thread reads the next blocks into the buffer while this one digests,
        // so the reading and the digest overlap.
        if (buffer.Capacity() < kFileBlock * kFileBlocks) buffer.SetLength(kFileBlock * kFileBlocks);
        BlockReader reader(file, reinterpret_cast<char*>(buffer.Data()));
        while (auto block = reader.Next()) {
            md5.Update(block->data(), block->size());
            total += static_cast<int64_t>(block->size());
        }
        failed = reader.Failed();
    }
    if (failed || total != *size)
        throw engine::Error("GetFileMD5: read " + std::to_string(total) + " of " + std::to_string(*size) +
                            " bytes of " + path);
    return md5.Text();
}

std::string FileHashUtil::GetFileBytesMD5(const std::string& path) {
    if (!engine::files::Exists(path)) return {};
    auto bytes = engine::files::ReadBytes(path);
    if (!bytes) throw engine::Error("GetFileBytesMD5: cannot read " + path);
    return GetBytesMD5(std::string_view(*bytes));
}

std::string FileHashUtil::GetBytesMD5(std::span<const uint8_t> bytes) {
    return GetBytesMD5(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::string FileHashUtil::GetBytesMD5(std::string_view bytes) {
    return engine::Md5Hex(bytes);
}

std::string FileHashUtil::GetStreamMD5(std::istream& stream) {
    Md5State md5;
    char block[4096];
    while (stream.read(block, sizeof block) || stream.gcount() > 0) {
        md5.Update(block, static_cast<size_t>(stream.gcount()));
        if (stream.eof()) break;
    }
    if (stream.bad()) throw engine::Error("GetStreamMD5: the stream failed");
    return md5.Text();
}

std::string FileHashUtil::GetStringMD5(const std::string& text) {
    return GetBytesMD5(std::string_view(text));
}

void FileHashJob::Execute(size_t index) {
    outputHashes.at(index) = FileHashUtil::GetFileBytesMD5(inputPaths.at(index));
}
