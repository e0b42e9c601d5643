#pragma once
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <cstdio>
#include <memory>
#include <string>

namespace testing_support {

// A new private key of the kind ("ED25519", or "EC" for a key of another kind) written to path in
// PEM without a passphrase, as `openssl genpkey` writes one; false when it cannot be made.
inline bool WritePrivateKey(const std::string& path, const char* kind = "ED25519") {
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
        std::string(kind) == "EC" ? EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256")
                                  : EVP_PKEY_Q_keygen(nullptr, nullptr, kind),
        &EVP_PKEY_free);
    std::FILE* out = key ? std::fopen(path.c_str(), "w") : nullptr;
    if (!out) return false;
    const bool written = PEM_write_PrivateKey(out, key.get(), nullptr, nullptr, 0, nullptr, nullptr) == 1;
    return std::fclose(out) == 0 && written;
}

}  // namespace testing_support
