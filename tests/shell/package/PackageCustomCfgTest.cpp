/*
 * Checks what the package configuration manager takes from its files and passes on to the client's
 * resource information. The temporary folder serves as the streaming assets, and the files are
 * read when GetInst builds the instance, so a test writes them and sets the fake client's switches
 * before it first calls Manager(). To read changed files it calls ResetInstance and then Manager()
 * again. Results are read from Info(), the manager's own members, the picture component and the
 * log.
 */
#include "engine/assets/Sprite.h"
#include "engine/assets/Texture.h"
#include "engine/base/DateTime.h"
#include "engine/ui/Image.h"
#include "engine/world/SceneObject.h"
#include "shell/AppConst.h"
#include "shell/files/StreamingAssets.h"
#include "shell/package/PackageCustomCfgMgr.h"
#include "support/BadInput.h"
#include "support/ShellFixture.h"
#include "support/TempFolder.h"

using PackageCustomSystem::PackageCustomCfgMgr;

namespace {

// The client configuration: enciphered files are "ENC:" + their text.
struct FakeClient : shell::ClientConfigPort {
    // Must be set before Manager() is called, since that is when the choice between plain and
    // enciphered files takes effect.
    bool enciphered = false;
    int changes = 0;
    bool CheckFileIsEncryptor() override { return enciphered; }
    std::optional<std::string> GetEncryptorExtraFileName() override { return std::string("extra.enc"); }
    std::optional<std::string> GetEncryptorPkgCustomCfgFileName() override { return std::string("pkg.enc"); }
    std::optional<std::string> DecryptorByBytes(std::string_view bytes) override {
        // Drops the four characters of the mark: "ENC:{}" gives "{}". Bytes without it give no
        // text, which stands for a failed decipherment.
        if (!bytes.starts_with("ENC:")) return std::nullopt;
        return std::string(bytes.substr(4));
    }
    void ResourceClientInfoChanged() override { ++changes; }
};

class PackageCustom : public ShellFixture {
  protected:
    void SetUp() override {
        ShellFixture::SetUp();
        // Has to point at the temporary folder before the first Manager() call, which looks for
        // its files there.
        engine::Application::Get().streamingAssetsPath = assets.Path();
        client = Install<shell::ClientConfigPort>(std::make_shared<FakeClient>());
        image = engine::SceneObject::Create("Picture")->Add<engine::Image>();
    }
    void TearDown() override {
        ShellFixture::TearDown();
        // The name is static and outlives the test. It is put back so that the next test looks for
        // PkgCustomCfg.json whatever this one left in it.
        ClientFramework::AppConst::PkgCustomCfgFileName = "PkgCustomCfg.json";
    }
    PackageCustomCfgMgr& Manager() { return PackageCustomCfgMgr::GetInst(); }
    // Reads the client's record rather than the manager's, so it shows what was really handed
    // over.
    const PackageClientInfo& Info() { return client->ResourceClientInfo(); }
    void Now(int y, int mo, int d, int h, int mi) {
        const int64_t ms =
            engine::DateTime(y, mo, d, h, mi, 0, 0, engine::DateTime::Kind::Utc).ToUnixMilliseconds();
        // The clock stands still at the given minute; ms is copied because the lambda outlives
        // this call.
        engine::SetWallClockForTesting([ms] { return ms; }, 0);
    }

    TempFolder assets;
    std::shared_ptr<FakeClient> client;
    engine::Image* image = nullptr;
};

}  // namespace

TEST_F(PackageCustom, ExtraOverridesThePackageFile) {
    // Both files give an address and an SDK id, under different member names, while tdappid stands
    // only here. It must survive when the extra file overrides the rest.
    assets.Write("PkgCustomCfg.json", R"({"urls": "http://pkg/", "sdkid": 4, "tdappid": "td", "splashType": 2,
        "splashCopyRight": "(c) {0}", "ageTipsContent": "tips.json", "loginBgImage": "bg.png"})");
    assets.Write("tips.json", R"({"info": "适龄提示"})");
    // The blanks around the address are trimmed, and the id is accepted as a text: "17" becomes 17
    // and replaces the package's 4.
    assets.Write("extra.json", R"({"FileServerUrl": "  https://cdn.example/res/  ", "SdkId": "17"})");
    PackageCustomCfgMgr& m = Manager();
    EXPECT_EQ(Info().FileServerUrl, "https://cdn.example/res/");
    EXPECT_EQ(Info().Sdkid, 17);
    EXPECT_EQ(Info().TalkingDataAppID, "td");
    EXPECT_EQ(Info().screen.splashType, 2);
    EXPECT_EQ(Info().screen.loginBgImage, "bg.png");
    EXPECT_EQ(m.SplashCopyRight(), "(c) {0}");
    // Comes by way of a second file: ageTipsContent names tips.json, whose "info" member is the
    // text.
    EXPECT_EQ(m.ageTipsInfo, "适龄提示");
    EXPECT_GE(client->changes, 2);
    EXPECT_TRUE(DebugLog::IsEnable());
    // Pins the text exactly, separators included: commas stand between the first five members
    // only. Unset texts print as empty brackets and unset numbers as 0.
    EXPECT_EQ(
        m.Config().ToString(),
        "SplashType[2],SplashCopyRight[(c) {0}],ReviewLoadingImg[],ResLogoImg[],LoginLogoImg[]"
        "isReadLocalServerJson[0]ReadLocalServerJsonLimitTime[]isShowPrivacy[0]privacyDesc[]isShowAgeTips[0]"
        "ageTipsTitle[]ageTipsIcon[]ageTipsContent[tips.json]switchAccountBtnType[0]loginHealthInfo[]"
        "loginRightInfo[]loginBgImage[bg.png]");
    EXPECT_TRUE(logs.Contains("Set ResourceClientInfo.FileServerUrl:[https://cdn.example/res/]"));
    EXPECT_TRUE(logs.Contains("Set SdkidFromSPath:Url[17]"));
}

