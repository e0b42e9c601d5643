/*
 * Runs RC4 through OpenSSL's EVP interface. The cipher is fetched once per process and shared,
 * while each object owns a context that holds its position in the keystream. SetKey has to succeed
 * before Keystream has an effect.
 */
#include "net/Rc4Cipher.h"

#include <openssl/evp.h>
#include <openssl/provider.h>

#include <climits>
#include <mutex>
#include <string>

#include "engine/base/Log.h"
#include "net/NetLog.h"

namespace {

struct Rc4Provider {
    OSSL_LIB_CTX* context = nullptr;
    OSSL_PROVIDER* legacy = nullptr;
    EVP_CIPHER* cipher = nullptr;
};

// Fetched once for the process and kept until it ends.
const EVP_CIPHER* FetchRc4() {
    static Rc4Provider provider;
    static std::once_flag once;
    // A failed first attempt is final: later calls skip this block and return null.
    std::call_once(once, [] {
        provider.context = OSSL_LIB_CTX_new();
        if (!provider.context) return;
        provider.legacy = OSSL_PROVIDER_load(provider.context, "legacy");
        if (!provider.legacy) {
            netlog::Error("[Rc4Cipher] OpenSSL's legacy provider could not be loaded; RC4 is unavailable");
            return;
        }
        provider.cipher = EVP_CIPHER_fetch(provider.context, "RC4", nullptr);
        if (!provider.cipher) netlog::Error("[Rc4Cipher] RC4 is missing from OpenSSL's legacy provider");
    });
    return provider.cipher;
}

}  // namespace

Rc4Cipher::Rc4Cipher() : ctx_(EVP_CIPHER_CTX_new()) {}

Rc4Cipher::~Rc4Cipher() {
    EVP_CIPHER_CTX_free(ctx_);
}

bool Rc4Cipher::SetKey(std::span<const uint8_t> key) {
    // Cleared first, so each early return below leaves the stream unkeyed.
    keyed_ = false;
    const EVP_CIPHER* rc4 = FetchRc4();
    if (!rc4 || !ctx_) return false;
    if (key.empty() || key.size() > 256) {
        netlog::Error("[Rc4Cipher] key length " + std::to_string(key.size()) + " is out of range");
        return false;
    }
    // The cipher is chosen first, then the key length, then the key itself: RC4 defaults to 16
    // bytes, so a 5-byte key given at once would be read past its end.
    if (EVP_CipherInit_ex2(ctx_, rc4, nullptr, nullptr, 1, nullptr) != 1 ||
        EVP_CIPHER_CTX_set_key_length(ctx_, static_cast<int>(key.size())) != 1 ||
        EVP_CipherInit_ex2(ctx_, nullptr, key.data(), nullptr, 1, nullptr) != 1) {
        netlog::Error("[Rc4Cipher] key set-up failed");
        return false;
    }
    keyed_ = true;
    return true;
}

void Rc4Cipher::Keystream(uint8_t* data, size_t offset, size_t count) {
    if (!keyed_) return;
    uint8_t* p = data + offset;
    while (count > 0) {
        // EVP_CipherUpdate takes an int length. The context carries the stream on, so splitting
        // does not change the result.
        const int chunk = count > static_cast<size_t>(INT_MAX / 2) ? INT_MAX / 2 : static_cast<int>(count);
        int written = 0;
        EVP_CipherUpdate(ctx_, p, &written, p, chunk);
        p += chunk;
        count -= static_cast<size_t>(chunk);
    }
}
