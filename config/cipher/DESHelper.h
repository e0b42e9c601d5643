#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Triple DES text and file cipher. Cipher text is standard Base64 (with "+", "/" and "=" padding,
// no line breaks) of Triple DES in CBC mode with PKCS#7 padding over the UTF-8 bytes of the text;
// key and initialisation vector are passed as Base64 text (a 24-byte key gives three-key, a 16-byte
// key two-key Triple DES; the vector is 8 bytes). Failures are logged and give none or false.
// Besides the cipher it makes random key, vector and file-name texts for scripts.
class DESHelper {
  public:
    // Under the default key and initialisation vector.
    static std::optional<std::string> Encryptor(std::string_view plain, std::string* error = nullptr);
    static std::optional<std::string> Decryptor(std::string_view cipher, std::string* error = nullptr);
    // Under the given key and initialisation vector (Base64 texts). Deciphering fails on text that
    // is not Base64, a key that does not decode to 16 or 24 bytes, a vector that does not decode to
    // 8 bytes, and a failed padding check (a wrong key or vector, or damaged text).
    static std::optional<std::string> Encryptor(std::string_view plain, std::string_view key,
                                                std::string_view iv, std::string* error = nullptr);
    static std::optional<std::string> Decryptor(std::string_view cipher, std::string_view key,
                                                std::string_view iv, std::string* error = nullptr);

    // Reads the source as text (a byte-order mark dropped), enciphers or deciphers it and writes the
    // UTF-8 result, without a byte-order mark, to the target (replaced whole). A missing source is
    // logged ("加密的文件不存在：{0}" / "解密的文件不存在：{0}") and nothing is written. True when
    // the target was written.
    static bool EncryptorFile(const std::string& source, const std::string& target, std::string_view key,
                              std::string_view iv);
    static bool DecryptorFile(const std::string& source, const std::string& target, std::string_view key,
                              std::string_view iv);

    // Random text from the 62 characters 0-9, a-z, A-Z drawn from the operating system's
    // cryptographic source: length characters, or length - 1 and "=" with padding; "" for a
    // length below 2.
    static std::string GetRandomBase64StringContent(bool withPadding, int length = 4);
    static std::string GetEncryptorKey();    // 32 characters: a 24-byte key
    static std::string GetEncryptorIV();     // 11 characters and "=": an 8-byte vector
    static std::string GetRandomFileName();  // 16 characters
    // 4 bytes of the cryptographic source as a little-endian signed integer.
    static int32_t GetRandomSeed();
    // Seconds from 1970-01-01 00:00:00 to now, both on the local wall clock, rounded with ties to
    // even.
    static int64_t GetTimeStamp();

    // The key and initialisation vector of the one-argument forms. A setting whose default is the
    // package's historical value, so existing cipher texts stay readable.
    static void SetDefaultKey(std::string key) { defaultKey_ = std::move(key); }
    static void SetDefaultIV(std::string iv) { defaultIV_ = std::move(iv); }
    static const std::string& DefaultKey() { return defaultKey_; }
    static const std::string& DefaultIV() { return defaultIV_; }
    static constexpr const char* BuiltinDefaultKey = "Qp7vTr2NwE9kLb4HyU6cZa1mXo8sGd3F";
    static constexpr const char* BuiltinDefaultIV = "Rb5nKw8TqJ4=";

  private:
    static inline std::string defaultKey_ = BuiltinDefaultKey;
    static inline std::string defaultIV_ = BuiltinDefaultIV;
};