TEST_F(PackageCustom, ExtraValuesThatDoNotFit) {
    assets.Write("PkgCustomCfg.json", R"({"urls": "", "sdkid": 9, "ageTipsContent": "missing.json"})");
    // The two values fail differently. The address without "http" is passed over and the package's
    // empty one stays, while "letters" still displaces the package's 9 and ends as 0.
    assets.Write("extra.json", R"({"FileServerUrl": "ftp-only", "SdkId": "letters"})");
    PackageCustomCfgMgr& m = Manager();
    EXPECT_EQ(Info().FileServerUrl, "");  // empty values are copied; the one without "http" ignored
    EXPECT_EQ(Info().Sdkid, 0);           // not a number
    EXPECT_EQ(m.ageTipsInfo, "");         // construction completes without the tips file
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "missing.json"));
}

TEST_F(PackageCustom, MissingAndBrokenFilesKeepTheDefaults) {
    // One member of the wrong type refuses the whole file. No extra.json is written either, so
    // both readers report an error.
    assets.Write("PkgCustomCfg.json", R"({"sdkid": "not a number"})");
    PackageCustomCfgMgr& m = Manager();
    EXPECT_TRUE(
        logs.Contains(engine::LogLevel::Error, "LoadConfig error,can't load PkgCustomCfgFileName form"));
    EXPECT_TRUE(
        logs.Contains(engine::LogLevel::Error, "ReadExtraJson error,can't load extra file form extra.json"));
    EXPECT_EQ(m.Config().sdkid, 0);
    EXPECT_FALSE(m.SetLoginBGImage(nullptr));  // no name
    // Readers nobody calls.
    assets.Write("SdkId.json", R"({"SdkId": 33})");
    // The instance already exists, so this shows that the reader opens its file when called and
    // writes straight to the client's record.
    PackageCustomCfgMgr::ReadSdkIdConfig();
    EXPECT_EQ(Info().Sdkid, 33);
    PackageCustomCfgMgr::ReadWebServerUrlConfig();
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error,
                              "ReadWebServerUrlConfig error,can't load FileServerUrlFileName"));
}

// A member nested 100,000 deep overflowed the stack when its text was made; both files are
// refused with the reason and the defaults kept.
TEST_F(PackageCustom, FilesNestedTooDeeplyAreRefused) {
    // sdkid stands before the deep member and is valid, yet it must not be taken over: the file is
    // refused as a whole, which the check for 0 at the end proves.
    assets.Write("PkgCustomCfg.json", R"({"sdkid": 4, "urls": )" + NestedArrays(100000) + "}");
    assets.Write("extra.json", R"({"FileServerUrl": )" + NestedArrays(100000) + "}");
    PackageCustomCfgMgr& m = Manager();
    EXPECT_TRUE(
        logs.Contains(engine::LogLevel::Error, "LoadConfig error,can't load PkgCustomCfgFileName form"));
    EXPECT_TRUE(
        logs.Contains(engine::LogLevel::Error, "ReadExtraJson error,can't load extra file form extra.json"));
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "the JSON nests deeper than 512 levels"));
    EXPECT_EQ(m.Config().sdkid, 0);
}

