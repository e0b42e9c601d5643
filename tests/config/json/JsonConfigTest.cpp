/*
 * Exercises the common JSON load and several configurations built on it. Parse checks the text,
 * hands the document to _Parse and then the original bytes to _Save2String, and it returns false
 * when a step fails. DebugConfig and WebConfig put a new shared instance in place on loading, so
 * tests call Instance() again after each Parse. GoodsConfig and GlobalConfigMgr are instead read
 * through one reference. Instances, ports and static flags outlive a test, which is why tests
 * clear or restore them.
 */
#include <gtest/gtest.h>

#include "config/localisation/LanguageMgr.h"

#include <string>
#include <vector>

#include "config/ConfigPorts.h"
#include "config/json/DebugConfig.h"
#include "config/json/GlobalConfigMgr.h"
#include "config/json/GoodsConfig.h"
#include "config/json/JsonConfigBase.h"
#include "config/json/WebConfig.h"
#include "config/tables/ConfigTableLoader.h"
#include "shell/Port.h"
#include "support/BadInput.h"
#include "support/ConfigFixture.h"

using engine::LogLevel;

namespace {

// Records what the base hands to its derived class.
class RecordingConfig : public JsonConfigBase {
  public:
    std::vector<std::string> calls;
    // Makes _Parse throw after recording its call, so a failure inside the class can be told from
    // a document that never arrived.
    bool failInParse = false;

  protected:
    void _Parse(Kind, const ConfigJson* document) override {
        // Empty input arrives as a null pointer, which must not be dumped, so it is recorded under
        // a name of its own.
        calls.push_back(document ? "parse:" + document->dump() : "parse:none");
        if (failInParse) throw std::runtime_error("parse failed");
    }
    void _Save2String(std::string_view bytes) override { calls.push_back("save:" + std::string(bytes)); }
};

class JsonConfigTest : public ConfigFixture {};

}  // namespace

TEST_F(JsonConfigTest, ParseHandsTheDocumentOnAndReportsFailures) {
    RecordingConfig config;
    EXPECT_TRUE(config.Parse(JsonConfigBase::Kind::ValueMap, R"({"a":1})"));
    // The order matters: the document is handed over first and the text is saved after it.
    EXPECT_EQ(config.calls, (std::vector<std::string>{"parse:{\"a\":1}", "save:{\"a\":1}"}));

    // Empty bytes: the none document is logged and handed on.
    config.calls.clear();
    EXPECT_TRUE(config.Parse(JsonConfigBase::Kind::ValueMap, ""));
    EXPECT_EQ(config.calls, (std::vector<std::string>{"parse:none", "save:"}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, ConfigTableLoader::NullDocumentError));

    // Malformed JSON and a document of another shape never reach the class.
    config.calls.clear();
    // Cleared so that the count of three below covers exactly the three refusals: cut-off text, an
    // object where a list is expected, and an array as a value in a text map.
    log.Clear();
    EXPECT_FALSE(config.Parse(JsonConfigBase::Kind::ValueMap, "{\"a\":"));
    EXPECT_FALSE(config.Parse(JsonConfigBase::Kind::ValueList, "{}"));
    EXPECT_FALSE(config.Parse(JsonConfigBase::Kind::TextMap, R"({"a":[1]})"));
    EXPECT_TRUE(config.calls.empty());
    EXPECT_EQ(log.Count(LogLevel::Exception), 3u);

    // ParseText keeps no text; a failure inside _Parse is a failed load.
    EXPECT_TRUE(config.ParseText(JsonConfigBase::Kind::ValueList, "[1]"));
    EXPECT_EQ(config.calls, (std::vector<std::string>{"parse:[1]"}));
    config.failInParse = true;
    EXPECT_FALSE(config.Parse(JsonConfigBase::Kind::ValueList, "[1]"));
    // One call comes from ParseText and one from the failed Parse, recorded before the throw. No
    // "save:" follows, so text is not kept for a document that failed.
    EXPECT_EQ(config.calls.size(), 2u);

    // The base can be used on its own; its default hooks refuse nothing.
    JsonConfigBase plain;
    EXPECT_TRUE(plain.Parse(JsonConfigBase::Kind::ValueList, "[]"));
}

