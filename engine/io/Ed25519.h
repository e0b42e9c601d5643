#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Ed25519 signatures over whole messages, through OpenSSL: a signature is 64 raw bytes. The
// private key is a PEM file (PKCS#8, as `openssl genpkey -algorithm ed25519` writes it, without a
// passphrase); the public key is PEM text (SubjectPublicKeyInfo, as `openssl pkey -pubout` writes
// it), so either can be checked with the openssl program too.
namespace engine::ed25519 {

inline constexpr size_t kSignatureSize = 64;

struct Signature {
    std::string bytes;         // the 64 bytes
    std::string publicKeyPem;  // the public half of the key that made them
};

// Signs the message with the key in the file; none, with why, when the file does not hold an
// Ed25519 private key.
std::optional<Signature> Sign(std::string_view message, const std::string& privateKeyFile, std::string& why);

// True when the signature was made over the message by the private half of the public key;
// false, with why, otherwise (a key that does not read or is of another kind included).
bool Verify(std::string_view message, std::string_view signature, std::string_view publicKeyPem,
            std::string& why);

}  // namespace engine::ed25519