TEST_F(PackageCustom, EncipheredFilesAreReadUnderTheirStoredNamesAndNeverLogged) {
    client->enciphered = true;
    // The values carry a distinctive "secret-" so that the search through the log below can find
    // them anywhere.
    assets.Write("pkg.enc", R"(ENC:{"urls": "http://secret-server/", "tdappid": "secret-id"})");
    assets.Write("extra.enc", R"(ENC:{"SdkId": 5})");
    assets.Write("PkgCustomCfg.json", R"({"urls": "http://plain/"})");  // not read
    Manager();
    EXPECT_EQ(Info().FileServerUrl, "http://secret-server/");
    EXPECT_EQ(Info().Sdkid, 5);
    // The log may name the file and its path, only not the contents.
    EXPECT_TRUE(logs.Contains("加密后的PkgCustomCfg.json文件路径:" + assets.Path() + "/pkg.enc"));
    EXPECT_TRUE(logs.Contains("加载包体配置成功，路径：" + assets.Path() + "/pkg.enc"));
    // Goes through all entries at every level. With plain files the address is logged when it is
    // set, so this holds for enciphered ones only.
    for (const auto& e : logs.Entries()) {
        EXPECT_EQ(e.text.find("secret-id"), std::string::npos) << e.text;
        EXPECT_EQ(e.text.find("secret-server"), std::string::npos) << e.text;
    }
    // A file that does not decipher fails its reader only.
    PackageCustomCfgMgr::ResetInstance();
    // Lacks the "ENC:" mark, so the fake returns nothing and the reader reports the failure.
    assets.Write("pkg.enc", "garbage");
    Manager();
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "the file does not decipher"));
}

TEST_F(PackageCustom, LocalServerListSwitchBoundaries) {
    // With the clock at 9:30:00 a limit of exactly that time still counts and one second earlier
    // does not. Flag 2 stays off even with a later limit, and so does a limit that is empty or no
    // date.
    struct Case {
        int flag;
        const char* limit;
        bool expected;
    } cases[] = {
        {2, "2024-03-08 00:00:00", false},
        {1, "2024-03-07 09:30:00", true},
        {1, "2024-03-07 09:29:59", false},
        {1, "soon", false},
        {1, "", false},
    };
    Now(2024, 3, 7, 9, 30);
    for (const Case& c : cases) {
        // Without the reset the first case's configuration would answer for all the others,
        // because the file is read only when the instance is built.
        PackageCustomCfgMgr::ResetInstance();
        assets.Write("PkgCustomCfg.json", "{\"isReadLocalServerJson\": " + std::to_string(c.flag) +
                                              ", \"ReadLocalServerJsonLimitTime\": \"" + c.limit + "\"}");
        EXPECT_EQ(Manager().CheckIsReadLoadServerJson(), c.expected) << c.flag << " " << c.limit;
    }
}

TEST_F(PackageCustom, PicturesFromTheStreamingAssets) {
    // 4 x 2 pixels of 4 bytes each make the 32 bytes given. The unequal sides let the rectangle
    // check below tell width from height.
    engine::Texture picture("p", 4, 2, engine::TextureFormat::RGBA32, std::vector<uint8_t>(32, 200));
    assets.Write("logo.png", picture.EncodePng());
    assets.Write("broken.png", "not a picture");
    assets.Write("PkgCustomCfg.json", R"({"resLogoImg": "logo.png", "loginLogoImg": "broken.png",
        "reviewLoadingImg": "gone.png", "splashBackground": ["logo.png", "logo.png"], "ageTipsIcon": "logo.png"})");
    PackageCustomCfgMgr& m = Manager();
    EXPECT_TRUE(m.SetResLogoImage(image));
    ASSERT_NE(image->OverrideSprite(), nullptr);
    // The sprite covers the whole picture and turns about its centre.
    EXPECT_EQ(image->OverrideSprite()->GetRect(), engine::Rect(0, 0, 4, 2));
    EXPECT_EQ(image->OverrideSprite()->Pivot(), engine::Vector2(0.5f, 0.5f));
    EXPECT_TRUE(logs.Contains("加载包体图片成功，路径：" + assets.Path() + "/logo.png"));
    EXPECT_TRUE(m.SetLoginLogoImage(image));  // not an image: a 1 x 1 texture, unchecked
    EXPECT_EQ(image->OverrideSprite()->GetRect(), engine::Rect(0, 0, 1, 1));
    // A missing file gives false and an error in the log, unlike the unreadable one above, which
    // still counts as loaded.
    EXPECT_FALSE(m.SetReviewSetupLoadingImage(image));
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error,
                              "SetImageSprite  error,can't load LoadBundleTexture form gone.png"));
    EXPECT_FALSE(m.SetSplashBGImage(image));  // two backgrounds: the default stays
    // A component that is no image takes no picture.
    EXPECT_FALSE(m.SetResLogoImage(&image->Owner().GetTransform()));
    // The loader itself throws for a missing file; the manager's setters turn that case into false
    // and a log entry.
    EXPECT_THROW(StreamingTextureLoader::LoadTexture("gone.png"), engine::Error);
}
