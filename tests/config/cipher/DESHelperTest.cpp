/*
 * Checks DESHelper against fixed answers and against itself: text is encrypted to Base64 and
 * decrypted again, first as strings and then through files, with bad input, random keys and the
 * time stamp in between. The fixed answers pin the format, since a round trip alone would also
 * pass if both directions changed together. The default key, the default vector and the wall clock
 * outlive a single test, so a test that replaces one puts it back before it ends. Failures are
 * checked twice, by the returned value and by the captured log.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "config/cipher/DESHelper.h"
#include "engine/base/Log.h"
#include "engine/base/WallClock.h"
#include "support/TempFolder.h"

using engine::LogLevel;

namespace {

// Known answers made once with the OpenSSL command-line tool, e.g.
//   printf '%s' "hello" | openssl enc -des-ede3-cbc -K $K3 -iv $IV -nosalt | base64
//   printf '%s' "hello" | openssl enc -des-ede-cbc  -K $K2 -iv $IV -nosalt | base64
// with K3 = 0123456789abcdeffedcba987654321089abcdef01234567, K2 = its first 16 bytes and
// IV = 1122334455667788; the keys and vector below are those bytes in Base64. The default-key
// answer used the hex of the default key and vector (base64 -d | xxd -p).
constexpr const char* kKey3 = "ASNFZ4mrze/+3LqYdlQyEImrze8BI0Vn";
constexpr const char* kKey2 = "ASNFZ4mrze/+3LqYdlQyEA==";
constexpr const char* kIV = "ESIzRFVmd4g=";

// GoogleTest builds a new fixture for each test, so every test starts with its own log capture and
// counts no entries of another test.
class DESHelperTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::Log::SetConsoleEnabled(false); }
    engine::LogCapture log;
};

// Accepts the 62 letters and digits only. The Base64 characters '+', '/' and '=' are rejected, so
// a generated text holding one of them where a letter is due fails the test.
bool InAlphabet(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

// The texts cover no bytes, part of a block, exactly one block and multi-byte UTF-8. The Chinese
// text has 9 characters of 3 bytes, so 27 bytes are padded to 32, which makes 44 Base64
// characters.
TEST_F(DESHelperTest, KnownAnswers) {
    const struct {
        const char* plain;
        const char* threeKey;
        const char* twoKey;
    } cases[] = {
        {"", "pH2/loAyExQ=", "WDsQ9/tkqek="},
        {"hello", "j7osC5IQq38=", "H7EhUPEvVGM="},
        {"12345678", "tJ1wNkJWl3Ma9be1btqVHw==", "nV5ozdhpwUWkazBxTz8rsg=="},
        {"配置表：你好，世界",
         "BPvJn085OECqGhz79jC28YxV9XRUAyY4oIsSVl2bd8E=", "nDMPtKzxxi5Ynfiq2VqlrvBsL6CLStnqDp4759noXSc="},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DESHelper::Encryptor(c.plain, kKey3, kIV), c.threeKey) << c.plain;
        EXPECT_EQ(DESHelper::Encryptor(c.plain, kKey2, kIV), c.twoKey) << c.plain;
        EXPECT_EQ(DESHelper::Decryptor(c.threeKey, kKey3, kIV), c.plain);
        EXPECT_EQ(DESHelper::Decryptor(c.twoKey, kKey2, kIV), c.plain);
    }
    // Without key arguments the default key and vector are used, so this answer holds only while
    // both have their built-in values.
    EXPECT_EQ(DESHelper::Encryptor("hello"), "mIrnKqApasE=");
    EXPECT_EQ(DESHelper::Decryptor("mIrnKqApasE="), "hello");
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(DESHelperTest, CipherLengthsAndRoundTrip) {
    // n plain bytes give 8 * (n / 8 + 1) cipher bytes: a whole padding block after a full one.
    for (size_t n : {0u, 1u, 7u, 8u, 9u, 16u, 100u}) {
        std::optional<std::string> cipher = DESHelper::Encryptor(std::string(n, 'x'));
        ASSERT_TRUE(cipher);
        // 7 bytes give 8 * (0 + 1) = 8, while 8 bytes give 8 * (1 + 1) = 16. Base64 turns each
        // started group of 3 bytes into 4 characters, so these become 12 and 24 characters.
        const size_t bytes = 8 * (n / 8 + 1);
        EXPECT_EQ(cipher->size(), 4 * ((bytes + 2) / 3)) << n;
        // The cipher text must be one unbroken line, even the 140 characters that 100 plain bytes
        // give.
        EXPECT_EQ(cipher->find_first_of("\r\n "), std::string::npos);
    }
    // Empty text still gives one block of 8 bytes, and 8 bytes leave a last group of 2, which
    // Base64 fills up with one '='.
    EXPECT_EQ(DESHelper::Encryptor("")->back(), '=');

    const std::string chinese = "背包已满，请整理后再领取奖励。🎁";
    std::optional<std::string> cipher = DESHelper::Encryptor(chinese, kKey2, kIV);
    ASSERT_TRUE(cipher);
    EXPECT_EQ(DESHelper::Decryptor(*cipher, kKey2, kIV), chinese);
    // Line breaks and spaces inside Base64 text are ignored.
    std::string wrapped = cipher->substr(0, 8) + "\r\n" + cipher->substr(8) + "\n";
    EXPECT_EQ(DESHelper::Decryptor(wrapped, kKey2, kIV), chinese);
}

// Each row breaks one thing: a lost '=', a foreign character, a '=' in the middle, a key of 8
// bytes, a vector of 3 bytes, the wrong key, a cut text. "AAAA" is valid Base64 but only 3 bytes,
// less than a block, and is reported as a padding failure.
TEST_F(DESHelperTest, BadInputFailsWithALog) {
    const struct {
        const char* cipher;
        const char* key;
        const char* iv;
        const char* reason;
    } cases[] = {
        {"j7osC5IQq38", kKey3, kIV, "cipher text is not Base64"},
        {"j7os*5IQq38=", kKey3, kIV, "cipher text is not Base64"},
        {"j7o=C5IQq38=", kKey3, kIV, "cipher text is not Base64"},
        {"j7osC5IQq38=", "AAAAAAAAAAA=", kIV, "16 or 24"},
        {"j7osC5IQq38=", kKey3, "AAAA", "needs 8"},
        {"j7osC5IQq38=", kKey2, kIV, "padding check failed"},
        {"j7osC5IQq3", kKey3, kIV, "cipher text is not Base64"},
        {"AAAA", kKey3, kIV, "padding check failed"},
    };
    for (const auto& c : cases) {
        // Cleared for each row so that the count of one error below belongs to this call alone.
        log.Clear();
        std::string error;
        EXPECT_EQ(DESHelper::Decryptor(c.cipher, c.key, c.iv, &error), std::nullopt) << c.cipher;
        // Only a part of the message is compared, so its remaining wording may change without
        // breaking the test.
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.cipher << ": " << error;
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    }
    EXPECT_EQ(DESHelper::Encryptor("x", "bad!", kIV), std::nullopt);
}

TEST_F(DESHelperTest, DefaultKeyIsASetting) {
    EXPECT_EQ(DESHelper::DefaultKey(), "Qp7vTr2NwE9kLb4HyU6cZa1mXo8sGd3F");
    EXPECT_EQ(DESHelper::DefaultIV(), "Rb5nKw8TqJ4=");
    // With kKey3 and kIV as defaults, the short call must give the same cipher text that
    // KnownAnswers gets by passing them explicitly.
    DESHelper::SetDefaultKey(kKey3);
    DESHelper::SetDefaultIV(kIV);
    EXPECT_EQ(DESHelper::Encryptor("hello"), "j7osC5IQq38=");
    // KnownAnswers relies on the built-in defaults, so they have to be put back. The checks above
    // are EXPECT, not ASSERT, so a failed one does not skip this step.
    DESHelper::SetDefaultKey(DESHelper::BuiltinDefaultKey);
    DESHelper::SetDefaultIV(DESHelper::BuiltinDefaultIV);
    EXPECT_EQ(DESHelper::Encryptor("hello"), "mIrnKqApasE=");
}

TEST_F(DESHelperTest, RandomTexts) {
    EXPECT_EQ(DESHelper::GetRandomBase64StringContent(true, 0), "");
    EXPECT_EQ(DESHelper::GetRandomBase64StringContent(false, 1), "");
    // The requested length includes the closing '=', so a padded text of 2 has a single random
    // character.
    std::string two = DESHelper::GetRandomBase64StringContent(true, 2);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_TRUE(InAlphabet(two[0]));
    EXPECT_EQ(two[1], '=');
    EXPECT_EQ(DESHelper::GetRandomBase64StringContent(false).size(), 4u);

    // The lengths follow from what the cipher takes: 32 Base64 characters are 24 key bytes, and 12
    // characters ending in one '=' are 8 vector bytes.
    const struct {
        std::string text;
        size_t length;
        bool padded;
    } cases[] = {
        {DESHelper::GetEncryptorKey(), 32, false},
        {DESHelper::GetEncryptorIV(), 12, true},
        {DESHelper::GetRandomFileName(), 16, false},
        {DESHelper::GetRandomBase64StringContent(false, 4096), 4096, false},
    };
    for (const auto& c : cases) {
        // ASSERT stops here on a wrong length, because the loop below indexes the text up to the
        // expected one.
        ASSERT_EQ(c.text.size(), c.length);
        size_t letters = c.padded ? c.length - 1 : c.length;
        for (size_t i = 0; i < letters; ++i)
            EXPECT_TRUE(InAlphabet(c.text[i])) << c.text;
        if (c.padded) {
            EXPECT_EQ(c.text.back(), '=');
        }
    }
    // Over 4096 draws every character of the 62 shows up (missing one has odds below 1e-27).
    std::string seen = cases[3].text;
    for (char c : std::string_view("0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ")) {
        EXPECT_NE(seen.find(c), std::string::npos) << c;
    }

    // A random key and vector work as a key and vector: the vector's last character carries bits
    // beyond the eighth byte, which decoding ignores.
    std::string key = DESHelper::GetEncryptorKey();
    // Eleven random characters carry 66 bits, but 8 bytes need only 64, so 2 bits are left over.
    std::string iv = DESHelper::GetEncryptorIV();
    std::optional<std::string> cipher = DESHelper::Encryptor("密钥", key, iv);
    ASSERT_TRUE(cipher);
    EXPECT_EQ(DESHelper::Decryptor(*cipher, key, iv), "密钥");
}

TEST_F(DESHelperTest, TimeStampIsLocalSecondsRoundedToEven) {
    const struct {
        int64_t utcMs;
        int offsetMinutes;
        int64_t expected;
    } cases[] = {{1500, 0, 2}, {2500, 0, 2}, {2501, 0, 3}, {1'700'000'000'499, 480, 1'700'028'800}};
    for (const auto& c : cases) {
        // The clock function refers to the current row, so it must not be called once that row is
        // gone. The next pass replaces it and the reset after the loop removes the last one.
        engine::SetWallClockForTesting([&] { return c.utcMs; }, c.offsetMinutes);
        EXPECT_EQ(DESHelper::GetTimeStamp(), c.expected) << c.utcMs;
    }
    engine::ResetWallClockForTesting();
}

TEST_F(DESHelperTest, FilesRoundTrip) {
    TempFolder folder;
    // The file starts with a UTF-8 byte order mark, which must not reach the cipher: the decrypted
    // text below begins with the brace. That brace is no hex digit, so it also ends the \xBF
    // escape.
    const std::string source = folder.Write("plain.json", "\xEF\xBB\xBF{\"name\":\"配置\"}");
    ASSERT_TRUE(DESHelper::EncryptorFile(source, folder / "cipher.txt", kKey3, kIV));
    const std::string cipher = TempFolder::Read(folder / "cipher.txt");
    EXPECT_EQ(DESHelper::Decryptor(cipher, kKey3, kIV), "{\"name\":\"配置\"}");

    // Clears what the encryption may have logged, so the timing entry found below comes from
    // DecryptorFile.
    log.Clear();
    ASSERT_TRUE(DESHelper::DecryptorFile(folder / "cipher.txt", folder / "out.json", kKey3, kIV));
    EXPECT_EQ(TempFolder::Read(folder / "out.json"), "{\"name\":\"配置\"}");
    EXPECT_TRUE(log.Contains(LogLevel::Info, "解密文件耗时:"));

    // A wrong key writes nothing; a missing source is logged.
    EXPECT_FALSE(DESHelper::DecryptorFile(folder / "cipher.txt", folder / "bad.json", kKey2, kIV));
    EXPECT_FALSE(std::filesystem::exists(folder / "bad.json"));
    EXPECT_FALSE(DESHelper::EncryptorFile(folder / "none.json", folder / "x", kKey3, kIV));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "加密的文件不存在：" + (folder / "none.json")));
    EXPECT_FALSE(DESHelper::DecryptorFile(folder / "none.json", folder / "x", kKey3, kIV));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "解密的文件不存在：" + (folder / "none.json")));
}
