/*
 * Runs Triple DES through OpenSSL for texts and whole files, and draws random texts and numbers
 * from OpenSSL's generator. The text and file forms all end in Run, which decodes the key and
 * vector, picks the cipher by key length and returns raw bytes; Encryptor then adds the Base64
 * layer, and Decryptor removes it beforehand. Failures inside the cipher go through Fail, which
 * logs the reason and also hands it to a caller that asked for it. The default key and vector are
 * shared static strings read at each short-form call without a lock, so they should be set before
 * other threads use the cipher.
 */
#include "config/cipher/DESHelper.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <chrono>
#include <memory>

#include "engine/base/Log.h"
#include "engine/base/WallClock.h"
#include "engine/io/Files.h"
#include "engine/text/Format.h"
#include "engine/text/Numbers.h"
#include "engine/text/Utf.h"

namespace {

constexpr std::string_view kAlphabet = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
// The DES block size in bytes, which is also the length of the vector and the most that padding
// can add.
constexpr int kBlock = 8;

// Returning nullopt_t lets a caller that gives an optional report and leave in one statement. The
// error pointer may be null; the log still gets the reason.
std::nullopt_t Fail(std::string* error, const std::string& why) {
    engine::Log::Error("[DESHelper]" + why);
    if (error) *error = why;
    return std::nullopt;
}

// Key material is wiped from memory once the cipher is done with it.
struct Secret {
    std::string bytes;
    // OPENSSL_cleanse is used because a plain memset on a string about to die may be optimised
    // away.
    ~Secret() { OPENSSL_cleanse(bytes.data(), bytes.size()); }
};

std::string Base64Encode(std::string_view bytes) {
    // Every 3 bytes, or part of them, become 4 characters: 8 bytes need 4 * ((8 + 2) / 3) = 12.
    // EVP_EncodeBlock also writes a closing NUL, which falls on the string's own terminator.
    std::string text(4 * ((bytes.size() + 2) / 3), '\0');
    int n =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    text.resize(n < 0 ? 0 : static_cast<size_t>(n));
    return text;
}

// Standard Base64: white space (space, tab, CR, LF) anywhere is ignored, the length must be a
// multiple of 4, "=" may only end the text (at most two), and bits of the last character beyond the
// last whole byte are ignored.
bool Base64Decode(std::string_view text, std::string& bytes) {
    std::string clean;
    clean.reserve(text.size());
    for (char c : text) {
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') clean.push_back(c);
    }
    if (clean.size() % 4 != 0) return false;
    size_t padding = 0;
    while (padding < clean.size() && clean[clean.size() - 1 - padding] == '=')
        ++padding;
    // An "=" before the closing run is refused: in "AB=C" the run is 0 long and find gives 2,
    // which is below 4. Without any "=", find gives npos and the test passes.
    if (padding > 2 || clean.find('=') < clean.size() - padding) return false;
    bytes.assign(clean.size() / 4 * 3, '\0');
    int n =
        EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                        reinterpret_cast<const unsigned char*>(clean.data()), static_cast<int>(clean.size()));
    // EVP_DecodeBlock counts the padding as zero bytes, so they are cut off here: "QUI=" yields 3
    // bytes, of which 2 are kept.
    if (n < 0 || static_cast<size_t>(n) < padding) return false;
    bytes.resize(static_cast<size_t>(n) - padding);
    return true;
}

struct CipherContextFree {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};

