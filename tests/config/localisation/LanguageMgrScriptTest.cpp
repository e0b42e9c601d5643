/*
 * Calls the shared LanguageMgr from Lua and checks how missing results and nil arguments cross
 * between script and C++.
 */
#include "config/localisation/LanguageMgr.h"
#include "support/ScriptFixture.h"

namespace {

class LanguageMgrScriptTest : public ScriptFixture {
  protected:
    void SetUp() override {
        ScriptFixture::SetUp();
        // Main is empty because each test supplies its own code through Run.
        WriteMain("function Main() end");
        manager->InitStart();
    }
    void TearDown() override {
        ScriptFixture::TearDown();
        engine::Application::Get().Reset();
    }
    // Eval takes an expression, so the statements are wrapped in a function called on the spot.
    // This lets a body declare locals and return a value.
    std::string Run(const std::string& body) { return Eval("(function() " + body + " end)()"); }
};

}  // namespace

// An unknown language is an error to the calling script, not a nil set.
TEST_F(LanguageMgrScriptTest, GetUnusedVariantOfAnUnknownLanguageRaises) {
    EXPECT_EQ(Run("return LanguageMgr.Instance:GetUnusedVariant('English')[1]"), "cn");
    // pcall takes the function and its arguments separately, so the instance is passed by hand as
    // self.
    EXPECT_EQ(
        Run("local ok, e = pcall(LanguageMgr.Instance.GetUnusedVariant, LanguageMgr.Instance, 'Klingon')\n"
            "return tostring(ok) .. ' ' .. tostring(e)"),
        "false GetUnusedVariant: no language configuration for Klingon");
    // The extra parentheses keep only pcall's first result and drop the error message.
    EXPECT_EQ(Run("return (pcall(LanguageMgr.Instance.GetUnusedVariant, LanguageMgr.Instance, 'Japanese'))"),
              "false");
}

// An absent list changes nothing, with or without the force flag.
TEST_F(LanguageMgrScriptTest, SetSupportOfNilChangesNothing) {
    const std::string before = Run("return LanguageMgr.Instance.LanguageName");
    EXPECT_EQ(Run("local m = LanguageMgr.Instance m:SetSupport(nil) m:SetSupport(nil, true)\n"
                  "return m.LanguageName .. #m.SupportList"),
              before + "1");
}
