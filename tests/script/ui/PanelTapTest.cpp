/*
 * Follows one panel from a bundle file to a Lua click handler. The bundle has to be open before
 * the script asks the panel manager for the panel, and the panel has to be up before touches are
 * sent. Nothing moves on by itself: frames are run by hand to finish the opening and to carry each
 * touch to the UI. The script leaves its results in Lua globals, which the test reads with Eval.
 */
#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleWriter.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/InputModule.h"
#include "engine/ui/RectTransform.h"
#include "support/BundleTestSupport.h"
#include "support/ScriptHostFixture.h"
#include "support/UiFixture.h"

namespace {

// The whole way of a panel: a template in a bundle file, opened by a script through the panel
// manager, its script binding its button, and a finger tapping it through the injected input.
class PanelTapTest : public testing_support::ScriptHostFixture {
  protected:
    void SetUp() override {
        ScriptHostFixture::SetUp();
        // The engine's own assets serve the templates.
        ClientFramework::PanelManager::SetTemplateSourceForTesting(nullptr);
        testing_support::MakeTappableUiRoot();
    }
    void TearDown() override {
        ScriptHostFixture::TearDown();
        engine::Application::Get().Reset();
    }
    void WriteBundle() {
        engine::BundleWriter writer("ui/ui_tap_panel.vbdl");
        // Anchors from 0,0 to 1,1 with size 0 stretch the root over its parent; equal anchors of
        // 0.5 centre the button, and its size is then 200 by 100.
        auto rect = [](nlohmann::json min, nlohmann::json max, nlohmann::json size) {
            return nlohmann::json{{"type", "RectTransform"},
                                  {"fields", {{"anchorMin", min}, {"anchorMax", max}, {"sizeDelta", size}}}};
        };
        // nlohmann::json turns a list of string-keyed pairs into an object and other lists into
        // arrays, so the extra braces around OkButton make children an array of one.
        writer.AddJson(engine::AssetKind::Template, "ui_tap_panel",
                       {{"format", 1},
                        {"root",
                         {{"name", "ui_tap_panel"},
                          {"components", {rect({0, 0}, {1, 1}, {0, 0})}},
                          {"children",
                           {{{"name", "OkButton"},
                             {"components",
                              {rect({0.5, 0.5}, {0.5, 0.5}, {200, 100}),
                               {{"type", "Image"}},
                               {{"type", "Button"}}}}}}}}}});
        auto bytes = writer.Build();
        ASSERT_TRUE(bytes);
        ASSERT_NE(engine::AssetBundle::OpenFile(folder.Write("ui_tap_panel.vbdl", *bytes)), nullptr);
    }
    // Press and release get a frame each, so the UI sees the finger down before it sees it lifted.
    void Tap(engine::Vector2 at) {
        input.TouchDown(0, at);
        runtime.Frame();
        input.TouchUp(0);
        runtime.Frame();
    }

    bundle_test::Cleanup cleanup;
    TempFolder folder;
    engine::InputSystem input{runtime};
};

}  // namespace

TEST_F(PanelTapTest, AScriptsPanelFromABundleAnswersATapOnItsButton) {
    WriteBundle();
    // The global table bears the panel's name and must exist before CreatePanel. OnOk stores false
    // if it gets the wrong self, so the last check covers both self and the button.
    Lua("ui_tap_panel = {}\n"
        "function ui_tap_panel.Awake(go)\n"
        "  local b = go:GetComponent('LuaBehaviour')\n"
        "  b:AddClick(go.transform:Find('OkButton').sceneObject, ui_tap_panel.OnOk, ui_tap_panel)\n"
        "end\n"
        "function ui_tap_panel.OnOk(self, button) clicked = (self == ui_tap_panel) and button.name end\n"
        "ClientFramework.PanelManager.CreatePanel('ui/ui_tap_panel.vbdl', function(owner, panel) opened = "
        "panel.name end, {})");
    runtime.Frames(3);
    EXPECT_EQ(Eval("opened"), "ui_tap_panel");
    // Past the shared click cool-down of the start.
    runtime.Frame(0.3f);
    Tap({100, 100});  // beside the button
    EXPECT_EQ(Eval("clicked"), "nil");
    Tap({667, 375});
    EXPECT_EQ(Eval("clicked"), "OkButton");
}
