/*
 * Drives the configuration library through its Lua names and compares what scripts see with the
 * native state behind it. Each test hands short function bodies to Run, which evaluates them in
 * the fixture's bound state and returns the result as text; many are kept in tables of body and
 * expected text. Native getters then confirm that script writes arrived. Much of the state is
 * class-wide or held in singletons, so bodies within a test see what earlier ones changed, and
 * TearDown puts the settings back for the next test.
 */
#include <nlohmann/json.hpp>

#include "config/cipher/DESHelper.h"
#include "config/json/Client.h"
#include "config/json/DebugConfig.h"
#include "config/json/ServerListConfig.h"
#include "config/json/WebConfig.h"
#include "config/localisation/LanguageMgr.h"
#include "config/localisation/LanguageService.h"
#include "config/tables/ConfigSource.h"
#include "engine/app/Application.h"
#include "engine/assets/BuiltInResources.h"
#include "engine/assets/BundleWriter.h"
#include "support/ScriptFixture.h"

namespace {

// A bound state with string tables in a folder as the configuration source; the class-wide
// settings the scripts change are put back afterwards.
class ConfigScriptApiTest : public ScriptFixture {
  protected:
    void SetUp() override {
        ScriptFixture::SetUp();
        // The source is set before the scripts start, so a table read at any point finds this
        // folder.
        SetConfigSource(std::make_shared<FolderConfigSource>(configs.Path()));
        // The first row names the columns and the later rows hold the data. Text 1 is plain; text
        // 2 has two placeholders for the test with parameters.
        configs.Write("string/StringConfig_Interface.json",
                      R"([["id","string"],[1,"开始游戏"],[2,"{0}/{1}"]])");
        // An empty Main lets the start-up run without changing any setting.
        WriteMain("function Main() end");
        manager->InitStart();
    }
    // These values belong to classes and singletons and outlive the fixture, so whatever stays
    // here would reach the next test. The configuration source is taken out before the configs
    // member, and with it the folder it reads, is destroyed.
    void TearDown() override {
        ScriptFixture::TearDown();
        Client::Zone = 0;
        Client::LoginUrls.reset();
        Client::GameUrls.reset();
        ServerListConfig::Instance().serverList = {};
        ServerListConfig::Instance().IsOriginLoginMode = false;
        DebugConfig::jsonFile.reset();
        WebConfig::jsonFile.reset();
        DebugConfig::ClearInstance();
        WebConfig::ClearInstance();
        LanguageService::Clear();
        SetConfigSource(nullptr);
    }
    // The text of what a script function body returns.
    std::string Run(const std::string& body) { return Eval("(function() " + body + " end)()"); }
    // Parses the text straight into the singleton, without a file or a download, and returns
    // whether that worked; the tests assert on it before they use the zones.
    bool LoadServerList(const std::string& json) {
        return ServerListConfig::Instance().Parse(JsonConfigBase::Kind::ValueMap, json);
    }

    TempFolder configs;
};

// The body is the inside of a Lua function and needs its own return. The result is compared as
// text, so the number 4 is "4" and nil is "nil".
struct Case {
    const char* body;
    const char* expected;
};

}  // namespace

// The cases share one Lua state and run in order, so a value written by one is visible to the
// next: Client.LoginUrls is filled in one case and set to nil in the following one. A refused
// write appears as "false", the first result of pcall, while select(2, ...) picks out the error
// message instead.
TEST_F(ConfigScriptApiTest, SurfaceAnswersAsRegistered) {
    // Values joined with .. are read piece by piece. "2b" is Count 2 and then u[1]: these native
    // lists count from zero, so index 1 is the second address. "48" is a default length of 4
    // followed by the requested length of 8. "ServerListConfig.ServerList.Game3u2Snil" is the
    // type's path, id 3, the second address u2, the name S and logins that were never set. Text 2,
    // "{0}/{1}", with 3 and 'x' becomes "3/x".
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
        {"Client.LoginUrls = {'a', 'b'} local u = Client.LoginUrls return u.Count .. u[1]", "2b"},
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
        {"return select(2, pcall(DESHelper.Decryptor, 'not base64!'))", "the cipher text is not Base64 text"},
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
         "return tostring(g) .. g.id .. g.urls[1] .. g.name .. tostring(g.logins)",
         "ServerListConfig.ServerList.Game3u2Snil"},
        // The configuration singletons and their base.
        {"return pcall(function() ServerListConfig.Instance = 1 end)", "false"},
        {"return ServerListConfig.Instance:GetServerList().Count", "0"},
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
    // Relies on the case above that sets Client.Zone to 7: the script's write must have reached
    // the C++ static.
    EXPECT_EQ(Client::Zone, 7);
    EXPECT_EQ(Client::Channel(), 360000);
}

