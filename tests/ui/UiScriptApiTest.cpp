/*
 * Drives the UI classes from Lua and checks what scripts get back, as text or through effects seen
 * from C++. The fixture registers the component types and starts the script manager with an empty
 * Main, so the snippets of each test are what exercises the bindings. One test evaluates a table
 * of independent expressions. The other moves a link event between two rich texts by script while
 * C++ listeners record which calls arrive, so both sides must be looking at the same components.
 */
#include <string>
#include <vector>

#include "boot/ClientBoot.h"
#include "support/ScriptFixture.h"
#include "ui/text/TextPic.h"

namespace {

class UiScriptApiTest : public ScriptFixture {
  protected:
    void SetUp() override {
        ScriptFixture::SetUp();
        // Registered before any test script runs, because the snippets create components by their
        // type name, as in AddComponent('TextPic').
        boot::RegisterComponentTypes();
        WriteMain("function Main() end");
        manager->InitStart();
    }
};

TEST_F(UiScriptApiTest, ScriptsReachTheUiClassesUnderTheirNames) {
    // Each row is a Lua expression and the text it must evaluate to; nil and booleans are compared
    // by their printed names. Rows join several checks into one string, using tostring for
    // booleans because Lua's .. accepts only strings and numbers. In the TextPic row,
    // "20falsetrue" is a width of 20 for the two visible letters at font size 20, then the refused
    // write to preferredWidth, then the function read back as the same one.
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
        {"(function() local go = ZarvoEngine.SceneObject.New('L') local l = "
         "go:AddComponent('UIScrollRectWithBar')\n"
         " local f = function() end l.FillCellAction = f l:RefillCells(0) l:ResetThreshold()\n"
         " return tostring(l.FillCellAction == f) .. l.DataCount .. l.VerticalNormalizedPosition end)()",
         "true00"},
        {"(function() local go = ZarvoEngine.SceneObject.New('D') go:AddComponent('Dropdown')\n"
         " local d = go:AddComponent('DropDownHelper') local got d.OnOptionsChanged = function(i) got = i "
         "end\n"
         " d:AddOption('a', false, false) d:AddOption('b', false, true) d:SetValue(1)\n"
         " return d:GetDropDownValue() .. tostring(d.OnOptionsChanged ~= nil) end)()",
         "1true"},
        {"(function() local go = ZarvoEngine.SceneObject.New('M') local m = "
         "go:AddComponent('HollowOutMask')\n"
         " m.IsHollowEvent = true return m.IsHollowEvent end)()",
         "true"},
        // The rich text measures the text as shown; its sizes are read-only, its function reads back.
        {"(function() local go = ZarvoEngine.SceneObject.New('T') local t = go:AddComponent('TextPic')\n"
         " t.fontSize = 20 t.text = '<a href=x>ab</a>' local f = function() end t.luaFunction = f\n"
         " local ok = pcall(function() t.preferredWidth = 1 end)\n"
         " return t.preferredWidth .. tostring(ok) .. tostring(t.luaFunction == f) end)()",
         "20falsetrue"},
        {"type(UIDiffSizeWarpContent.OnInitializeItem) .. type(UIDiffSizeWarpContent.OnLoadHistoryItem)",
         "functionfunction"},
        {"(function() local go = ZarvoEngine.SceneObject.New('W') local l = "
         "go:AddComponent('UIDiffSizeWarpContent')\n"
         " local f = function() end l.onInitializeItemLua = f l.needMoveTop = false\n"
         " return tostring(l.onInitializeItemLua == f) .. tostring(l.needMoveTop) .. "
         "tostring(l._ScrollRect)\n"
         "  .. select(2, pcall(function() l:AddItem(1) end)) end)()",
         "truefalsenilinvalid arguments to method: UIDiffSizeWarpContent.AddItem"},
        // The scroll view's callbacks read back what was written and run after its own handling.
        {"(function() local go = ZarvoEngine.SceneObject.New('S') local s = go:AddComponent('ReScrollRect')\n"
         " local got = '' local f = function() got = got .. 'down' end s.OnPointerDown = f\n"
         " s.OnPointerDownWithParam = ReScrollRect.OnScrollBeginDragWithParam(function(self, e)\n"
         "  got = got .. self.name .. tostring(e ~= nil) end, {name = '+'})\n"
         " s:OnBeginDrag(ZarvoEngine.PointerEventData.New(nil))\n"
         " return tostring(s.OnPointerDown == f) .. got .. type(ReScrollRect.OnScrollExit) end)()",
         "truedown+truefunction"},
    };
    // EXPECT_EQ lets the remaining rows run after a mismatch, and the printed expression tells
    // which row failed. Rows assign only locals, so none leaves a global behind for the next.
    for (const Case& c : cases)
        EXPECT_EQ(Eval(c.expr), c.expected) << c.expr;
}

// Scripts read a rich text's link event, clear it, and hand it to another text, which then calls
// the same listeners; nil leaves a text without listeners, and no other kind of event is taken.
TEST_F(UiScriptApiTest, ScriptsReadClearAndHandOnTheLinkEventOfARichText) {
    // a and b are globals on purpose: locals would end with this chunk, and the later DoString and
    // Eval calls still use them.
    manager->DoString(
        "a = ZarvoEngine.SceneObject.New('A'):AddComponent('TextPic')\n"
        "b = ZarvoEngine.SceneObject.New('B'):AddComponent('TextPic')");
    TextPic* a = runtime.FindActive("A")->Get<TextPic>();
    TextPic* b = runtime.FindActive("B")->Get<TextPic>();
    std::vector<std::string> heard;
    // The prefix names the text a listener was added through, not the one that is invoked, so a
    // handed-over listener can be recognised.
    a->onHrefClick().Add([&](std::string target) { heard.push_back("a:" + target); });
    b->onHrefClick().Add([&](std::string target) { heard.push_back("b:" + target); });
    // The count is 0 although a listener was just added from C++: listeners added at run time are
    // not persistent ones.
    EXPECT_EQ(Eval("type(a.onHrefClick) .. a.onHrefClick:GetPersistentEventCount()"), "userdata0");

    manager->DoString("a.onHrefClick = b.onHrefClick");
    // Assignment replaces a's listeners instead of adding to them: "x" is heard once, as "b:x",
    // and no "a:x" appears.
    a->onHrefClick().Invoke("x");
    EXPECT_EQ(heard, (std::vector<std::string>{"b:x"}));
    manager->DoString("b.onHrefClick:RemoveAllListeners()");
    // b was cleared after the hand-over, so "y" reaches nobody, while a still calls the listener
    // it took and "z" arrives as "b:z".
    b->onHrefClick().Invoke("y");
    a->onHrefClick().Invoke("z");
    EXPECT_EQ(heard, (std::vector<std::string>{"b:x", "b:z"})) << "each text holds its own listeners";
    manager->DoString("a.onHrefClick = nil");
    a->onHrefClick().Invoke("w");
    // Still the two earlier entries, so "w" was not heard.
    EXPECT_EQ(heard.size(), 2u);
    // A Button's onClick is a different event type. The pcall turns the refusal into a message,
    // and searching for a part of it leaves the rest of the wording free.
    EXPECT_NE(Eval("select(2, pcall(function()\n"
                   " a.onHrefClick = ZarvoEngine.SceneObject.New('C'):AddComponent('Button').onClick end))")
                  .find("takes the link-click event"),
              std::string::npos);
}

}  // namespace