TEST_F(JsonConfigTest, DebugConfigReplacesItsInstanceOnEachLoad) {
    // The creation line is logged only when an instance is made, so the test starts without one.
    // The two Instance() calls below then give a single line.
    DebugConfig::ClearInstance();
    auto defaults = DebugConfig::Instance();
    DebugConfig::Instance();
    EXPECT_EQ(log.Count(LogLevel::Info), 1u);
    EXPECT_TRUE(log.Contains("[DebugConfig]initialize step1"));
    EXPECT_FALSE(defaults->log_view_flag || defaults->gm_view_flag || defaults->pay_debug_flag);
    EXPECT_EQ(defaults->pay_debug_flag_value, "1");
    // There is no text at all before the first load, which differs from an empty text.
    EXPECT_FALSE(defaults->ConfigStr());

    const std::string doc = R"({"pay_debug_flag":true,"other":5})";
    ASSERT_TRUE(DebugConfig::Instance()->Parse(JsonConfigBase::Kind::Object, doc));
    auto loaded = DebugConfig::Instance();
    // Parse was called on the old instance but its result is found in a new one. A pointer taken
    // before a load keeps showing the old values.
    EXPECT_NE(loaded, defaults);
    EXPECT_TRUE(loaded->pay_debug_flag);
    // A field missing from the document keeps its default, and the unknown "other" does no harm.
    EXPECT_EQ(loaded->pay_debug_flag_value, "1");
    EXPECT_EQ(loaded->ConfigStr(), doc);

    // Malformed JSON leaves the instance and its text.
    EXPECT_FALSE(DebugConfig::Instance()->Parse(JsonConfigBase::Kind::Object, "{"));
    EXPECT_EQ(DebugConfig::Instance(), loaded);
    EXPECT_EQ(DebugConfig::Instance()->ConfigStr(), doc);

    // The literal null clears the instance; a default one takes the text during the same load.
    log.Clear();
    // The log was just cleared, so the creation line checked below comes from this load or the
    // lookup that follows.
    ASSERT_TRUE(DebugConfig::Instance()->Parse(JsonConfigBase::Kind::Object, "null"));
    EXPECT_TRUE(log.Contains("[DebugConfig]initialize step1"));
    EXPECT_FALSE(DebugConfig::Instance()->pay_debug_flag);
    EXPECT_EQ(DebugConfig::Instance()->ConfigStr(), "null");

    // A byte-order mark stays in the kept text.
    ASSERT_TRUE(DebugConfig::Instance()->Parse(JsonConfigBase::Kind::Object, "\xEF\xBB\xBF{}"));
    EXPECT_EQ(DebugConfig::Instance()->ConfigStr(), "\xEF\xBB\xBF{}");
    DebugConfig::ClearInstance();
}