// The slot belongs to the class, so a value set through the class name is also seen through New()
// and Instance. Each class has its own: after DebugConfig's is set WebConfig's still reads nil,
// and setting WebConfig's leaves the other alone.
TEST_F(ConfigScriptApiTest, JsonFileIsOneClassWideSlotPerClass) {
    EXPECT_EQ(Run("DebugConfig.jsonFile = 'debug.json' return DebugConfig.New().jsonFile"), "debug.json");
    EXPECT_EQ(DebugConfig::jsonFile, "debug.json");
    EXPECT_EQ(Run("return WebConfig.jsonFile"), "nil");
    EXPECT_EQ(Run("WebConfig.jsonFile = 'web.json' return WebConfig.Instance.jsonFile"), "web.json");
    EXPECT_EQ(WebConfig::jsonFile, "web.json");
    EXPECT_EQ(DebugConfig::jsonFile, "debug.json");
}

// The expected "01" is two results side by side. Both calls search for the same entry, which is at
// position 0 of the one-element list and at position 1 of the full one, so positions count from
// zero and follow the list passed in.
TEST_F(ConfigScriptApiTest, ScriptChangesReachTheNativeObjects) {
    // Language entries are shared with the manager, and a list handed back is searched as given.
    EXPECT_EQ(Run("local m = LanguageMgr.Instance m:SetSupport({'Chinese', 'English'})\n"
                  "local list = m.SupportList list[2].Display = 'Changed'\n"
                  "return m:_IsSupport(3, {list[2]}) .. m:_IsSupport(3, list)"),
              "01");
    const auto& support = LanguageMgr::Instance().SupportList();
    // The list pointer is tested before its size, and the size before at(1) is used below.
    ASSERT_TRUE(support && support->size() == 2);
    EXPECT_EQ(support->at(1)->Display, "Changed");
    // SetUp and TearDown here do not touch LanguageMgr, so the test puts the shared entry's name
    // back itself.
    support->at(1)->Display = "English";
    // After Clear the next lookup must still find the text, through the configuration source that
    // is still set.
    manager->DoString("LanguageService.Instance:Clear()");
    EXPECT_EQ(Run("return LanguageService.Instance:GetFromFile(TextType.INTERFACE, 1)"), "开始游戏");
    manager->DoString("WebConfig.Instance.languages = {'Chinese', 'English'}");
    // The languages field is optional, so it has to hold a value before its size may be read.
    ASSERT_TRUE(WebConfig::Instance()->languages.has_value());
    EXPECT_EQ(WebConfig::Instance()->languages->size(), 2u);
    manager->DoString("DebugConfig.Instance.gm_view_flag = true");
    EXPECT_TRUE(DebugConfig::Instance()->gm_view_flag);
}

