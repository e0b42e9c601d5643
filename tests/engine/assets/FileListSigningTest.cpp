// The packer's signature of the file list: made with the key file it is given, verifiable with the
// public key it puts into the package, and a key file that cannot sign refuses the whole pack.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/io/Ed25519.h"
#include "support/SigningKey.h"
#include "support/TempFolder.h"
#include "tools/packer/BundlePacker.h"

using engine::BundlePacker;
using engine::PackOptions;

namespace {

PackOptions Options(const TempFolder& dir, const std::string& key) {
    dir.Write("content/a.bndl/data.bytes", "payload");
    PackOptions options;
    options.source = dir / "content";
    options.output = dir / "out";
    options.signingKey = key;
    return options;
}

}  // namespace

TEST(FileListSigning, TheSignatureVerifiesWithThePackagesKeyAndNothingElse) {
    TempFolder dir;
    ASSERT_TRUE(testing_support::WritePrivateKey(dir / "signing.pem"));
    ASSERT_TRUE(BundlePacker::Pack(Options(dir, dir / "signing.pem")).ok);
    const std::string list = TempFolder::Read(dir / "out/server/Android/FileList.json");
    const std::string signature = TempFolder::Read(dir / "out/server/Android/FileList.json.sig");
    const std::string key = TempFolder::Read(dir / "out/package/assets/Android/FileListKey.pem");
    EXPECT_EQ(signature.size(), engine::ed25519::kSignatureSize);
    std::string why;
    EXPECT_TRUE(engine::ed25519::Verify(list, signature, key, why)) << why;
    EXPECT_EQ(key.find("PRIVATE"), std::string::npos) << "only the public half ships";

    EXPECT_FALSE(engine::ed25519::Verify(list + " ", signature, key, why));
    std::string other = signature;
    other[0] ^= 1;
    EXPECT_FALSE(engine::ed25519::Verify(list, other, key, why));
    EXPECT_FALSE(engine::ed25519::Verify(list, signature.substr(1), key, why));
    EXPECT_FALSE(engine::ed25519::Verify(list, signature, "not a key", why));

    // Unsigned again: neither file stays from the signed pack.
    ASSERT_TRUE(BundlePacker::Pack(Options(dir, "")).ok);
    EXPECT_FALSE(std::filesystem::exists(dir / "out/server/Android/FileList.json.sig"));
    EXPECT_FALSE(std::filesystem::exists(dir / "out/package/assets/Android/FileListKey.pem"));
}

TEST(FileListSigning, AKeyFileThatCannotSignRefusesThePackAndWritesNothing) {
    TempFolder dir;
    dir.Write("garbage.pem", "-----BEGIN PRIVATE KEY-----\nAAAA\n-----END PRIVATE KEY-----\n");
    ASSERT_TRUE(testing_support::WritePrivateKey(dir / "ec.pem", "EC"));
    const struct {
        const char* file;
        const char* why;
    } cases[] = {
        {"missing.pem", "the key file cannot be read"},
        {"garbage.pem", "no private key in PEM form"},
        {"ec.pem", "the key is not an Ed25519 key"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const engine::PackResult r = BundlePacker::Pack(Options(dir, dir / c.file));
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.error.find(dir / c.file), std::string::npos) << r.error;
        EXPECT_NE(r.error.find(c.why), std::string::npos) << r.error;
        EXPECT_FALSE(std::filesystem::exists(dir / "out/server")) << "nothing is written";
    }
}