TEST_F(JsonConfigTest, WebConfigLoadsAndHandsItsSettingsOn) {
    WebConfig::ClearInstance();
    auto defaults = WebConfig::Instance();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[WebConfig]not initialize"));
    EXPECT_EQ(defaults->config_type, "main");
    EXPECT_EQ(defaults->download_ab_v2, 0);
    // The default instance already has a res_update_config with empty texts, so it can be read
    // before any load.
    EXPECT_EQ(defaults->res_update_config->show_btn_url1, "");
    EXPECT_EQ(defaults->GetPayCallbackUrl(), std::nullopt);

    // Joins the four arguments into one text, so a single comparison checks both their values and
    // their order.
    struct Screen : LoadingScreenPort {
        std::string text;
        void SetLoadingImageState(int32_t type, const std::string& a, const std::string& b,
                                  int32_t n) override {
            text = std::to_string(type) + a + b + std::to_string(n);
        }
    };
    auto screenPort = std::make_shared<Screen>();
    shell::Port<LoadingScreenPort>::Set(screenPort);
    // A reference to the port's text, so the check below sees what a later load writes.
    const std::string& screen = screenPort->text;
    // Lists the variants in use. Entries can be null, since a language name without a
    // configuration still takes a place in the list.
    auto supported = [] {
        std::vector<std::string> names;
        if (const auto& list = LanguageMgr::Instance().SupportList())
            for (const auto& config : *list)
                if (config) names.push_back(config->Variant);
        return names;
    };
    ASSERT_TRUE(WebConfig::Instance()->Parse(JsonConfigBase::Kind::Object, R"({
        "config_type":"cfg2","download_ab_v2":1,"languages":["English","Chinese"],
        "res_update_config":{"show_image_type":true,"show_btn_type":2,"show_btn_url1":"u1","show_btn_url2":"u2"}})"));
    EXPECT_EQ(WebConfig::Instance()->config_type, "cfg2");
    EXPECT_EQ(WebConfig::Instance()->download_ab_v2, 1);
    // The order follows the document, with English before Chinese.
    EXPECT_EQ(supported(), (std::vector<std::string>{"en", "cn"}));
    // Reads as type 2, texts "u1" and "u2", and the number 4.
    EXPECT_EQ(screen, "2u1u24");

    // Without languages the language choice is not touched.
    ASSERT_TRUE(WebConfig::Instance()->Parse(JsonConfigBase::Kind::Object, "{}"));
    EXPECT_EQ(supported(), (std::vector<std::string>{"en", "cn"}));

    // A null res_update_config fails the load after the new instance is in place.
    EXPECT_FALSE(WebConfig::Instance()->Parse(JsonConfigBase::Kind::Object,
                                              R"({"config_type":"x","res_update_config":null})"));
    // A failed load is not always undone: here the new values stay, whereas malformed JSON is
    // refused before anything changes.
    EXPECT_EQ(WebConfig::Instance()->config_type, "x");

    // A none document clears the instance and fails.
    log.Clear();
    EXPECT_FALSE(WebConfig::Instance()->Parse(JsonConfigBase::Kind::Object, ""));
    // With the instance cleared, this call creates a default one, which gives "main" and the
    // warning.
    EXPECT_EQ(WebConfig::Instance()->config_type, "main");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[WebConfig]not initialize"));

    // From here no loading screen is set, and the next load has to succeed without one.
    shell::Port<LoadingScreenPort>::Set(nullptr);
    // The offered languages go to the language choice.
    ASSERT_TRUE(
        WebConfig::Instance()->Parse(JsonConfigBase::Kind::Object, R"({"languages":["English","Thai"]})"));
    ASSERT_TRUE(LanguageMgr::Instance().SupportList());
    ASSERT_EQ(LanguageMgr::Instance().SupportList()->size(), 2u);
    EXPECT_EQ((*LanguageMgr::Instance().SupportList())[1]->Variant, "th");
    // The language manager is shared, so its list is set back to Chinese. Force is needed because
    // without it a list lacking the device's language leaves the choice as it was.
    LanguageMgr::Instance().SetSupport({"Chinese"}, true);
    WebConfig::ClearInstance();
}

