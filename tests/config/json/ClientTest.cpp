/*
 * Checks what Client reports from its static values, the channel environment, the package splash
 * and the built-in client configuration. Most tests write a configuration through the fixture and
 * read it back through Client, which caches what it has read. Further tests cover package settings
 * pushed into the record that callers already hold, and the file key and IV, first for being
 * present and then for deciphering.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "config/ConfigServices.h"
#include "config/cipher/DESHelper.h"
#include "config/json/Client.h"
#include "config/tables/ConfigJson.h"
#include "shell/DebugLog.h"
#include "shell/Port.h"
#include "shell/ShellPorts.h"
#include "support/ConfigFixture.h"

using engine::LogLevel;

namespace {
class ClientTest : public ConfigFixture {};
}  // namespace

TEST_F(ClientTest, StoredAndChannelValues) {
    EXPECT_EQ(Client::Version, "1.0.0.1");
    EXPECT_EQ(Client::LoadingGroupID, 1);
    EXPECT_EQ(Client::groupSuffix, 0);

    EXPECT_EQ(Client::SDKChannel(), 0);
    // The channel is 360000 plus the SDK channel, so SDK channel 5 gives 360005.
    EXPECT_EQ(Client::Channel(), 360000);
    environment->sdkChannel = 5;
    Client::groupSuffix = 2;
    EXPECT_EQ(Client::Channel(), 360005);
    // The group suffix counts in hundreds and only for the goods id: 360000 + 2 * 100 + 5 =
    // 360205. Channel above ignores it.
    EXPECT_EQ(Client::ChannelToGetGoodsId(), 360205);

    // No splash file and a splash with empty text both read as an empty string.
    EXPECT_EQ(Client::LogoText(), "");
    WritePackageSplash(builtin.Path(), "");
    EXPECT_EQ(Client::LogoText(), "");
    WritePackageSplash(builtin.Path(), "©");
    EXPECT_EQ(Client::LogoText(), "©");
}

TEST_F(ClientTest, ReadsTheBuiltInConfiguration) {
    WriteClientConfig(R"({"FileServerUrl":"A","TalkingDataAppID":"B","Sdkid":7,"splashType":2,
                          "encryptFileListName":"f1","encrypServerJsonName":"s1"})");
    Client::SetClientVersion("1.2.3");
    DebugLog::Reset();
    DebugLog::SetEnableState(true, false);  // the init line goes through the logging front end
    EXPECT_EQ(Client::Tostring(), "ver[1.2.3],url[A],tdappid[B],sdkid[7],LoadingGroupID[1]");
    EXPECT_EQ(Client::LogoType(), 2);
    // Tostring and LogoType both read the configuration, yet only one line is logged, because the
    // second read uses the cached record.
    EXPECT_EQ(log.Count(LogLevel::Info), 1u);
    EXPECT_TRUE(log.Contains("[ResClientConfig]_resClientConfig init"));
    EXPECT_NE(DebugLog::OutStr().find("[ResClientConfig]_resClientConfig init"), std::string::npos);
    DebugLog::Reset();

    // The second cache loads the resource again, without a log line.
    log.Clear();
    EXPECT_EQ(Client::GetEncryptorFileListName(), "f1");
    EXPECT_EQ(Client::GetServerJsonName(), "s1");
    // A text field missing from the configuration is nullopt, not an empty string.
    EXPECT_EQ(Client::GetABDESFileName(), std::nullopt);
    EXPECT_TRUE(log.Entries().empty());

    // Without the resource nothing is found, and that is logged.
    std::filesystem::remove(builtin / engine::BuiltInResources::kFileName);
    // The resource store and Client's caches may still hold the removed file's contents, so both
    // are dropped before reading again.
    engine::BuiltInResources::Reset();
    Client::ClearCache();
    EXPECT_EQ(Client::FileServerUrl(), std::nullopt);
    // A number has no absent form here and falls back to 0, while the address above is nullopt.
    EXPECT_EQ(Client::sdkid(), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[ResClientConfig]built-in resource not found: ClientConfig"));
}

// The record keeps every field of the built-in resource, and the package settings replace the
// splash, privacy, age-rating and login-screen fields through the configuration service.
TEST_F(ClientTest, TheRecordCarriesTheBuildAndPackageFields) {
    WriteClientConfig(R"({"ConfigVariantName":"main","BuildClientVersion":"1.0.7","IncludeAssetBundle":true,
                          "isShowPrivacy":1,"privacyDesc":"p","ageTipsPos":[10,20],"loginBgImage":"a.png"})");
    // This record is held to the end of the test. The later checks read it without fetching it
    // again, so the package settings have to arrive in this same object.
    auto config = Client::ResourceClientInfo();
    ASSERT_TRUE(config);
    EXPECT_EQ(config->ConfigVariantName, "main");
    EXPECT_EQ(config->BuildClientVersion, "1.0.7");
    EXPECT_TRUE(config->IncludeAssetBundle);
    EXPECT_EQ(config->isShowPrivacy, 1);
    EXPECT_EQ(config->ageTipsPos, (std::vector<int32_t>{10, 20}));
    EXPECT_EQ(config->loginBgImage, "a.png");

    InstallConfigServices();
    auto& port = shell::Port<shell::ClientConfigPort>::Get();
    // The reference edits the port's own settings. ResourceClientInfoChanged is then called to
    // carry them into the record.
    PackageScreenSettings& screen = port.ResourceClientInfo().screen;
    screen.splashType = 3;
    screen.privacyDesc = "from the package";
    screen.ageTipsPos = std::vector<int32_t>{1};
    screen.switchAccountBtnType = 2;
    screen.loginBgImage = "pkg.png";
    port.ResourceClientInfoChanged();
    EXPECT_EQ(config->splashType, 3);
    EXPECT_EQ(config->privacyDesc, "from the package");
    EXPECT_EQ(config->ageTipsPos, (std::vector<int32_t>{1}));
    EXPECT_EQ(config->switchAccountBtnType, 2);
    EXPECT_EQ(config->loginBgImage, "pkg.png");
    EXPECT_EQ(config->BuildClientVersion, "1.0.7");  // not a package setting
    // The port outlives the test, so it is emptied here to keep later tests from finding this
    // service.
    shell::Port<shell::ClientConfigPort>::Set(nullptr);
}

TEST_F(ClientTest, EncipheredFileChecks) {
    // Files count as enciphered when both the file key and the IV are non-empty, whatever DESKey
    // holds. Bundle names need DESKey as well, so "d" with an empty key or IV is false for both.
    // An empty DESKey and an absent one give the same answer.
    const struct {
        const char* desKey;
        const char* key;
        const char* iv;
        bool files;
        bool bundleNames;
    } cases[] = {
        {"d", "k", "v", true, true},  {"", "k", "v", true, false},      {"d", "", "v", false, false},
        {"d", "k", "", false, false}, {nullptr, "k", "v", true, false},
    };
    for (const auto& c : cases) {
        ConfigJson config = {{"FileDESEncryptorKey", c.key}, {"FileDESEncryptorIV", c.iv}};
        // A null pointer in the table means the key is left out of the document altogether.
        if (c.desKey) config["DESKey"] = c.desKey;
        WriteClientConfig(config.dump());
        EXPECT_EQ(Client::CheckFileIsEncryptor(), c.files) << config.dump();
        EXPECT_EQ(Client::CheckABDESFlieIsEncrypt(), c.bundleNames) << config.dump();
    }
}

TEST_F(ClientTest, DeciphersBuiltInFilesWithTheFileKey) {
    const std::string key = "ASNFZ4mrze/+3LqYdlQyEImrze8BI0Vn";
    const std::string iv = "ESIzRFVmd4g=";
    // Client takes the key and IV from the configuration, so they have to be the pair given to
    // DESHelper below for the round trip to work.
    WriteClientConfig(ConfigJson{{"FileDESEncryptorKey", key}, {"FileDESEncryptorIV", iv}}.dump());
    const std::string plain = R"({"FileServerUrl":"http://files"})";
    std::optional<std::string> cipher = DESHelper::Encryptor(plain, key, iv);
    ASSERT_TRUE(cipher);
    EXPECT_EQ(Client::DecryptorByBytes(*cipher), plain);
    // The string form accepts a line break after the cipher text.
    EXPECT_EQ(Client::DecryptorByString(*cipher + "\n"), plain);
    // Text that cannot be deciphered gives nullopt and a logged error, not an exception.
    EXPECT_EQ(Client::DecryptorByString("not base64!"), std::nullopt);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[DESHelper]"));
}
