#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

typedef struct evp_cipher_ctx_st EVP_CIPHER_CTX;

// One RC4 keystream, as published: keyed once, then every call continues the stream where the
// last one stopped. Enciphering and deciphering are the same operation.
//
// RC4 protects nothing (its keystream biases are well known, the key is the same for every
// connection and there is no integrity check); it stays only because the servers speak it.
// The cipher comes from OpenSSL's legacy provider, loaded into a library context of its own so
// the default provider of the rest of the process is left as it is.
class Rc4Cipher {
  public:
    Rc4Cipher();
    ~Rc4Cipher();
    Rc4Cipher(const Rc4Cipher&) = delete;
    Rc4Cipher& operator=(const Rc4Cipher&) = delete;

    // Key set-up: restarts the keystream from the key (1 to 256 bytes). False (logged) when the
    // cipher is unavailable or the key length is out of range; the stream is then unkeyed.
    bool SetKey(std::span<const uint8_t> key);
    bool Keyed() const { return keyed_; }

    // XORs the next count bytes of the keystream into data[offset, offset + count), in place.
    void Keystream(uint8_t* data, size_t offset, size_t count);
    void Apply(std::span<uint8_t> data) { Keystream(data.data(), 0, data.size()); }

  private:
    EVP_CIPHER_CTX* ctx_ = nullptr;
    bool keyed_ = false;
};
