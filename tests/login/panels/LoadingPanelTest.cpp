/*
 * Checks that a panel component passes each frame and each disabling on to the Lua table that
 * bears its object's name. One fixture runs the component with no Lua host; the other opens the
 * panel through PanelManager and installs Lua tables whose functions append to a global list. A
 * test drives the component with runtime.Frame(), SetActive() or DestroyNow(), then reads the list
 * with Take(), which also empties it. An expected string therefore covers just what happened since
 * the previous Take().
 */
#include "login/panels/UI_Loading_Update.h"

#include <gtest/gtest.h>

#include "engine/world/ComponentRegistry.h"
#include "script/ui/PanelManager.h"
#include "support/ScriptHostFixture.h"
#include "support/ShellFixture.h"

using ClientFramework::PanelManager;

namespace {

class LoadingPanelNoHostTest : public ShellFixture {
  protected:
    engine::LogCapture logs;
};

// The panel made by the panel manager from the template path, over a running Lua host whose
// module writes every call it gets.
class LoadingPanelTest : public testing_support::ScriptHostFixture {
  protected:
    void SetUp() override {
        ScriptHostFixture::SetUp();
        templates->Put("UI_Loading_Panel", "UI_Loading_Panel",
                       {{"name", "LoadingRoot"}, {"components", {{{"type", "UI_Loading_Update"}}}}});
        // select('#', ...) counts the arguments, nils included, so "Update0" means that Update was
        // called with nothing at all, not even the table as self.
        Lua("calls = {}\n"
            "local function rec(name) return function(...) calls[#calls + 1] = name .. select('#', ...) end "
            "end\n"
            "UI_Loading_Panel = {Update = rec('Update'), Close = rec('Close')}\n"
            "Other = {Update = rec('Other.Update')}");
    }
    engine::SceneObject* Open() {
        engine::SceneObject* made = nullptr;
        // The callback may come during the call or in a later frame, so up to three frames are run
        // for it. If it never comes the result is null, which callers must assert on.
        PanelManager::CreatePanel(
            "UI_Loading_Panel", [&](engine::SceneObject* p) { made = p; }, true);
        for (int i = 0; i < 3 && !made; ++i)
            runtime.Frame();
        return made;
    }
    // The calls since the last look, with the number of arguments each got.
    std::string Take() {
        std::string s = Eval("table.concat(calls, ' ')");
        Lua("calls = {}");
        return s;
    }
};

}  // namespace

TEST_F(LoadingPanelNoHostTest, BeforeTheLuaHostExistsNothingIsCalledOrReported) {
    auto* panel = engine::SceneObject::Create("UI_Loading_Panel");
    panel->Add<UI_Loading_Update>();
    runtime.Frame();
    panel->SetActive(false);
    panel->SetActive(true);
    runtime.Frame();
    runtime.DestroyNow(panel);
    // gtest evaluates the streamed message after a failure, so front() is not reached while the
    // list is empty.
    EXPECT_TRUE(logs.Entries().empty()) << logs.Entries().front().text;
}

TEST_F(LoadingPanelTest, TemplateTypeIsRegistered) {
    engine::SceneObject* panel = Open();
    ASSERT_NE(panel, nullptr);
    EXPECT_NE(panel->Get<UI_Loading_Update>(), nullptr);
    EXPECT_NE(engine::ComponentRegistry::Get().Find("UI_Loading_Update"), nullptr);
}

TEST_F(LoadingPanelTest, EachFrameCallsUpdateAndEachDisablingCallsCloseOfTheObjectsModule) {
    engine::SceneObject* panel = Open();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetName(), "UI_Loading_Panel");
    // Drops whatever opening the panel recorded, so that two frames give exactly two entries.
    Take();
    runtime.Frame();
    runtime.Frame();
    EXPECT_EQ(Take(), "Update0 Update0");
    // Disabled and enabled again: "Close" at each disabling, no update while disabled.
    auto* bridge = panel->Get<UI_Loading_Update>();
    bridge->SetEnabled(false);
    runtime.Frame();
    bridge->SetEnabled(true);
    // The first "Close0" came from disabling the component, this one comes from deactivating its
    // object. The component has to be enabled again first for there to be a second disabling.
    panel->SetActive(false);
    runtime.Frame();
    EXPECT_EQ(Take(), "Close0 Close0");
    panel->SetActive(true);
    // The module follows the object's name at each call; "Other" has no "Close".
    panel->SetName("Other");
    runtime.Frame();
    runtime.DestroyNow(panel);
    EXPECT_EQ(Take(), "Other.Update0");
}

TEST_F(LoadingPanelTest, DestroyedWhileActiveCallsClose) {
    engine::SceneObject* panel = Open();
    ASSERT_NE(panel, nullptr);
    Take();
    runtime.DestroyNow(panel);
    EXPECT_EQ(Take(), "Close0");
}

TEST_F(LoadingPanelTest, MissingFunctionsAreSilentAndScriptErrorsAreLoggedEveryFrame) {
    engine::SceneObject* panel = Open();
    ASSERT_NE(panel, nullptr);
    panel->SetName("Nowhere");  // no such module
    logs.Clear();
    runtime.Frame();
    // Deactivating looks up Close as the frame looked up Update, so both lookups meet the missing
    // module.
    panel->SetActive(false);
    panel->SetActive(true);
    EXPECT_TRUE(logs.Entries().empty()) << logs.Entries().front().text;

    // 'tried' is recorded before the error is raised, which proves that the function was entered.
    // Two frames give two tries and two log entries: a failing script is neither switched off nor
    // reported just once.
    Lua("Broken = {Update = function() calls[#calls + 1] = 'tried' error('loading bar gone') end}");
    panel->SetName("Broken");
    Take();
    runtime.Frame();
    runtime.Frame();
    EXPECT_EQ(Take(), "tried tried");
    EXPECT_EQ(logs.Count(engine::LogLevel::Exception), 2u);
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Exception, "loading bar gone"));
}

TEST_F(LoadingPanelTest, AClosedLuaStateIsLikeNoHost) {
    engine::SceneObject* panel = Open();
    ASSERT_NE(panel, nullptr);
    manager->Close();
    // Cleared after the closing, so that the check covers the frame and the destruction alone.
    logs.Clear();
    runtime.Frame();
    runtime.DestroyNow(panel);
    EXPECT_TRUE(logs.Entries().empty()) << logs.Entries().front().text;
}
