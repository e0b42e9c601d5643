/*
 * Signs and checks messages with OpenSSL's one-shot digest calls. Both directions follow one path:
 * PEM text is wrapped in a memory BIO, parsed into a key, tested to be of the Ed25519 kind and
 * handed to a fresh context. The OpenSSL objects sit in unique_ptrs with their own free functions,
 * so an early return releases them. A failure puts its reason in why, which success leaves
 * untouched.
 */
#include "engine/io/Ed25519.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>

#include "engine/io/Files.h"

namespace engine::ed25519 {
namespace {

using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using Context = std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)>;
using Bio = std::unique_ptr<BIO, decltype(&BIO_free)>;

// OpenSSL's reason for the last failure, and its queue emptied.
std::string OpenSslError() {
    // ERR_get_error takes the oldest entry of the thread's queue; the rest is cleared so that it
    // cannot be read as the reason of a later failure.
    const unsigned long code = ERR_get_error();
    ERR_clear_error();
    if (code == 0) return "no reason given";
    char text[256];
    ERR_error_string_n(code, text, sizeof text);
    return text;
}

// A key file with a passphrase is refused, never asked for one on the terminal.
int NoPassphrase(char*, int, int, void*) {
    // A negative length tells OpenSSL that no passphrase was supplied, so the PEM read fails and
    // returns null.
    return -1;
}

// The BIO reads the caller's bytes in place, so they must outlive it.
Bio Memory(std::string_view bytes) {
    return Bio(BIO_new_mem_buf(bytes.data(), static_cast<int>(bytes.size())), &BIO_free);
}

bool IsEd25519(const Key& key, std::string& why) {
    if (EVP_PKEY_get_id(key.get()) == EVP_PKEY_ED25519) return true;
    why = "the key is not an Ed25519 key";
    return false;
}

}  // namespace

std::optional<Signature> Sign(std::string_view message, const std::string& privateKeyFile, std::string& why) {
    const std::optional<std::string> pem = files::ReadText(privateKeyFile);
    if (!pem) {
        why = "the key file cannot be read";
        return std::nullopt;
    }
    Bio in = Memory(*pem);
    Key key(in ? PEM_read_bio_PrivateKey(in.get(), nullptr, NoPassphrase, nullptr) : nullptr, &EVP_PKEY_free);
    if (!key) {
        why = "no private key in PEM form without a passphrase: " + OpenSslError();
        return std::nullopt;
    }
    if (!IsEd25519(key, why)) return std::nullopt;
    Context ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    Signature out;
    out.bytes.resize(kSignatureSize);
    // Goes in as the room in the buffer and comes back as the bytes written, which must be 64
    // again.
    size_t length = out.bytes.size();
    // The digest argument is null because Ed25519 does its own hashing, and the message goes in
    // whole, in one call.
    if (!ctx || EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1 ||
        EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char*>(out.bytes.data()), &length,
                       reinterpret_cast<const unsigned char*>(message.data()), message.size()) != 1 ||
        length != kSignatureSize) {
        why = "signing failed: " + OpenSslError();
        return std::nullopt;
    }
    Bio pub(BIO_new(BIO_s_mem()), &BIO_free);
    char* text = nullptr;
    long size = 0;
    if (!pub || PEM_write_bio_PUBKEY(pub.get(), key.get()) != 1 ||
        (size = BIO_get_mem_data(pub.get(), &text)) <= 0) {
        why = "the public key cannot be written: " + OpenSslError();
        return std::nullopt;
    }
    // The text points into the BIO's own memory, so it is copied before pub is freed.
    out.publicKeyPem.assign(text, static_cast<size_t>(size));
    return out;
}

bool Verify(std::string_view message, std::string_view signature, std::string_view publicKeyPem,
            std::string& why) {
    Bio in = Memory(publicKeyPem);
    Key key(in ? PEM_read_bio_PUBKEY(in.get(), nullptr, NoPassphrase, nullptr) : nullptr, &EVP_PKEY_free);
    if (!key) {
        why = "the public key does not read: " + OpenSslError();
        return false;
    }
    if (!IsEd25519(key, why)) return false;
    if (signature.size() != kSignatureSize) {
        why = "a signature of " + std::to_string(signature.size()) + " bytes, not " +
              std::to_string(kSignatureSize);
        return false;
    }
    Context ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1) {
        why = "the check cannot start: " + OpenSslError();
        return false;
    }
    const int rc = EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(signature.data()),
                                    signature.size(), reinterpret_cast<const unsigned char*>(message.data()),
                                    message.size());
    // A signature that does not match may leave entries in the queue; they are dropped here, as
    // the reason below does not use them.
    ERR_clear_error();
    if (rc != 1) {
        why = "the signature is not the key's over these bytes";
        return false;
    }
    return true;
}

}  // namespace engine::ed25519