// Equality alone could come from an __eq metamethod. rawequal and the use as a table key bypass
// it, so those cases pass only when both reads give the very same Lua value.
TEST_F(ConfigScriptApiTest, OneNativeObjectIsOneScriptValue) {
    // One zone with id 1 is enough: the cases below reach it both as element 0 of the list and by
    // its id.
    ASSERT_TRUE(LoadServerList(R"({"id":1,"name":"s","version_min":"1","version_max":"2","logins":[],
        "games":[{"id":1,"name":"North","state":1,"urls":["g1"]}]})"));
    const Case cases[] = {
        {"return LanguageMgr.Instance == LanguageMgr.Instance", "true"},
        {"return rawequal(LanguageService.Instance, LanguageService.Instance)", "true"},
        {"local t = {} t[ServerListConfig.Instance] = 1 return t[ServerListConfig.Instance]", "1"},
        {"return DebugConfig.Instance == DebugConfig.Instance", "true"},
        {"return WebConfig.Instance == WebConfig.Instance", "true"},
        {"local m = LanguageMgr.Instance m:SetSupport({'Chinese', 'English'})\n"
         "return m.SupportList[2] == m.SupportList[2]",
         "true"},
        {"local s = ServerListConfig.Instance\n"
         "return s:GetServerList()[0] == s:GetServerConfig(1) and s:GetServerList() == s:GetServerList()",
         "true"},
        {"Client.LoginUrls = {'a'} return Client.LoginUrls == Client.LoginUrls", "true"},
        // Different objects stay different.
        {"return DESHelper.New() == DESHelper.New()", "false"},
        {"local G = ServerListConfig.ServerList.Game return G.New() == G.New()", "false"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Run(c.body), c.expected) << c.body;
}

// Scripts work on the configuration's own zones and lists, not on copies, so edits made in Lua are
// visible to the native getters at once.
TEST_F(ConfigScriptApiTest, ZonesAndTheirListsAreTheConfigurationsOwn) {
    ASSERT_TRUE(LoadServerList(R"({"id":1,"name":"s","version_min":"1","version_max":"2","logins":["L"],
        "games":[{"id":1,"name":"North","state":1,"urls":["g1"]},{"id":2,"name":"South","state":3,"urls":[]}]})"));
    const ServerListConfig& list = ServerListConfig::Instance();
    EXPECT_EQ(Run("local g = ServerListConfig.Instance:GetServerConfig(1)\n"
                  "g.state = 4 g.name = 'N2' g.urls:Add('g2') return g.urls.Count"),
              "2");
    // The loaded state was 1 and the name North; both now show the script's values.
    EXPECT_EQ(list.GetServerState(1), 4);
    EXPECT_EQ(list.GetServerName(1), "N2");
    EXPECT_EQ(*list.GetServerConfig(1)->urls, (std::vector<std::string>{"g1", "g2"}));
    EXPECT_EQ(Run("ServerListConfig.Instance:GetLoginUrls():Add('L2')\n"
                  "ServerListConfig.Instance:GetServerList():Add(ServerListConfig.ServerList.Game.New())\n"
                  "return ServerListConfig.Instance:GetServerList().Count"),
              "3");
    // One login address was loaded and one added, which makes 2; two zones were loaded and an
    // empty one added, which makes 3.
    EXPECT_EQ(list.GetLoginUrls()->size(), 2u);
    EXPECT_EQ(list.GetServerList()->size(), 3u);
    // A zone a script holds outlives a reload with its data; the new list has new zones.
    ASSERT_EQ(Run("held = ServerListConfig.Instance:GetServerConfig(2) return held.name"), "South");
    // The new list reuses id 2 with another name and state, so a zone that was updated in place
    // would show up in the checks that follow.
    ASSERT_TRUE(LoadServerList(R"({"id":1,"name":"s","version_min":"1","version_max":"2",
        "games":[{"id":2,"name":"East","state":5,"logins":["z"],"urls":[]}]})"));
    // The collection runs first, so held is read after unreferenced objects are gone. "South30" is
    // the old name, the old state 3 and a Count of 0 addresses.
    EXPECT_EQ(Run("collectgarbage() return held.name .. held.state .. held.urls.Count"), "South30");
    // The same id does not make the same object: the reload built a new zone.
    EXPECT_EQ(Run("return held == ServerListConfig.Instance:GetServerConfig(2)"), "false");
    EXPECT_EQ(Run("return ServerListConfig.Instance:GetServerConfig(2).logins[0]"), "z");
    // A zone always has a list of game addresses.
    EXPECT_EQ(Run("local g = ServerListConfig.Instance:GetServerConfig(2) g.urls = nil return g.urls.Count"),
              "0");
}

// Each of these New functions takes no argument, so the extra 1 fits no form. The message must
// carry the full script path, including that of nested types such as
// ServerListConfig.ServerList.Game.
TEST_F(ConfigScriptApiTest, SingleFormConstructorsNameTheConstructor) {
    for (const char* cls : {"JsonConfigBase", "DebugConfig", "WebConfig", "ServerListConfig",
                            "LanguageService", "DESHelper", "ResClientConfig", "LanguageMgr.Config",
                            "ServerListConfig.ServerList.Game", "System.Collections.Generic.List_string"}) {
        EXPECT_EQ(Run(std::string("return select(2, pcall(") + cls + ".New, 1))"),
                  std::string("invalid arguments to ctor method: ") + cls + ".New");
    }
}

TEST_F(ConfigScriptApiTest, CipherFailuresAreScriptErrors) {
    const std::string key = DESHelper::BuiltinDefaultKey;
    const std::string iv = DESHelper::BuiltinDefaultIV;
    // Its 32 Base64 characters stand for 24 bytes, a length the cipher accepts, so the failure
    // comes from decrypting with a different key and not from the length check.
    const std::string otherKey = "Zz9yXw8VuT7sRq6PoN5mLk4JiH3gFe2D";
    // The short value used for the key and the vector has eight Base64 characters, one of them
    // padding, which makes 5 bytes. That is below the 16 or 24 needed for a key and the 8 needed
    // for a vector.
    const Case cases[] = {
        {"return select(2, pcall(DESHelper.Decryptor, 'not base64!'))", "the cipher text is not Base64 text"},
        {"return select(2, pcall(DESHelper.Encryptor, 'x', 'c2hvcnQ=', DESHelper.GetEncryptorIV()))",
         "the key is 5 bytes long; Triple DES needs 16 or 24"},
        {"return select(2, pcall(DESHelper.Decryptor, DESHelper.Encryptor('x'), DESHelper.GetEncryptorKey(), "
         "'c2hvcnQ='))",
         "the initialisation vector is 5 bytes long; it needs 8"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Run(c.body), c.expected) << c.body;
    // Encrypts with the built-in key and decrypts with the other one, both under the same vector.
    // The inputs are fixed, so the result does not vary from run to run.
    EXPECT_EQ(Run("return select(2, pcall(DESHelper.Decryptor, DESHelper.Encryptor('secret text', '" + key +
                  "', '" + iv + "'), '" + otherKey + "', '" + iv + "'))"),
              "the padding check failed (a wrong key or initialisation vector, or damaged text)");

    // The file operations return nothing; a missing source is only logged.
    TempFolder files;
    const std::string plain = files.Write("plain.txt", "内容");
    // The shared tail of the file calls: its leading quote closes the target path, then come the
    // key, the vector and the closing bracket.
    const std::string args = "', '" + key + "', '" + iv + "')";
    // select('#', ...) counts the results, so "0" means that nothing came back; a returned nil
    // would count as 1.
    EXPECT_EQ(Run("return select('#', DESHelper.EncryptorFile('" + plain + "', '" + (files / "enc.txt") +
                  args + ")"),
              "0");
    EXPECT_EQ(Run("return select('#', DESHelper.DecryptorFile('" + (files / "enc.txt") + "', '" +
                  (files / "dec.txt") + args + ")"),
              "0");
    // Reading back the original text shows that both file calls did their work, which their empty
    // results cannot tell.
    EXPECT_EQ(TempFolder::Read(files / "dec.txt"), "内容");
    // A missing source raises no script error, unlike the undecipherable one further down; the log
    // entry is the only sign of it.
    EXPECT_EQ(Run("return select('#', DESHelper.DecryptorFile('" + (files / "missing.txt") + "', '" +
                  (files / "out.txt") + args + ")"),
              "0");
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "解密的文件不存在："));
    // A source that does not decipher is an error, and the target is not written.
    files.Write("bad.txt", "not base64!");
    // The same tail now closes the pcall, which passes the paths, key and vector on to
    // DecryptorFile. The message names the source file and leaves the reason to the log.
    EXPECT_EQ(Run("local ok, e = pcall(DESHelper.DecryptorFile, '" + (files / "bad.txt") + "', '" +
                  (files / "out.txt") + args + " return tostring(ok) .. ' ' .. e"),
              "false DecryptorFile failed for " + (files / "bad.txt") + " (see the log for the reason)");
    // Covers both failed calls above, since the missing source and the undecipherable one were
    // given this same target.
    EXPECT_FALSE(std::filesystem::exists(files / "out.txt"));
}

