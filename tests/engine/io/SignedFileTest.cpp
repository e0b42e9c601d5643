// Signature files: what they say is signed with the file, so neither can change, and anything
// that is not a signature file as the signer writes it is refused.
#include <gtest/gtest.h>

#include "engine/io/Ed25519.h"
#include "engine/io/SignedFile.h"
#include "support/SigningKey.h"
#include "support/TempFolder.h"

namespace signed_file = engine::signed_file;

namespace {

// Gives each test its own folder with two private keys. The second one lets a test check a sound
// signature against a public key that is valid but belongs to another signer.
class SignedFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs without its
        // keys.
        ASSERT_TRUE(testing_support::WritePrivateKey(dir / "key.pem"));
        ASSERT_TRUE(testing_support::WritePrivateKey(dir / "other.pem"));
    }
    // Signs where success is expected. ASSERT_TRUE cannot be used in a function that returns a
    // value, so a failure is recorded with its reason and an empty result goes back to the caller.
    signed_file::Signed Sign(const signed_file::Statement& s, const std::string& file,
                             const char* key = "key.pem") {
        std::string why;
        auto out = signed_file::Sign(s, file, dir / key, why);
        EXPECT_TRUE(out) << why;
        return out.value_or(signed_file::Signed{});
    }
    TempFolder dir;
};

}  // namespace

TEST_F(SignedFileTest, TheStatementAndTheFileAreSignedTogether) {
    const signed_file::Statement list{"Android/FileList.json", "1.0.3"};
    const signed_file::Signed s = Sign(list, "{}");
    EXPECT_TRUE(s.text.starts_with("file Android/FileList.json\nversion 1.0.3\ned25519 ")) << s.text;
    // An Ed25519 signature is 64 bytes, written as 128 hex digits; the literal already counts the
    // final line end.
    EXPECT_EQ(s.text.size(),
              std::string("file Android/FileList.json\nversion 1.0.3\ned25519 \n").size() + 128);
    std::string why;
    EXPECT_EQ(signed_file::Verify(s.text, "{}", s.publicKeyPem, why), list) << why;
    // Read takes no key and no file: it checks only the form and gives back what the text states.
    // Verify is what ties the statement to the file's bytes.
    EXPECT_EQ(signed_file::Read(s.text, why), list) << why;

    // Without a version the line is left out altogether, not written empty.
    const signed_file::Signed launcher = Sign({"launcher/g1/notice.json", std::nullopt}, "[]");
    EXPECT_TRUE(launcher.text.starts_with("file launcher/g1/notice.json\ned25519 ")) << launcher.text;
    EXPECT_EQ(signed_file::Verify(launcher.text, "[]", launcher.publicKeyPem, why),
              (signed_file::Statement{"launcher/g1/notice.json", std::nullopt}))
        << why;

    const std::string otherKey = Sign(list, "{}", "other.pem").publicKeyPem;
    // Each altered text keeps a valid form, so it is the signature that refuses it. Without its
    // version line the text has the same shape as the launcher's above, and only the signature
    // shows that a line is gone.
    std::string older = s.text;
    older.replace(older.find("1.0.3"), 5, "1.0.2");
    std::string renamed = s.text;
    renamed.replace(renamed.find("Android"), 7, "Windows");
    std::string noVersion = s.text;
    noVersion.erase(noVersion.find("version"), std::string("version 1.0.3\n").size());
    const struct {
        const char* name;
        std::string signature;
        std::string file;
        std::string key;
        const char* why;
    } refused[] = {
        {"the file changed", s.text, "{ }", s.publicKeyPem,
         "the signature is not the key's over these bytes"},
        {"the version changed", older, "{}", s.publicKeyPem,
         "the signature is not the key's over these bytes"},
        {"the name changed", renamed, "{}", s.publicKeyPem,
         "the signature is not the key's over these bytes"},
        {"the version line dropped", noVersion, "{}", s.publicKeyPem, "the signature is not the key's"},
        {"another key", s.text, "{}", otherKey, "the signature is not the key's over these bytes"},
        {"a key of nothing", s.text, "{}", "not a key", "the public key does not read"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        std::string reason;
        EXPECT_FALSE(signed_file::Verify(c.signature, c.file, c.key, reason));
        // The expected reason is looked for as a part of the message, so a row may give just its
        // beginning.
        EXPECT_NE(reason.find(c.why), std::string::npos) << reason;
    }
}

TEST_F(SignedFileTest, OnlyWhatTheSignerWritesReadsAsASignatureFile) {
    const signed_file::Signed s = Sign({"launcher/package.json", "1.0"}, "x");
    // These digits come from a real signature over another statement. That does not matter to
    // Read, so each row below is refused for its form alone.
    const std::string digits = s.text.substr(s.text.find("ed25519 ") + 8, 128);
    std::string upper = s.text;
    // Starts after the keyword so that only the digits change; the final line end has no upper
    // case and stays as it is.
    for (size_t i = upper.find("ed25519 ") + 8; i < upper.size(); ++i)
        upper[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(upper[i])));
    // Each row breaks one rule of the form. The short signature loses two digits, leaving 126 for
    // 63 bytes, and in the last row the name alone already fills the size limit.
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"the raw 64 bytes of a bare signature", std::string(64, 'a')},
        {"no final line end", s.text.substr(0, s.text.size() - 1)},
        {"a line after the signature", s.text + "file x\n"},
        {"carriage returns", "file a\r\ned25519 " + digits + "\r\n"},
        {"no file line", "version 1.0\ned25519 " + digits + "\n"},
        {"an empty name", "file \ned25519 " + digits + "\n"},
        {"an empty version", "file a\nversion \ned25519 " + digits + "\n"},
        {"two version lines", "file a\nversion 1\nversion 2\ned25519 " + digits + "\n"},
        {"a short signature", "file a\ned25519 " + digits.substr(2) + "\n"},
        {"upper-case digits", upper},
        {"a control character in the name", "file a\tb\ned25519 " + digits + "\n"},
        {"longer than the limit",
         "file " + std::string(signed_file::kMaxSize, 'a') + "\ned25519 " + digits + "\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string why;
        EXPECT_FALSE(signed_file::Read(c.text, why));
        EXPECT_FALSE(why.empty());
        EXPECT_FALSE(signed_file::Verify(c.text, "x", s.publicKeyPem, why));
    }
    std::string why;
    // Written out, this name would give the lines "file a" and "version 9", a statement nobody
    // asked to sign, so a line break in a name is refused before signing.
    EXPECT_FALSE(signed_file::Sign({"a\nversion 9", std::nullopt}, "x", dir / "key.pem", why));
    EXPECT_FALSE(signed_file::Sign({"", std::nullopt}, "x", dir / "key.pem", why));
    // An empty version is not the same as none: nullopt leaves the line out, while "" would write
    // a line that Read refuses.
    EXPECT_FALSE(signed_file::Sign({"a", ""}, "x", dir / "key.pem", why));
    EXPECT_FALSE(signed_file::Sign({"a", std::nullopt}, "x", dir / "missing.pem", why));
    // Each call reports through the same string, so this is the reason of the last one, the
    // missing key file.
    EXPECT_EQ(why, "the key file cannot be read");
}
