#include "BundleFixture.h"

#include "config/json/Client.h"
#include "tools/packer/BundlePacker.h"

namespace {

class BundleReadPathTest : public BundleFixture {
  protected:
    std::string Obscured(const std::string& name, int32_t key) {
        std::string bytes = Bundle(name);
        XorFileStream::XorBytes(bytes, key);
        return bytes;
    }
    bool Opens(AssetBundleModule& m, const std::string& name) {
        bool ok = false;
        m.LoadAssetBundle(name, "h", ABReleaseType::RELEASE_BY_HOLDERS,
                          [&](LoadedAB* r) { ok = r != nullptr; });
        Settle();
        return ok;
    }
};

// Built-in bundles are read under their mapped file names and through the XOR pass; downloaded
// ones under their own names and plain, whatever the configuration says.
TEST_F(BundleReadPathTest, BuiltInThroughTheNameMapAndXorDownloadedPlain) {
    WriteClientConfig(R"({"XORKey": 346, "DESKey": "k"})");  // low 8 bits 0x5a
    dir.Write("pkg/assets/Android/f1", Obscured("ui/built.vbdl", 0x5a));
    dir.Write("data/assets/Android/ui/cached.vbdl", Bundle("ui/cached.vbdl"));
    dir.Write("pkg/assets/Android/ABDESNameDict.json",
              R"({"ui/built.vbdl": "f1", "ui/cached.vbdl": "nothere"})");
    Bundle("ui/unmapped.vbdl");
    AssetBundleModule& m = Start();
    EXPECT_TRUE(Opens(m, "ui/built.vbdl"));
    EXPECT_TRUE(Opens(m, "ui/cached.vbdl"));
    EXPECT_FALSE(Opens(m, "ui/unmapped.vbdl"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "the key was not present in the bundle name map: ui/unmapped.vbdl"));
}

// Without DESKey names are not mapped; a key whose low 8 bits are 0 leaves the bytes as they are.
TEST_F(BundleReadPathTest, AKeyOf256ReadsPlainBytesThroughMemory) {
    WriteClientConfig(R"({"XORKey": 256})");
    dir.Write("pkg/assets/Android/p.vbdl", Bundle("p.vbdl"));
    AssetBundleModule& m = Start();
    EXPECT_TRUE(Opens(m, "p.vbdl"));
    std::string error;
    auto* bundle =
        LoadedBundleInfo::OpenBundle(BundleServices::Get().SPath_Url() + "Android/", "p.vbdl", &error);
    EXPECT_EQ(bundle, nullptr);  // open already under that name: refused by the engine
    EXPECT_EQ(*LoadedBundleInfo::MapBundleFileName("x/y.vbdl"), "x/y.vbdl");
}

// An empty map is read again at the next mapped open.
TEST_F(BundleReadPathTest, AnEmptyNameMapIsReadAgain) {
    WriteClientConfig(R"({"DESKey": "k"})");
    dir.Write("pkg/assets/Android/ABDESNameDict.json", "{}");
    EXPECT_FALSE(LoadedBundleInfo::MapBundleFileName("a.vbdl"));
    dir.Write("pkg/assets/Android/ABDESNameDict.json", R"({"a.vbdl": "0001"})");
    EXPECT_EQ(LoadedBundleInfo::MapBundleFileName("a.vbdl").value_or(""), "0001");
    dir.Write("pkg/assets/Android/ABDESNameDict.json", R"({"a.vbdl": "0002"})");
    EXPECT_EQ(LoadedBundleInfo::MapBundleFileName("a.vbdl").value_or(""), "0001");  // kept once read

    for (const char* text : {R"({"a.vbdl": 1})", "[]", "{nope", ""})
        EXPECT_FALSE(LoadedBundleInfo::ParseNameMap(text)) << text;
    EXPECT_EQ(LoadedBundleInfo::ParseNameMap(R"({"a": "b"})")->at("a"), "b");
}

TEST_F(BundleReadPathTest, XorStreamReadsAndRestores) {
    std::string plain = "0123456789abcdef";
    std::string obscured = plain;
    XorFileStream::XorBytes(obscured, 0x1ff);
    EXPECT_NE(obscured, plain);
    std::string again = obscured;
    XorFileStream::XorBytes(again, 0x1ff);
    EXPECT_EQ(again, plain);
    std::string empty;
    XorFileStream::XorBytes(empty, 7);
    EXPECT_TRUE(empty.empty());

    std::string path = dir.Write("x.bin", obscured);
    XorFileStream stream(path, 0xff);
    EXPECT_FALSE(stream.CanWrite());
    char buffer[32] = {};
    EXPECT_EQ(stream.Read(buffer, 2, 10), 10u);
    EXPECT_EQ(std::string(buffer + 2, 10), plain.substr(0, 10));
    EXPECT_EQ(buffer[0], 0);
    EXPECT_EQ(stream.Read(buffer, 0, 32), 6u);  // near the end: fewer bytes, only those restored
    EXPECT_EQ(std::string(buffer, 6), plain.substr(10));
    EXPECT_EQ(buffer[6], plain[4]);  // beyond what was read: left as the first read put it

    EXPECT_FALSE(StreamingAssetsLoader::ReadBuffer(dir / "none.bin"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[StreamingAssetsLoader] WebRequest加载文件失败："));
}

}  // namespace

namespace {

// The packer's obscured and mapped package is what the module reads.
TEST_F(BundleReadPathTest, ThePackersObscuredMappedPackageOpens) {
    TempFolder src;
    src.Write("ui/a.vbdl/x.txt", "x");
    src.Write("ui/b.vbdl/y.txt", "y");
    src.Write("ui/b.vbdl/bundle.json", R"({"dependencies": ["ui/a.vbdl"]})");
    engine::PackOptions options{src.Path(), dir / "out"};
    options.xorKey = 77;
    options.mapNames = true;
    ASSERT_TRUE(engine::BundlePacker::Pack(options).ok);
    engine::Application::Get().streamingAssetsPath = dir / "out/package/assets";
    WriteClientConfig(R"({"XORKey": 77, "DESKey": "k"})");
    auto* manifestBundle =
        LoadedBundleInfo::OpenBundle(BundleServices::Get().SPath_Url() + "Android/", "Android");
    ASSERT_NE(manifestBundle, nullptr);
    services->manifest =
        manifestBundle->LoadAsset<engine::BundleManifest>(engine::BundleManifest::kAssetName);
    AssetBundleModule* m = AssetBundleModule::Initialize();
    std::shared_ptr<engine::Asset> got;
    m->LoadBundleAsset(
        "ui/b.vbdl", "y.txt", ABReleaseType::RELEASE_BY_HOLDERS,
        [&](std::shared_ptr<engine::Asset> a) { got = a; }, "", std::nullopt, true);
    Settle();
    ASSERT_NE(got, nullptr);
    EXPECT_NE(m->FindLoaded("ui/a.vbdl"), nullptr);
}

}  // namespace
