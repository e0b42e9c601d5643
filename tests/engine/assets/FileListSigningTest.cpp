// The packer's signatures of the file list and the launcher files: made with the key file it is
// given, verifiable with the public key it puts into the package, naming each file (and, for the
// list, the content's client version); a key file that cannot sign, or content whose version
// cannot be named, refuses the whole pack.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/io/SignedFile.h"
#include "support/SigningKey.h"
#include "support/TempFolder.h"
#include "tools/packer/BundlePacker.h"

using engine::BundlePacker;
using engine::PackOptions;

namespace {

PackOptions Options(const TempFolder& dir, const std::string& key) {
    dir.Write("content/a.bndl/data.bytes", "payload");
    dir.Write("content/lua/lua_config_client.bndl/client.json.bytes", R"([["id","version"],[1,"1.0.3"]])");
    dir.Write("content/Launcher/package.json", "[]");
    dir.Write("content/Launcher/g1/notice.json", "[]");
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
    std::string why;
    EXPECT_EQ(engine::signed_file::Verify(signature, list, key, why),
              (engine::signed_file::Statement{"Android/FileList.json", "1.0.3"}))
        << why;
    EXPECT_EQ(key.find("PRIVATE"), std::string::npos) << "only the public half ships";
    EXPECT_FALSE(engine::signed_file::Verify(signature, list + " ", key, why));
    EXPECT_FALSE(engine::signed_file::Verify(signature, list, "not a key", why));
    EXPECT_FALSE(std::filesystem::exists(dir / "out/package/assets/Android/FileList.json.sig"))
        << "the package has its list in its own files";

    // Every launcher file, by its path below the server folder; the package's archive needs none.
    for (const char* file : {"package.json", "g1/notice.json"}) {
        SCOPED_TRACE(file);
        const std::string path = dir / (std::string("out/server/launcher/") + file);
        EXPECT_EQ(
            engine::signed_file::Verify(TempFolder::Read(path + ".sig"), TempFolder::Read(path), key, why),
            (engine::signed_file::Statement{std::string("launcher/") + file, std::nullopt}))
            << why;
    }

    // A launcher file changed after packing is signed again with the same key, and nothing else is
    // written; a key that cannot sign changes nothing.
    dir.Write("out/server/launcher/g1/notice.json", R"([{"type":1}])");
    const std::string before = TempFolder::Read(dir / "out/server/launcher/package.json.sig");
    EXPECT_FALSE(BundlePacker::SignLauncherFiles(dir / "out", dir / "missing.pem").ok);
    EXPECT_FALSE(engine::signed_file::Verify(TempFolder::Read(dir / "out/server/launcher/g1/notice.json.sig"),
                                             R"([{"type":1}])", key, why));
    const engine::PackResult resigned = BundlePacker::SignLauncherFiles(dir / "out", dir / "signing.pem");
    ASSERT_TRUE(resigned.ok) << resigned.error;
    EXPECT_EQ(resigned.notes.size(), 2u);
    EXPECT_TRUE(engine::signed_file::Verify(TempFolder::Read(dir / "out/server/launcher/g1/notice.json.sig"),
                                            R"([{"type":1}])", key, why))
        << why;
    EXPECT_EQ(TempFolder::Read(dir / "out/server/launcher/package.json.sig"), before)
        << "Ed25519 is deterministic";
    EXPECT_EQ(TempFolder::Read(dir / "out/server/Android/FileList.json.sig"), signature);

    // Unsigned again: nothing stays from the signed pack.
    ASSERT_TRUE(BundlePacker::Pack(Options(dir, "")).ok);
    EXPECT_FALSE(std::filesystem::exists(dir / "out/server/Android/FileList.json.sig"));
    EXPECT_FALSE(std::filesystem::exists(dir / "out/server/launcher/package.json.sig"));
    EXPECT_FALSE(std::filesystem::exists(dir / "out/package/assets/Android/FileListKey.pem"));
}

// The list's signature names the client version it belongs to, so content must name one that the
// client can compare; a launcher file named like a signature would be replaced by one.
TEST(FileListSigning, ContentWhoseSignatureCannotSayWhatItSignsIsRefused) {
    TempFolder dir;
    ASSERT_TRUE(testing_support::WritePrivateKey(dir / "signing.pem"));
    const struct {
        const char* name;
        const char* versionTable;  // none: no client-version bundle
        const char* launcherFile;
        const char* error;
    } cases[] = {
        {"no client-version bundle", nullptr, nullptr,
         "lua/lua_config_client.bndl/client.json.bytes: the file list cannot be signed without the content's "
         "client version (the content names none)"},
        {"no version column", R"([["id","name"],[1,"x"]])", nullptr, "(the content names none)"},
        {"no version", R"([["id","version"],[1,"latest"]])", nullptr,
         "(\"latest\" is no dotted version of whole numbers)"},
        {"a launcher file named like a signature", R"([["id","version"],[1,"1.0"]])", "package.json.sig",
         "server/launcher/package.json.sig: a launcher file may not end in .sig when the pack is signed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dir / "content");
        std::filesystem::remove_all(dir / "out");
        dir.Write("content/a.bndl/data.bytes", "payload");
        if (c.versionTable) dir.Write("content/lua/lua_config_client.bndl/client.json.bytes", c.versionTable);
        if (c.launcherFile) dir.Write(std::string("content/Launcher/") + c.launcherFile, "x");
        PackOptions options;
        options.source = dir / "content";
        options.output = dir / "out";
        options.signingKey = dir / "signing.pem";
        const engine::PackResult r = BundlePacker::Pack(options);
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
        EXPECT_FALSE(std::filesystem::exists(dir / "out/server")) << "nothing is written";
        options.signingKey.clear();
        EXPECT_TRUE(BundlePacker::Pack(options).ok) << "unsigned, the same content packs";
    }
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
