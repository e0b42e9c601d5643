/*
 * Runs short Lua chunks in the booted client and compares the text each returns with an expected
 * string. Two scene objects are set up first: one carries the isle controller that scripts reach
 * as a static instance, the other is looked up by its name. The chunks share these objects and run
 * in table order, so what one changes is there for the next.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/world/SceneObject.h"
#include "scenes/map/GenericMapSceneCtrl.h"
#include "scenes/map/RuvuDeRadirevaSceneControl.h"
#include "scenes/town/HeadLookCameraConfig.h"
#include "support/BootedScriptFixture.h"

namespace {

// The map and scheduler classes as scripts reach them in the booted client.
class MapScriptApiTest : public BootedScriptFixture {};

}  // namespace

TEST_F(MapScriptApiTest, TheMapClassesAnswerUnderTheirScriptNames) {
    engine::SceneObject* host = engine::SceneObject::Create("Isle");
    // Kept inactive until both components are on it, so the controller does not start before the
    // camera configuration is there.
    host->SetActive(false);
    host->Add<HeadLookCameraConfigObj>();
    auto* isle = host->Add<RuvuDeRadirevaSceneControl>();
    host->SetActive(true);
    // The name matters: two of the cases find this object with Find('Map').
    engine::SceneObject* map = engine::SceneObject::Create("Map");
    map->Add<GenericMapSceneCtrl>();
    struct Case {
        const char* body;
        // In tostring(pcall(...)) only the success flag is turned into text, so "false" means the
        // call raised an error.
        const char* expected;
    };
    // Order counts: the seventh case sets Instance to nil, so the cases that use Instance stand
    // before it. The last case joins its checks: "nilnil" for two unset actions, "true" for the
    // same functions read back, "nil" after clearing one, "true" for the scene's camera.
    const Case cases[] = {
        // The scheduler's functions live on the class table; ClearScene takes nothing or an alias.
        {"local S = SceneSchedulerNative S.ClearScene() S.ClearScene(3) S.SetNeedLoading(true, false)\n"
         "S.AddScene(1, 'Nowhere') return tostring(S.IsBusy()) .. ' ' .. S.GetLoadProgress()",
         "false 1"},
        {"return tostring(pcall(SceneSchedulerNative.ClearScene, 'x'))", "false"},
        {"local c = RuvuDeRadirevaSceneControl.Instance return c:IsInFrustum(c.transform) ~= nil", "true"},
        {"local c = RuvuDeRadirevaSceneControl.Instance c.BubbleUIOffset = ZarvoEngine.Vector3.New(0, 4, 0)\n"
         "return c.BubbleUIOffset.y",
         "4"},
        {"local c = RuvuDeRadirevaSceneControl.Instance c:PlayPlayerAnime(42, 3) c:PlayPlayerAnime(42, 3, "
         "true)\n"
         "return tostring(c:GetBubbleInfo('42'))",
         "nil"},
        {"local c = RuvuDeRadirevaSceneControl.Instance return tostring(pcall(function() c.UiCamera = nil "
         "end))",
         "false"},
        {"RuvuDeRadirevaSceneControl.Instance = nil return tostring(RuvuDeRadirevaSceneControl.Instance)",
         "nil"},
        {"local m = MapCameraCtrl.New() m:InitSceneBound({-10, -5, 20, 15}) m.OnTapAction = function(o) end\n"
         "return tostring(pcall(MapCameraCtrl.New, 1)) .. ' ' .. tostring(pcall(m.CameraFollowTarget, m))",
         "false false"},
        {"local g = SceneSchedulerNative.Find('Map'):GetComponent('GenericMapSceneCtrl')\n"
         "g:SetRayActions(function(o) end, function(x, z) end) return tostring(g.CameraCtrl ~= nil)",
         "true"},
        // The actions read back what the scripts gave, also through the map scene's SetRayActions.
        {"local m = MapCameraCtrl.New() local before = tostring(m.OnTapAction) .. tostring(m.OnPanAction)\n"
         "local tap, pan = function(o) end, function(x, z) end m.OnTapAction = tap m.OnPanAction = pan\n"
         "local mine = rawequal(m.OnTapAction, tap) and rawequal(m.OnPanAction, pan) m.OnPanAction = nil\n"
         "local g = SceneSchedulerNative.Find('Map'):GetComponent('GenericMapSceneCtrl') "
         "g:SetRayActions(tap, pan)\n"
         "local c = g.CameraCtrl local theirs = rawequal(c.OnTapAction, tap) and rawequal(c.OnPanAction, "
         "pan)\n"
         "return before .. tostring(mine) .. tostring(m.OnPanAction) .. tostring(theirs)",
         "nilniltrueniltrue"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(Run(c.body), c.expected);
    }
    // The nil assigned by the script must have reached the C++ static, not just a field of the Lua
    // table.
    EXPECT_EQ(RuvuDeRadirevaSceneControl::Instance(), nullptr);
    // Static state outlives the loop, so the controller is put back before the fixture tears down.
    RuvuDeRadirevaSceneControl::SetInstance(isle);
}
