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
        {"UIScrollRect", "nil"},
        {"type(ZarvoEngine.UI.UIScrollRect.RefillCells)", "function"},
        {"type(ZarvoEngine.UI.UIScrollRectWithBar.RefillCellsFromEnd)", "function"},
        // A fill callback reads back what was assigned; the count may be given alone.
        {"(function() local go = ZarvoEngine.SceneObject.New('L') local l = go:AddComponent('UIScrollRectWithBar')\n"
         " local f = function() end l.FillCellAction = f l:RefillCells(0) l:ResetThreshold()\n"
         " return tostring(l.FillCellAction == f) .. l.DataCount .. l.VerticalNormalizedPosition end)()",
         "true00"},
        {"(function() local go = ZarvoEngine.SceneObject.New('D') go:AddComponent('Dropdown')\n"
         " local d = go:AddComponent('DropDownHelper') local got d.OnOptionsChanged = function(i) got = i end\n"
         " d:AddOption('a', false, false) d:AddOption('b', false, true) d:SetValue(1)\n"
         " return d:GetDropDownValue() .. tostring(d.OnOptionsChanged ~= nil) end)()",
         "1true"},
        {"(function() local go = ZarvoEngine.SceneObject.New('M') local m = go:AddComponent('HollowOutMask')\n"
         " m.IsHollowEvent = true return m.IsHollowEvent end)()",
         "true"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Eval(c.expr), c.expected) << c.expr;
}

}  // namespace
