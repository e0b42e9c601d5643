/*
 * Computes MD5 digests through OpenSSL's EVP interface, for bytes in memory or for a file read in
 * 64 KiB chunks. Both paths feed one hashing object and then ask it for the hex text; a failed
 * OpenSSL step is remembered there and ends as an empty string.
 */
#include "engine/io/Md5.h"

#include <openssl/evp.h>

#include <array>
#include <fstream>
#include <memory>

#include "engine/base/Log.h"

namespace engine {
namespace {

struct Md5 {
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx{EVP_MD_CTX_new(), &EVP_MD_CTX_free};
    bool ok = ctx && EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) == 1;
    void Add(const char* data, size_t n) {
        if (ok) ok = EVP_DigestUpdate(ctx.get(), data, n) == 1;
    }
    std::string Hex() {
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int len = 0;
        if (!ok || EVP_DigestFinal_ex(ctx.get(), digest, &len) != 1) return {};
        static const char* kHex = "0123456789abcdef";
        std::string out;
        // High four bits first: a byte of 0x3f adds "3f".
        for (unsigned int i = 0; i < len; ++i) {
            out += kHex[digest[i] >> 4];
            out += kHex[digest[i] & 15];
        }
        return out;
    }
};

}  // namespace

std::string Md5Hex(std::string_view bytes) {
    Md5 md5;
    md5.Add(bytes.data(), bytes.size());
    return md5.Hex();
}

std::optional<std::string> FileMd5Hex(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("Cannot read " + path + " for its MD5");
        return std::nullopt;
    }
    Md5 md5;
    std::array<char, 64 * 1024> buffer;
    while (in) {
        in.read(buffer.data(), buffer.size());
        // The last read may come up short, so gcount says how much of the buffer is new.
        md5.Add(buffer.data(), static_cast<size_t>(in.gcount()));
    }
    if (in.bad()) {
        Log::Error("Cannot read " + path + " for its MD5");
        return std::nullopt;
    }
    return md5.Hex();
}

}  // namespace engine