TEST_F(JsonConfigTest, PayCallbackUrlTriesTheBaseChannelFirstAndRemembersItsAnswer) {
    // Only entries whose sdk_id equals this Sdkid can answer.
    WriteClientConfig(R"({"Sdkid":3})");
    environment->sdkChannel = 1;  // Channel 360001
    environment->baseChannel = 0;
    // The entry for base channel 0 is tried first, so "B" wins although it stands second. When it
    // is absent or its address is empty, the entry for 360001 is used. If the empty address is all
    // there is, the answer is "", and only a list without a matching sdk_id gives nullopt.
    const struct {
        const char* channels;
        std::optional<std::string> expected;
    } cases[] = {
        {R"([{"sdk_id":3,"channel_id":360001,"pay_callback_url":"A"},{"sdk_id":3,"channel_id":0,"pay_callback_url":"B"}])",
         "B"},
        {R"([{"sdk_id":3,"channel_id":360001,"pay_callback_url":"A"}])", "A"},
        {R"([{"sdk_id":3,"channel_id":0,"pay_callback_url":""},{"sdk_id":3,"channel_id":360001,"pay_callback_url":"A"}])",
         "A"},
        {R"([{"sdk_id":3,"channel_id":0,"pay_callback_url":""}])", ""},
        {R"([{"sdk_id":4,"channel_id":0,"pay_callback_url":"B"}])", std::nullopt},
    };
    for (const auto& c : cases) {
        // The load goes through a local object but its result is read from the shared instance.
        // Each case gets a new instance, so an answer remembered by the last one cannot leak in.
        WebConfig config;
        ASSERT_TRUE(
            config.Parse(JsonConfigBase::Kind::Object, std::string(R"({"channels":)") + c.channels + "}"));
        auto web = WebConfig::Instance();
        EXPECT_EQ(web->GetPayCallbackUrl(), c.expected) << c.channels;
        // A found answer is remembered; no answer means searching again next time.
        web->channels = std::vector<WebConfig::Channel>{{3, 0, "later"}};
        // The empty text of the fourth case counts as a found answer and is kept. Only the nullopt
        // case searches again and finds "later".
        EXPECT_EQ(web->GetPayCallbackUrl(), c.expected ? c.expected : std::optional<std::string>("later"));
    }
    WebConfig::ClearInstance();
}

TEST_F(JsonConfigTest, GoodsConfigTranslatesGoodsIds) {
    // The flag is static, so it is switched off first to show that the load turns it on.
    GoodsConfig::Enabled = false;
    GoodsConfig& goods = GoodsConfig::Instance();
    ASSERT_TRUE(goods.Parse(JsonConfigBase::Kind::TextMap, R"({"1001":"P1","1003":"","1004":5})"));
    EXPECT_TRUE(GoodsConfig::Enabled);
    EXPECT_EQ(goods.GetProductId("1001"), "P1");
    // A number in a text map is taken as text, so 5 becomes "5".
    EXPECT_EQ(goods.GetProductId("1004"), "5");
    // An id mapped to an empty text is returned unchanged and without a log line. An unknown id is
    // returned unchanged too, but with an error.
    EXPECT_EQ(goods.GetProductId("1003"), "1003");
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(goods.GetProductId("1002"), "1002");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "找不到商品id:1002"));

    // A second load replaces the map.
    ASSERT_TRUE(goods.Parse(JsonConfigBase::Kind::TextMap, R"({"2001":"P2"})"));
    EXPECT_EQ(goods.GetProductId("2001"), "P2");
    EXPECT_EQ(goods.GetProductId("1001"), "1001");
    // Left off again, since the flag would otherwise stay on for later tests.
    GoodsConfig::Enabled = false;
}

// "globalvars.json" with arrays 100,000 deep overflowed the stack once parsed (the document is
// kept whole); the file is refused and the last good one kept.
TEST_F(JsonConfigTest, GlobalVariablesNestedTooDeeplyAreRefused) {
    GlobalConfigMgr& global = GlobalConfigMgr::Instance();
    ASSERT_TRUE(global.Parse(JsonConfigBase::Kind::ValueMap, R"({"kept":1})"));
    EXPECT_FALSE(global.Parse(JsonConfigBase::Kind::ValueMap, BadInput("globalvars-deep.json")));
    // The refusal is logged under the base class's name, and "kept" still being found below shows
    // that nodes was not replaced.
    EXPECT_TRUE(
        log.Contains(LogLevel::Exception, "[JsonConfigBase.Parse]the JSON nests deeper than 512 levels"));
    ASSERT_TRUE(global.nodes);
    EXPECT_EQ(global.nodes->at("kept"), 1);
}
