/*
 * Checks the launcher's texts, which are looked up by numeric code in the language currently
 * chosen on the shared LanguageMgr. A code without a text gives an empty optional, and a language
 * variant without texts falls back to English. The manager lives on between tests, so a change
 * made to it has to be undone.
 */
#include <gtest/gtest.h>

#include "config/localisation/LanguageMgr.h"
#include "config/localisation/LauncherTexts.h"
#include "engine/base/Log.h"
#include "engine/text/Format.h"

namespace {

// Each test chooses its language on the shared manager and leaves Chinese chosen.
class LauncherTextsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Forces creation before the log is cleared, so messages from it cannot upset the later
        // checks for an empty log.
        LanguageMgr::Instance();  // created once, from whatever built-in configuration there is
        log.Clear();
    }
    void TearDown() override { LanguageMgr::Instance().SetSavedLanguage("Chinese"); }
    engine::LogCapture log;
};

}  // namespace

TEST_F(LauncherTextsTest, TextsFollowTheChosenLanguage) {
    struct Case {
        std::string language;
        int code;
        std::optional<std::string> text;
    };
    // Placeholders such as {0} come back unfilled, and the last two cases are codes without a
    // text.
    const std::vector<Case> cases = {
        {"ChineseSimplified", 106, "确定"},
        {"Chinese", 106, "确定"},
        {"English", 106, "CONFIRM"},
        {"ChineseTraditional", 303,
         "您的用戶端版本太舊了,請更新最新版本!\n當前用戶端版本號[{0}],伺服器版本號[{1}-{2}]"},
        {"Thai", 210, "วิธีดาวน์โหลด\u200Bอื่นๆ"},
        {"Vietnamese", 104, "Đang kết nối server…"},
        {"English", 100, std::nullopt},
        {"Thai", 305, std::nullopt},
    };
    for (const auto& c : cases) {
        LanguageMgr::Instance().SetSavedLanguage(c.language);
        EXPECT_EQ(LauncherTexts::GetText(c.code), c.text) << c.language << " " << c.code;
    }
    for (const char* language : {"Chinese", "ChineseTraditional", "English", "Thai", "Vietnamese"}) {
        LanguageMgr::Instance().SetSavedLanguage(language);
        EXPECT_EQ(LauncherTexts::GetText(209), "Facebook") << language;
    }
    LanguageMgr::Instance().SetSavedLanguage("English");
    // GetText leaves the formatting to its caller: 12.5 fills the placeholder as "12.50".
    EXPECT_EQ(engine::Format(*LauncherTexts::GetText(301), {12.5}),
              "12.50MB file need to be updated\nplease make sure to have WIFI");
    // The codes without a text above were looked up too, so a missing code is not logged.
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(LauncherTextsTest, AVariantWithoutTextsFallsBackToEnglish) {
    LanguageMgr& mgr = LanguageMgr::Instance();
    mgr.SetSavedLanguage("Thai");
    const LanguageMgr::ConfigRef thai = mgr.allConfigs()[4];
    // This changes the manager's own entry, not a copy, so "th" must be put back below or later
    // Thai lookups would fall back as well.
    thai->Variant = "xx";  // as a script may do
    EXPECT_EQ(LauncherTexts::GetText(106), "CONFIRM");
    EXPECT_EQ(LauncherTexts::GetText(999), std::nullopt);
    thai->Variant = "th";
    // One error for each of the two lookups: the fallback is reported every time, even when
    // English lacks the code too, as with 999.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "找不到语言配置：xx"));
}