std::optional<std::string> Run(bool encrypt, std::string_view input, std::string_view keyText,
                               std::string_view ivText, std::string* error) {
    // The destructors wipe both on every way out of the function, the early failures included.
    Secret key, iv;
    if (!Base64Decode(keyText, key.bytes)) return Fail(error, "the key is not Base64 text");
    if (!Base64Decode(ivText, iv.bytes)) return Fail(error, "the initialisation vector is not Base64 text");
    const EVP_CIPHER* cipher = key.bytes.size() == 24   ? EVP_des_ede3_cbc()
                               : key.bytes.size() == 16 ? EVP_des_ede_cbc()
                                                        : nullptr;
    if (!cipher) {
        return Fail(error, engine::Format("the key is {0} bytes long; Triple DES needs 16 or 24",
                                          {key.bytes.size()}));
    }
    if (iv.bytes.size() != kBlock) {
        return Fail(error, engine::Format("the initialisation vector is {0} bytes long; it needs 8",
                                          {iv.bytes.size()}));
    }
    std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree> ctx(EVP_CIPHER_CTX_new());
    // Padding adds 1 to 8 bytes, a full block when the input already ends on a block boundary: 16
    // bytes become 24.
    std::string output(input.size() + kBlock, '\0');
    int written = 0;
    int last = 0;
    auto* out = reinterpret_cast<unsigned char*>(output.data());
    // The context is tested first, so the short circuit keeps a null one out of the OpenSSL calls.
    if (!ctx ||
        EVP_CipherInit_ex(ctx.get(), cipher, nullptr,
                          reinterpret_cast<const unsigned char*>(key.bytes.data()),
                          reinterpret_cast<const unsigned char*>(iv.bytes.data()), encrypt ? 1 : 0) != 1 ||
        EVP_CipherUpdate(ctx.get(), out, &written, reinterpret_cast<const unsigned char*>(input.data()),
                         static_cast<int>(input.size())) != 1) {
        return Fail(error, "the cipher could not run");
    }
    // The final call writes behind what the update wrote. When deciphering, it is also where the
    // padding is checked, so no plain text is returned before it succeeds.
    if (EVP_CipherFinal_ex(ctx.get(), out + written, &last) != 1) {
        return Fail(error,
                    encrypt
                        ? "the cipher could not finish"
                        : "the padding check failed (a wrong key or initialisation vector, or damaged text)");
    }
    // Enciphering 10 bytes writes 8 in the update and 8 at the end, so 16 of the 18 allocated
    // bytes stay.
    output.resize(static_cast<size_t>(written + last));
    return output;
}

// Characters drawn uniformly from the alphabet; bytes of 248 and above are drawn again so that
// every character is equally likely.
std::string RandomText(size_t count) {
    std::string text;
    text.reserve(count);
    unsigned char buffer[64];
    while (text.size() < count) {
        // A failed draw discards the characters collected so far; callers receive "" rather than a
        // text that is too short.
        if (RAND_bytes(buffer, sizeof buffer) != 1) {
            engine::Log::Error("[DESHelper]the cryptographic random source failed");
            return {};
        }
        for (unsigned char b : buffer) {
            // 248 is 4 * 62, so each character has exactly 4 byte values. Taking 248 to 255 as
            // well would give the characters 0 to 7 a fifth.
            if (b < 248 && text.size() < count) text.push_back(kAlphabet[b % kAlphabet.size()]);
        }
    }
    return text;
}

}  // namespace

std::optional<std::string> DESHelper::Encryptor(std::string_view plain, std::string* error) {
    return Encryptor(plain, defaultKey_, defaultIV_, error);
}

std::optional<std::string> DESHelper::Decryptor(std::string_view cipher, std::string* error) {
    return Decryptor(cipher, defaultKey_, defaultIV_, error);
}

std::optional<std::string> DESHelper::Encryptor(std::string_view plain, std::string_view key,
                                                std::string_view iv, std::string* error) {
    std::optional<std::string> bytes = Run(true, plain, key, iv, error);
    if (!bytes) return std::nullopt;
    return Base64Encode(*bytes);
}

