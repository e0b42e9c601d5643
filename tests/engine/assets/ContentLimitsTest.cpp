// What the client reads is bounded: a bundle entry, a template or scene document and the keys of
// curves and clips beyond the documented limits are refused with one clear line, before they are
// read or built, and the packer refuses to pack them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/anim/AnimSystem.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/ContentLimits.h"
#include "engine/assets/Texture.h"
#include "engine/base/Log.h"
#include "engine/scene/SceneSource.h"
#include "support/BundleTestSupport.h"
#include "support/TempFolder.h"
#include "support/TestRuntime.h"
#include "tools/packer/BundlePacker.h"

using namespace engine;
using namespace engine::content_limits;

namespace {

// A bundle of that name with one asset "a" of that kind whose entry holds the bytes.
AssetBundle* OneAssetBundle(const std::string& name, const std::string& kind, const std::string& bytes) {
    return AssetBundle::OpenBytes(bundle_test::Zip(
        {{"index.json", R"({"format":"gcbundle","version":1,"name":")" + name +
                            R"(","assets":[{"name":"a","kind":")" + kind + R"(","entry":"a/0"}]})"},
         {"a/0", bytes}}));
}

// A curve document of that many keys, as text.
std::string CurveText(size_t keys) {
    std::string text = R"({"keys": [)";
    for (size_t i = 0; i < keys; ++i)
        text += (i ? ",[" : "[") + std::to_string(i) + ",0]";
    return text + "]}";
}
nlohmann::json Curve(size_t keys) {
    return nlohmann::json::parse(CurveText(keys));
}

// A valid template document padded with spaces to that many bytes.
std::string PaddedTemplate(uint64_t bytes) {
    std::string doc = R"({"format": 1, "root": {"name": "Big"}})";
    return doc + std::string(bytes - doc.size(), ' ');
}

// A PNG's signature and header alone, of that size: 33 bytes that tell a decoder how much to
// allocate, with no pixels behind them.
std::string PngHeader(uint32_t width, uint32_t height) {
    std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            png.push_back(char((v >> shift) & 0xff));
    png += std::string("\x08\x06\0\0\0", 5);  // 8-bit RGBA, no interlacing
    return png + std::string(4, '\0');        // the chunk's CRC, which the reader does not check
}

class ContentLimitsTest : public ::testing::Test {
  protected:
    void SetUp() override { RegisterAnimationAssetKinds(); }
    testing_support::TestRuntime rt;
    LogCapture log;
    bundle_test::Cleanup cleanup;
    TempFolder dir;
};

TEST_F(ContentLimitsTest, TheClientRefusesAnEntryOrADocumentBeyondItsLimitBeforeReadingIt) {
    // The entry's recorded size decides: 64 MiB and one byte of zeros, a few kilobytes packed.
    AssetBundle* big = OneAssetBundle("big.vbdl", "text", std::string(kMaxEntryBytes + 1, '\0'));
    ASSERT_TRUE(big);
    EXPECT_EQ(big->LoadAsset("a", AssetKind::Text), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Cannot load asset \"a\" of bundle \"big.vbdl\": its entry holds 67108865 "
                             "bytes, more than the 64 MiB a bundle entry may hold"));

    AssetBundle* largeTree = OneAssetBundle("tree.vbdl", "template", PaddedTemplate(kMaxObjectTreeBytes + 1));
    ASSERT_TRUE(largeTree);
    EXPECT_EQ(largeTree->LoadAsset("a", AssetKind::Template), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "its document holds 8388609 bytes, more than the 8 MiB a template or "
                             "scene may hold"));
    AssetBundle* atTheLimit = OneAssetBundle("limit.vbdl", "template", PaddedTemplate(kMaxObjectTreeBytes));
    ASSERT_TRUE(atTheLimit);
    EXPECT_NE(atTheLimit->LoadAsset("a", AssetKind::Template), nullptr) << "the limit itself is allowed";

    // A scene file of the package, refused by its size on the disk.
    dir.Write("scenes/Huge.json", PaddedTemplate(kMaxObjectTreeBytes + 1));
    FolderSceneSource scenes(dir / "scenes");
    EXPECT_FALSE(scenes.SceneDocument("Huge"));
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Huge.json cannot be read: it holds 8388609 bytes, more than the 8 MiB"));
}