// The cipher settings scripts read are the package's built-in configuration: its values, and
// without them the record's defaults.
TEST_F(ConfigScriptApiTest, TheCipherSettingsAreThePackagesBuiltInConfiguration) {
    TempFolder package;
    const std::string saved = engine::Application::Get().dataPath;
    // The built-in resources are looked up below the data path, so pointing it at the temporary
    // folder makes each case's file the package's configuration. The old value is kept to be put
    // back at the end.
    engine::Application::Get().dataPath = package.Path();
    // The first record sets all four cipher fields. The second sets an unrelated one, so the
    // cipher fields fall back to 0 for the number and nil for the strings.
    const struct {
        const char* config;
        const char* expected;
    } cases[] = {
        {R"({"XORKey": 90, "DESKey": "d", "FileDESEncryptorKey": "a2V5a2V5a2V5a2V5a2V5a2V5a2V5a2V5",
             "FileDESEncryptorIV": "aXZpdml2aXY="})",
         "90 d a2V5a2V5a2V5a2V5a2V5a2V5a2V5a2V5 aXZpdml2aXY="},
        {R"({"FileServerUrl": "http://127.0.0.1/"})", "0 nil nil nil"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.config);
        // Builds a bundle that holds only this case's record, under the resource name the client
        // configuration is read by.
        engine::BundleWriter writer(engine::BuiltInResources::kFileName);
        writer.AddJson(engine::AssetKind::Config, ResClientConfig::ResourceName,
                       nlohmann::json::parse(c.config));
        package.Write(engine::BuiltInResources::kFileName, *writer.Build());
        // Both caches are dropped after the new file is written and before the script reads;
        // otherwise the second case could still be answered with the first one's values.
        engine::BuiltInResources::Reset();
        Client::ClearCache();
        EXPECT_EQ(Run("local c = Client.ResourceClientInfo return c.XORKey .. ' ' .. tostring(c.DESKey) .. "
                      "' ' .. tostring(c.FileDESEncryptorKey) .. ' ' .. tostring(c.FileDESEncryptorIV)"),
                  c.expected);
    }
    // The checks in the loop are EXPECT and do not leave the test on a failure, so this clean-up
    // is still reached. The caches are dropped once more so that nothing from the temporary
    // package stays behind.
    engine::Application::Get().dataPath = saved;
    engine::BuiltInResources::Reset();
    Client::ClearCache();
}

