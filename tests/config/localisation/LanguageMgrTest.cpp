/*
 * Checks how a language is chosen from a list of supported names, the device's language and a
 * saved choice, and how variants are looked up. Tests create their own LanguageMgr, so a choice
 * made in one does not reach another. The device language is application state, which the
 * constructor reads, so it is set before the manager is created and reset after each test. The
 * last test takes the list from the built-in client configuration.
 */
#include <gtest/gtest.h>

#include "config/localisation/LanguageMgr.h"
#include "engine/base/Log.h"
#include "support/ConfigFixture.h"

using Names = std::vector<std::string>;
using L = engine::SystemLanguage;

namespace {

class LanguageMgrTest : public ::testing::Test {
  protected:
    void TearDown() override { engine::Application::Get().Reset(); }
    static void Device(L language) { engine::Application::Get().device.language = language; }

    engine::LogCapture log;
};

}  // namespace

TEST_F(LanguageMgrTest, CreationPicksFromTheSupportedListAndTheDevice) {
    struct Case {
        std::optional<Names> list;
        L device;
        std::string languageName, variant;
        // An unsupported name leaves a null entry in its place, so positions still line up with
        // the names given.
        std::vector<bool> entries;  // which SupportList entries are set
        std::vector<std::string> errors;
    };
    // The device's language wins when it is listed; otherwise the first usable entry is taken, as
    // English is for a Thai device. With no list, or none of its names known, the choice is
    // Chinese, even though "Klingon" alone leaves no usable entry. Names respect letter case, so
    // "english" is unknown.
    const std::vector<Case> cases = {
        {std::nullopt, L::ChineseSimplified, "Chinese", "cn", {true}, {}},
        {Names{"Chinese", "English"}, L::English, "English", "en", {true, true}, {}},
        {Names{"Chinese", "English"}, L::Japanese, "Chinese", "cn", {true, true}, {}},
        {Names{"English", "Klingon"},
         L::Thai,
         "English",
         "en",
         {true, false},
         {"【Language】配置了不支持的语言：Klingon"}},
        {Names{"Klingon"}, L::English, "Chinese", "cn", {false}, {"【Language】配置了不支持的语言：Klingon"}},
        {Names{"english"}, L::English, "Chinese", "cn", {false}, {"【Language】配置了不支持的语言：english"}},
    };
    for (const auto& c : cases) {
        log.Clear();
        Device(c.device);
        const LanguageMgr mgr(c.list);
        SCOPED_TRACE(c.languageName);
        EXPECT_EQ(mgr.LanguageName(), c.languageName);
        EXPECT_EQ(mgr.Variant(), c.variant);
        ASSERT_TRUE(mgr.SupportList().has_value());
        std::vector<bool> entries;
        for (const auto& entry : *mgr.SupportList())
            entries.push_back(entry != nullptr);
        EXPECT_EQ(entries, c.entries);
        // The exact count also catches errors that a case does not expect.
        ASSERT_EQ(log.Count(engine::LogLevel::Error), c.errors.size());
        for (const auto& error : c.errors)
            EXPECT_TRUE(log.Contains(engine::LogLevel::Error, error));
    }
}

TEST_F(LanguageMgrTest, TheSavedChoiceHoldsUntilALaterListSupportsTheDeviceInstead) {
    Device(L::English);
    LanguageMgr mgr(Names{"Chinese", "English"});
    EXPECT_EQ(mgr.LanguageName(), "English");

    mgr.SetSavedLanguage("ChineseTraditional");  // not in the list, still taken
    EXPECT_EQ(mgr.LanguageName(), "ChineseTraditional");
    EXPECT_EQ(mgr.Variant(), "tw");

    mgr.SetSupport({"Chinese"});  // device not in the list, force off: no change
    EXPECT_EQ(mgr.Variant(), "tw");
    // A list with no known name gives the device nothing to match, so the choice stays as well.
    mgr.SetSupport({"Klingon"});
    EXPECT_EQ(mgr.Variant(), "tw");
    mgr.SetSupport({"Chinese", "English"});  // device supported, current not: back to the device
    EXPECT_EQ(mgr.LanguageName(), "English");
    mgr.SetSupport({"English", "Thai"}, true);  // current still supported: stays
    EXPECT_EQ(mgr.LanguageName(), "English");
    mgr.SetSupport({});  // an empty list changes nothing
    // The two entries are still English and Thai from the call before.
    EXPECT_EQ(mgr.SupportList()->size(), 2u);

    log.Clear();
    mgr.SetSavedLanguage("English");
    // An unknown name is logged and leaves English chosen. The count of one below shows that
    // saving a known name logs no error.
    mgr.SetSavedLanguage("Klingon");
    EXPECT_EQ(mgr.LanguageName(), "English");
    ASSERT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "找不到有效的语言配置：Klingon"));
}

