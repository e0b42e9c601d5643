#include "shell/files/FileHashUtil.h"

#include <openssl/evp.h>

#include <fstream>
#include <memory>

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
    std::ifstream file(path, std::ios::binary);
    auto size = engine::files::Size(path);
    if (!file || !size) throw engine::Error("GetFileMD5: cannot open " + path);
    MemoryStream& buffer = SharedStreamBuffer::Stream();
    BusyScope busy;
    Md5State md5;
    int64_t total = 0;
    char* block = reinterpret_cast<char*>(buffer.Data());
    const auto capacity = static_cast<std::streamsize>(buffer.Capacity());
    while (file.read(block, capacity) || file.gcount() > 0) {
        md5.Update(block, static_cast<size_t>(file.gcount()));
        total += file.gcount();
        if (file.eof()) break;
    }
    if (file.bad() || total != *size)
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
