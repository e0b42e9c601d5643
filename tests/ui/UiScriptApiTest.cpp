#include "boot/ClientBoot.h"
#include "support/ScriptFixture.h"

namespace {

class UiScriptApiTest : public ScriptFixture {
  protected:
    void SetUp() override {
        ScriptFixture::SetUp();
        boot::RegisterComponentTypes();
        WriteMain("function Main() end");
        manager->InitStart();
    }
};

TEST_F(UiScriptApiTest, ScriptsReachTheUiClassesUnderTheirNames) {
    struct Case {
        const char* expr;
        const char* expected;
    } cases[] = {
        {"ZarvoEngine.UI.HollowOutMask.Sqrt2", "1.4142135381699"},
        {"HollowOutMask", "nil"},
        {"type(UIScreenAdapter.AdaptScreen)", "function"},
        // A caller's error reaches the calling script.
        {"select(2, pcall(function() local go = ZarvoEngine.SceneObject.New('P')\n"
         " local a = go:AddComponent('UIScreenAdapter') a:AdaptScreen(go) end))",
         "AdaptScreen: the popup has no UI rectangle"},
        {"(function() local go = ZarvoEngine.SceneObject.New('M') local m = go:AddComponent('HollowOutMask')\n"
         " m.IsHollowEvent = true return m.IsHollowEvent end)()",
         "true"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Eval(c.expr), c.expected) << c.expr;
}

}  // namespace
