#include "support/ScriptFixture.h"
#include "config/json/Client.h"
#include "config/tables/ConfigSource.h"
#include "config/json/DebugConfig.h"
#include "config/localisation/LanguageMgr.h"
#include "config/localisation/LanguageService.h"
#include "config/json/WebConfig.h"

namespace {

// A bound state with string tables in a folder as the configuration source; the class-wide
// settings the scripts change are put back afterwards.
class ConfigScriptApiTest : public ScriptFixture {
  protected:
    void SetUp() override {
        ScriptFixture::SetUp();
        SetConfigSource(std::make_shared<FolderConfigSource>(configs.Path()));
        configs.Write("string/StringConfig_Interface.json",
                      R"([["id","string"],[1,"开始游戏"],[2,"{0}/{1}"]])");
        WriteMain("function Main() end");
        manager->InitStart();
    }
    void TearDown() override {
        ScriptFixture::TearDown();
        Client::Zone = 0;
        DebugConfig::jsonFile.reset();
        WebConfig::jsonFile.reset();
        DebugConfig::ClearInstance();
        WebConfig::ClearInstance();
        LanguageService::Clear();
        SetConfigSource(nullptr);
    }
    // The text of what a script function body returns.
    std::string Run(const std::string& body) { return Eval("(function() " + body + " end)()"); }

    TempFolder configs;
};

struct Case {
    const char* body;
    const char* expected;
};

}  // namespace