TEST_F(LanguageMgrTest, AnEmptyListLeavesNoChoiceAndNothingSupported) {
    LanguageMgr mgr(Names{});
    // An empty list is not the same as no list: nullopt at creation falls back to Chinese, while
    // an empty one leaves nothing chosen.
    EXPECT_FALSE(mgr.SupportList().has_value());
    EXPECT_EQ(mgr.IsSupport(L::Chinese), -1);
    EXPECT_EQ(mgr.Variant(), "");
    EXPECT_EQ(mgr.LanguageName(), "");
    EXPECT_EQ(LanguageMgr::IsSupportIn(L::Chinese, nullptr), -1);
    // A saved language is looked up among all configurations, so it works even with nothing
    // supported.
    mgr.SetSavedLanguage("Thai");
    EXPECT_EQ(mgr.Variant(), "th");
}

TEST_F(LanguageMgrTest, VariantLookups) {
    LanguageMgr mgr(Names{"Thai", "English"});
    // The answer is a position in the supported list, where English comes second, or -1 when it is
    // missing.
    EXPECT_EQ(mgr.IsSupport(L::English), 1);
    EXPECT_EQ(mgr.IsSupport(L::Chinese), -1);
    // Neither this language nor Vietnamese is in the manager's list, so the lookup covers all
    // configurations.
    EXPECT_EQ(mgr.FindVariant("ChineseSimplified"), "cn");
    EXPECT_EQ(mgr.FindVariant("Vietnamese", true), "vi");
    EXPECT_EQ(mgr.FindVariant("Japanese"), std::nullopt);

    // The result is every variant except the given language's own, in the order of all
    // configurations and without regard to what is supported. Chinese and ChineseSimplified share
    // "cn", so both leave out the same one.
    EXPECT_EQ(mgr.GetUnusedVariant("Chinese"), (Names{"tw", "en", "th", "vi"}));
    EXPECT_EQ(mgr.GetUnusedVariant("ChineseSimplified"), (Names{"tw", "en", "th", "vi"}));
    EXPECT_EQ(mgr.GetUnusedVariant("English"), (Names{"cn", "tw", "th", "vi"}));
    EXPECT_EQ(mgr.GetUnusedVariant("Japanese"), std::nullopt);
    EXPECT_EQ(mgr.GetUnusedVariant("Klingon"), std::nullopt);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);

    // Configurations are shared: a change through SupportList is the manager's.
    (*mgr.SupportList())[0]->SpVariant = "th2";
    EXPECT_EQ(mgr.allConfigs()[4]->SpVariant, "th2");
    // A second variant is listed right after the first one of its language. For Thai itself, both
    // "th" and "th2" are left out.
    EXPECT_EQ(mgr.GetUnusedVariant("English"), (Names{"cn", "tw", "th", "th2", "vi"}));
    EXPECT_EQ(mgr.GetUnusedVariant("Thai"), (Names{"cn", "tw", "en", "vi"}));

    const auto fresh = LanguageMgr::Config::New();
    EXPECT_EQ(fresh->Variant, "");
    EXPECT_EQ(mgr.allConfigs()[2]->LanguageName(), "ChineseTraditional");
    EXPECT_EQ(mgr.allConfigs()[2]->Display, "中文(繁體)");
}

class LanguageMgrClientConfigTest : public ConfigFixture {
  protected:
    void TearDown() override {
        engine::Application::Get().Reset();
        ConfigFixture::TearDown();
    }
};

TEST_F(LanguageMgrClientConfigTest, TheSupportedListComesFromTheBuiltInClientConfiguration) {
    WriteClientConfig(R"({"FileServerUrl": "x", "Languages": ["English", "Thai"]})");
    EXPECT_EQ(LanguageMgr::ClientConfigLanguages(), (Names{"English", "Thai"}));
    engine::Application::Get().device.language = L::Thai;
    // Thai is second in the list but matches the device, so it is chosen over English.
    EXPECT_EQ(LanguageMgr(LanguageMgr::ClientConfigLanguages()).Variant(), "th");

    WriteClientConfig(R"({"FileServerUrl": "x"})");
    // A configuration without "Languages" gives no list, not an empty one. The manager then falls
    // back to Chinese although the device is still set to Thai.
    EXPECT_EQ(LanguageMgr::ClientConfigLanguages(), std::nullopt);
    EXPECT_EQ(LanguageMgr(LanguageMgr::ClientConfigLanguages()).Variant(), "cn");
}