std::optional<std::string> DESHelper::Decryptor(std::string_view cipher, std::string_view key,
                                                std::string_view iv, std::string* error) {
    std::string bytes;
    // The text is decoded before Run looks at the key, so when both are bad the text is the one
    // reported.
    if (!Base64Decode(cipher, bytes)) return Fail(error, "the cipher text is not Base64 text");
    std::optional<std::string> plain = Run(false, bytes, key, iv, error);
    if (!plain) return std::nullopt;
    // Bytes that are not UTF-8 become U+FFFD, as a UTF-8 decoder gives them.
    return engine::Utf16ToUtf8(engine::Utf8ToUtf16(*plain));
}

bool DESHelper::EncryptorFile(const std::string& source, const std::string& target, std::string_view key,
                              std::string_view iv) {
    if (!engine::files::Exists(source)) {
        engine::Log::Error(engine::Format("加密的文件不存在：{0}", {source}));
        return false;
    }
    std::optional<std::string> text = engine::files::ReadText(source);
    if (!text) return false;
    // The whole result is made in memory before the target is touched, so a cipher failure leaves
    // an existing target as it was.
    std::optional<std::string> result = Encryptor(*text, key, iv);
    return result && engine::files::WriteAtomic(target, *result);
}

bool DESHelper::DecryptorFile(const std::string& source, const std::string& target, std::string_view key,
                              std::string_view iv) {
    if (!engine::files::Exists(source)) {
        engine::Log::Error(engine::Format("解密的文件不存在：{0}", {source}));
        return false;
    }
    // A steady clock keeps changes of the system time out of the measurement, which covers
    // reading, deciphering and writing.
    auto start = std::chrono::steady_clock::now();
    std::optional<std::string> text = engine::files::ReadText(source);
    if (!text) return false;
    std::optional<std::string> result = Decryptor(*text, key, iv);
    if (!result || !engine::files::WriteAtomic(target, *result)) return false;
    double elapsed =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    engine::Log::Info(engine::Format("解密文件耗时:{0}毫秒", {elapsed}));
    return true;
}

std::string DESHelper::GetRandomBase64StringContent(bool withPadding, int length) {
    if (length < 2) return {};
    std::string text = RandomText(static_cast<size_t>(withPadding ? length - 1 : length));
    // An empty text means that the random source failed, and it must stay empty rather than become
    // a lone "=".
    if (withPadding && !text.empty()) text.push_back('=');
    return text;
}

std::string DESHelper::GetEncryptorKey() {
    // 32 Base64 characters decode to 32 / 4 * 3 = 24 bytes, the length for which Run takes
    // three-key Triple DES.
    return GetRandomBase64StringContent(false, 32);
}

std::string DESHelper::GetEncryptorIV() {
    // 12 characters with one "=" decode to 12 / 4 * 3 - 1 = 8 bytes, the vector length Run
    // demands.
    return GetRandomBase64StringContent(true, 12);
}

std::string DESHelper::GetRandomFileName() {
    return GetRandomBase64StringContent(false, 16);
}

int32_t DESHelper::GetRandomSeed() {
    // Starting from zeros keeps the value defined when the draw fails, which is only logged.
    unsigned char b[4] = {};
    if (RAND_bytes(b, sizeof b) != 1) engine::Log::Error("[DESHelper]the cryptographic random source failed");
    // Shifts give the same number on any byte order: bytes 1, 2, 0, 0 make 1 + 2 * 256 = 513.
    // Widening to unsigned first keeps the top byte from shifting into a sign bit.
    uint32_t value = uint32_t{b[0]} | uint32_t{b[1]} << 8 | uint32_t{b[2]} << 16 | uint32_t{b[3]} << 24;
    return static_cast<int32_t>(value);
}

int64_t DESHelper::GetTimeStamp() {
    const int64_t ticks = engine::NowLocal().Ticks() - engine::DateTime::kUnixEpochTicks;
    // Dividing as double keeps the fraction for the rounding: 2.5 seconds give 2 and 3.5 give 4.
    return engine::ToInt64TiesToEven(static_cast<double>(ticks) / engine::DateTime::kTicksPerSecond);
}