TEST_F(ConfigScriptApiTest, SurfaceAnswersAsRegistered) {
    const Case cases[] = {
        // Enumeration values are numbers in declaration order; IntToEnum gives the value back.
        {"return TextType.IntToEnum(4) == TextType.DIALOGUE", "true"},
        {"return TextType.DIALOGUE", "4"},
        {"return TextType.REVIEW", "15"},
        {"return pcall(function() TextType.HINT = 9 end)", "false"},
        // Client: derived values only read, stored values read and write.
        {"return pcall(function() Client.Channel = 5 end)", "false"},
        {"return Client.Channel", "360000"},
        {"Client.Zone = 7 return Client.Zone", "7"},
        {"Client.LoginUrls = {'a', 'b'} local u = Client.LoginUrls return #u .. u[2]", "2b"},
        {"Client.LoginUrls = nil return Client.LoginUrls", "nil"},
        // DESHelper: one or three strings, a wrong form names the member.
        {"return select(2, pcall(DESHelper.Encryptor, 'a', 'b'))",
         "invalid arguments to method: DESHelper.Encryptor"},
        {"return select(2, pcall(DESHelper.Decryptor, 1, 2, 3))",
         "invalid arguments to method: DESHelper.Decryptor"},
        {"return DESHelper.Decryptor(DESHelper.Encryptor('你好，世界'))", "你好，世界"},
        {"local k, iv = DESHelper.GetEncryptorKey(), DESHelper.GetEncryptorIV()\n"
         "return DESHelper.Decryptor(DESHelper.Encryptor('中文字符串', k, iv), k, iv)",
         "中文字符串"},
        {"return DESHelper.Decryptor('not base64!')", "nil"},
        {"return #DESHelper.GetRandomBase64StringContent(false) .. "
         "#DESHelper.GetRandomBase64StringContent(true, 8)",
         "48"},
        {"return tostring(DESHelper.New())", "DESHelper"},
        // LanguageMgr: no New, a read-only Instance.
        {"return LanguageMgr.New", "nil"},
        {"return pcall(function() LanguageMgr.Instance = 1 end)", "false"},
        {"return tostring(LanguageMgr.Instance)", "LanguageMgr"},
        {"return LanguageMgr.Instance:FindVariant('English')", "en"},
        {"return LanguageMgr.Instance:_IsSupport(0, nil)", "-1"},
        {"return select(2, pcall(LanguageMgr.Instance.FindVariant, nil, 'English'))",
         "attempt to index FindVariant on a nil value"},
        // The nested records offer New through their module path.
        {"local c = LanguageMgr.Config.New() c.Display = 'English' c.Variant = 'en'\n"
         "return tostring(c) .. c.Display .. c.VariantName",
         "LanguageMgr.ConfigEnglishen"},
        {"local c = LanguageMgr.Config.New() return pcall(function() c.VariantName = 'x' end)", "false"},
        {"local g = ServerListConfig.ServerList.Game.New() g.id = 3 g.urls = {'u1', 'u2'} g.name = 'S'\n"
         "return tostring(g) .. g.id .. g.urls[2] .. g.name .. tostring(g.logins)",
         "ServerListConfig.ServerList.Game3u2Snil"},
        // The configuration singletons and their base.
        {"return pcall(function() ServerListConfig.Instance = 1 end)", "false"},
        {"return #ServerListConfig.Instance:GetServerList()", "0"},
        {"return ServerListConfig.Instance:GetServerConfig(1)", "nil"},
        {"return DebugConfig.Instance.pay_debug_flag_value", "1"},
        {"return pcall(function() DebugConfig.Instance = 1 end)", "false"},
        {"return WebConfig.Instance.config_type", "main"},
        {"return tostring(JsonConfigBase.New())", "JsonConfigBase"},
        // LanguageService reads its tables through the configuration source.
        {"return LanguageService.Instance:GetFromFile(TextType.INTERFACE, 1)", "开始游戏"},
        {"return LanguageService.Instance:GetFromFile(TextType.INTERFACE, 1, 'ignored')", "开始游戏"},
        {"return LanguageService.Instance:GetFromFile(TextType.INTERFACE, 99)", "ERROR_TEXT"},
        {"return LanguageService.Instance:GetFromFileWithParam(TextType.INTERFACE, 2, 3, 'x')", "3/x"},
        {"return pcall(function() LanguageService.Default = 'x' end)", "false"},
        {"return LanguageService.Languages[1]", "Chinese"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Run(c.body), c.expected) << c.body;
    EXPECT_EQ(Client::Zone, 7);
    EXPECT_EQ(Client::Channel(), 360000);
}

TEST_F(ConfigScriptApiTest, JsonFileIsOneClassWideSlotPerClass) {
    EXPECT_EQ(Run("DebugConfig.jsonFile = 'debug.json' return DebugConfig.New().jsonFile"), "debug.json");
    EXPECT_EQ(DebugConfig::jsonFile, "debug.json");
    EXPECT_EQ(Run("return WebConfig.jsonFile"), "nil");
    EXPECT_EQ(Run("WebConfig.jsonFile = 'web.json' return WebConfig.Instance.jsonFile"), "web.json");
    EXPECT_EQ(WebConfig::jsonFile, "web.json");
    EXPECT_EQ(DebugConfig::jsonFile, "debug.json");
}

TEST_F(ConfigScriptApiTest, ScriptChangesReachTheNativeObjects) {
    // Language entries are shared with the manager, and a list handed back is searched as given.
    EXPECT_EQ(Run("local m = LanguageMgr.Instance m:SetSupport({'Chinese', 'English'})\n"
                  "local list = m.SupportList list[2].Display = 'Changed'\n"
                  "return m:_IsSupport(3, {list[2]}) .. m:_IsSupport(3, list)"),
              "01");
    const auto& support = LanguageMgr::Instance().SupportList();
    ASSERT_TRUE(support && support->size() == 2);
    EXPECT_EQ(support->at(1)->Display, "Changed");
    support->at(1)->Display = "English";
    manager->DoString("LanguageService.Instance:Clear()");
    EXPECT_EQ(Run("return LanguageService.Instance:GetFromFile(TextType.INTERFACE, 1)"), "开始游戏");
    manager->DoString("WebConfig.Instance.languages = {'Chinese', 'English'}");
    ASSERT_TRUE(WebConfig::Instance()->languages.has_value());
    EXPECT_EQ(WebConfig::Instance()->languages->size(), 2u);
    manager->DoString("DebugConfig.Instance.gm_view_flag = true");
    EXPECT_TRUE(DebugConfig::Instance()->gm_view_flag);
}