// A texture is at most 2048 x 2048 pixels, as a model's image is, told from its header before it is
// decoded: a header claiming 16384 x 16384 (a gigabyte of pixels) is refused for its size, not
// handed to the decoder. The bundle's load names the bundle and the asset, the packer the file.
TEST_F(ContentLimitsTest, TexturesBeyondTheImageLimitAreRefusedFromTheirHeader) {
    struct Case {
        const char* what;
        std::string png;
        std::string why;  // empty: it loads
    };
    const std::string beyond = " pixels, more than the 2048 x 2048 a texture may be";
    const Case cases[] = {
        {"at the limit", Texture("t", kMaxImageSize, 1).EncodePng(), ""},
        {"a column more", Texture("t", kMaxImageSize + 1, 1).EncodePng(), "its image is 2049 x 1" + beyond},
        {"a row more", Texture("t", 1, kMaxImageSize + 1).EncodePng(), "its image is 1 x 2049" + beyond},
        {"a huge header and no pixels", PngHeader(16384, 16384), "its image is 16384 x 16384" + beyond},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string why;
        EXPECT_EQ(Texture::FromPng("t", c.png, &why) != nullptr, c.why.empty());
        EXPECT_EQ(why, c.why);

        const std::string bundle = "art" + std::to_string(n++) + ".vbdl";
        AssetBundle* b = OneAssetBundle(bundle, "texture", c.png);
        ASSERT_TRUE(b);
        EXPECT_EQ(b->LoadAsset("a", AssetKind::Texture) != nullptr, c.why.empty());
        if (!c.why.empty()) {
            EXPECT_TRUE(log.Contains(LogLevel::Error,
                                     "Cannot load asset \"a\" of bundle \"" + bundle + "\": " + c.why));
        }

        TempFolder src;
        src.Write("art.vbdl/Big.png", c.png);
        PackResult r = BundlePacker::Pack({src.Path(), dir / bundle});
        EXPECT_EQ(r.ok, c.why.empty()) << r.error;
        if (!c.why.empty()) {
            EXPECT_NE(r.error.find("Big.png: " + c.why), std::string::npos) << r.error;
        }
    }
}

TEST_F(ContentLimitsTest, CurvesAndClipsHoldAtMostTheirKeysAndCurves) {
    EXPECT_NO_THROW(ParseCurve(Curve(kMaxCurveKeys)));
    try {
        ParseCurve(Curve(kMaxCurveKeys + 1));
        ADD_FAILURE() << "a curve of too many keys was read";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "a curve holds at most 100000 keys (this one 100001)");
    }
    // The keys of all the curves of a clip count together.
    auto clip = [](size_t curves, size_t keysEach) {
        const std::string curve = R"({"property": "localPosition.x", "curve": )" + CurveText(keysEach) + "}";
        std::string text = R"({"curves": [)";
        for (size_t i = 0; i < curves; ++i)
            text += (i ? "," : "") + curve;
        return nlohmann::json::parse(text + "]}");
    };
    EXPECT_NO_THROW(ParseClip("c", clip(2, kMaxCurveKeys / 2)));
    try {
        ParseClip("c", clip(3, kMaxCurveKeys / 2));
        ADD_FAILURE() << "a clip of too many keys was read";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "a clip holds at most 100000 keys in all its curves (this one 150000)");
    }
    EXPECT_THROW(ParseClip("c", clip(kMaxClipCurves + 1, 1)), std::invalid_argument);

    // A clip asset beyond them is refused with its one line, naming the asset.
    AssetBundle* b = OneAssetBundle("clip.vbdl", "anim", clip(kMaxClipCurves + 1, 1).dump());
    ASSERT_TRUE(b);
    EXPECT_EQ(b->LoadAsset("a", AssetKind::AnimationClip), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Cannot load asset \"a\" of bundle \"clip.vbdl\": a clip holds at most "
                             "1000 curves (this one 1001)"));
}

TEST_F(ContentLimitsTest, ThePackerRefusesWhatTheClientWouldRefuse) {
    struct Case {
        const char* file;
        std::string bytes;
        const char* message;
    };
    const Case cases[] = {
        {"ui.vbdl/Huge.template.json", PaddedTemplate(kMaxObjectTreeBytes + 1),
         "Huge.template.json: 8388609 bytes, more than the 8 MiB a template or scene may hold"},
        {"ui.vbdl/Blob.bytes", "",
         "Blob.bytes: 67108865 bytes, more than the 64 MiB a bundle entry may hold"},
        {"ui.vbdl/Long.curve.json", CurveText(kMaxCurveKeys + 1),
         "Long.curve.json: a curve holds at most 100000 keys (this one 100001)"},
    };
    for (const Case& c : cases) {
        TempFolder src;
        src.Write(c.file, c.bytes);
        // The packer looks at the size before it reads: a file of holes is as good as one of bytes.
        if (c.bytes.empty()) std::filesystem::resize_file(src / c.file, kMaxEntryBytes + 1);
        PackResult r = BundlePacker::Pack({src.Path(), dir / "out"});
        EXPECT_FALSE(r.ok) << c.file;
        EXPECT_NE(r.error.find(c.message), std::string::npos) << r.error;
    }
}

}  // namespace