TEST_F(ConfigScriptApiTest, ResClientConfigFieldsReadAndWrite) {
    // Writing 7.9 to Sdkid stores 7, as the field keeps whole numbers. The brackets in
    // "[]nilfalsenil0[]" make the two empty strings visible among the other defaults. In
    // "v1.2true14p2hrtia.jsonbg" the 1 after true is isShowAgeTips and the 4 is ageTipsPos[2]:
    // this array is a plain Lua table counted from one, unlike the address lists with Count.
    // Writing an unknown field raises an error and is not silently ignored.
    const Case cases[] = {
        {"local c = ResClientConfig.New() c.Sdkid = 7.9 c.Languages = {'Chinese'}\n"
         "return c.Sdkid .. c.Languages[1] .. tostring(c.FileServerUrl)",
         "7Chinesenil"},
        // A new record's defaults, then every kind of the fields scripts gained.
        {"local c = ResClientConfig.New()\n"
         "return '[' .. c.ConfigVariantName .. ']' .. tostring(c.BuildClientVersion) .. "
         "tostring(c.IncludeAssetBundle)"
         " .. tostring(c.ageTipsPos) .. c.isShowPrivacy .. '[' .. c.loginBgImage .. ']'",
         "[]nilfalsenil0[]"},
        {"local c = ResClientConfig.New() c.ConfigVariantName = 'v' c.BuildClientVersion = '1.2' "
         "c.IncludeAssetBundle = true c.isShowAgeTips = 1 c.ageTipsPos = {3, 4} c.privacyDesc = 'p' "
         "c.switchAccountBtnType = 2 c.loginHealthInfo = 'h' c.loginRightInfo = 'r' c.ageTipsTitle = 't' "
         "c.ageTipsIcon = 'i' c.ageTipsContent = 'a.json' c.loginBgImage = 'bg'\n"
         "return c.ConfigVariantName .. c.BuildClientVersion .. tostring(c.IncludeAssetBundle) .. "
         "c.isShowAgeTips .. "
         "c.ageTipsPos[2] .. c.privacyDesc .. c.switchAccountBtnType .. c.loginHealthInfo .. "
         "c.loginRightInfo .. "
         "c.ageTipsTitle .. c.ageTipsIcon .. c.ageTipsContent .. c.loginBgImage",
         "v1.2true14p2hrtia.jsonbg"},
        // The cipher settings read and write like the others.
        {"local c = ResClientConfig.New() return c.XORKey .. tostring(c.DESKey) .. "
         "tostring(c.FileDESEncryptorKey) .. tostring(c.FileDESEncryptorIV)",
         "0nilnilnil"},
        {"local c = ResClientConfig.New() c.XORKey = 90 c.DESKey = 'd' c.FileDESEncryptorKey = 'k' "
         "c.FileDESEncryptorIV = 'v' "
         "return c.XORKey .. c.DESKey .. c.FileDESEncryptorKey .. c.FileDESEncryptorIV",
         "90dkv"},
        {"return pcall(function() ResClientConfig.New().NoSuchField = 1 end)", "false"},
        // A data asset: an engine object, equal only to itself.
        {"local c = ResClientConfig.New() return tostring(c == c) .. tostring(c == ResClientConfig.New()) .. "
         "type(c:GetInstanceID()) .. c.name",
         "truefalsenumberClientConfig"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Run(c.body), c.expected) << c.body;
}
