/*
 * Runs short Lua chunks against the script bindings of the camera, drag, tap and rotate classes
 * and compares the text each chunk returns with an expected string. Both suites are the booted
 * script fixture under another name, and each test walks a table of chunk and expected text, so
 * one more check is one more row. The second suite also installs a resource bundle with a camera
 * template before its rows run, because one of them creates a render-texture camera.
 */
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/assets/Asset.h"
#include "support/BootedScriptFixture.h"
#include "support/FakeResourceBundles.h"

namespace {

using CameraScriptApiTest = BootedScriptFixture;

TEST_F(CameraScriptApiTest, TheCameraClassesAnswerUnderTheirNames) {
    struct Case {
        const char* body;
        const char* expected;
    };
    // Numbers and flags are joined into one string, so "14nilnil" is x = 1, SweepLayer = 4 and two
    // nils: Clear drops OnDragEnd but keeps the parameter and the layer. Lua adds before it
    // concatenates, which makes 4 + 1 .. "true" into "5true". The saved field of view includes its
    // offset, 30 + 2 = 32. Where pcall is used, select(2, ...) drops its status and leaves the
    // error message.
    const Case cases[] = {
        {"local m = ClientFramework.LuaHelper.GetGameManager():GetGameModule('CameraModule')\n"
         "m.Fov = 30 m.FovOffset = 2 m:SaveFov() return m:LoadFov()",
         "32"},
        {"local m = CameraModule.New() m.Enable = false m.IsPostProcessOn = true m:PostProcessSwitch()\n"
         "return tostring(m.Enable) .. tostring(m.IsPostProcessOn) .. tostring(m:GetCamera())",
         "falsetruenil"},
        {"local m = CameraModule.New() m.Pos = ZarvoEngine.Vector3.New(1, 2, 3) return m.Pos.y", "2"},
        {"local l = ZarvoEngine.SceneObject.New('L'):AddComponent('LerpMoveCamera')\n"
         "return select(2, pcall(l.MoveTo, l))",
         "invalid arguments to method: LerpMoveCamera.MoveTo"},
        {"local l = ZarvoEngine.SceneObject.New('L'):AddComponent('LerpMoveCamera') l.EnableCameraModule = "
         "false\n"
         "return tostring(l.EnableCameraModule)",
         "nil"},  // write-only: the binding reads nothing back
        {"local l = ZarvoEngine.SceneObject.New('L'):AddComponent('LerpMoveCamera')\n"
         "l.OnMoveFinished = function() end l:MoveTo(l.transform) l:StopMove() return type(l.OnMoveFinished)",
         "function"},
        {"local b = ZarvoEngine.SceneObject.New('B'):AddComponent('BezierCamera')\n"
         "b.PercentTime = 4 b.MoveTime = 1 b.Debug = true b:MoveTo(1) b:SetPos(0)\n"
         "return b.PercentTime + b.MoveTime .. tostring(b.Debug)",
         "5true"},
        {"local V = ZarvoEngine.Vector3 local d = "
         "ZarvoEngine.SceneObject.New('D'):AddComponent('ModelDragCtrl')\n"
         "d:SetPlane(V.New(0, 1, 0)) d:SetPlane(V.New(0, 1, 0), V.New(0, 1, 0)) d.FstParam = {x = 1}\n"
         "d.SweepLayer = 4 d.OnDragEnd = function() end d:Clear()\n"
         "return d.FstParam.x .. d.SweepLayer .. tostring(d.Target) .. tostring(d.OnDragEnd)",
         "14nilnil"},
        {"local t = ZarvoEngine.SceneObject.New('T'):AddComponent('CritterTapController')\n"
         "t:AddClickEvent(function() end) t:ClearClickEvent() t.tapNorrel = t.sceneObject t.layer = 8\n"
         "t.penetrateUGUI = true return t.tapNorrel.name .. t.layer .. tostring(t.penetrateUGUI)",
         "T8true"},
        {"local r = ZarvoEngine.SceneObject.New('R'):AddComponent('CritterRotateController')\n"
         "r.rotateNorrel = r.sceneObject r.RTTextureObj = r.sceneObject r.CanUICamera = true\n"
         "return r.rotateNorrel.name .. r.RTTextureObj.name .. tostring(r.CanUICamera)",
         "RRtrue"},
    };
    // EXPECT lets the later rows run after a mismatch, and the streamed chunk tells which row
    // failed.
    for (const Case& c : cases)
        EXPECT_EQ(Run(c.body), c.expected) << c.body;
}

}  // namespace

namespace {

using LayerMaskScriptTest = BootedScriptFixture;

// Layer masks from scripts are the numbers' 32 bits, whichever way a script writes them: as the
// bit library gives them (negative with bit 31) or written out up to 0xFFFFFFFF.
TEST_F(LayerMaskScriptTest, MasksTakeTheScriptNumbersBits) {
    // The render-texture cameras' template.
    auto bundles = std::make_shared<FakeResourceBundles>();
    // The inner braces make "components" an array holding one object; the Camera in it carries the
    // cullingMask that the last row reads.
    bundles->templates["RTCamera"] = std::make_shared<engine::JsonAsset>(
        engine::AssetKind::Template, "RTCamera",
        nlohmann::json{{"format", 1},
                       {"root", {{"name", "RTCamera"}, {"components", {{{"type", "Camera"}}}}}}});
    ResourceBundles::Set(bundles);
    struct Case {
        const char* body;
        const char* expected;
    };
    // Controller masks read back signed: 2147483648 is bit 31 alone, so -2147483648, and
    // 4294967294 is 2^32 - 2, so -2. A camera's cullingMask reads back unsigned: -1 gives
    // 4294967295, and clearing bit 5 takes 32 off that, 4294967263.
    const Case cases[] = {
        {"local t = ZarvoEngine.SceneObject.New('T'):AddComponent('CritterTapController')\n"
         "t.layer = 0xFFFFFFFF local a = t.layer t.layer = bit.bnot(0) return a .. ' ' .. t.layer",
         "-1 -1"},
        {"local d = ZarvoEngine.SceneObject.New('D'):AddComponent('ModelDragCtrl')\n"
         "d.SweepLayer = 2147483648 d.ClickLayer = bit.lshift(1, 31) d.PickTargetLayer = 4294967294\n"
         "return d.SweepLayer .. ' ' .. d.ClickLayer .. ' ' .. d.PickTargetLayer",
         "-2147483648 -2147483648 -2"},
        {"RTCameraCtrl.AddRTCamrea(3) RTCameraCtrl.SetRTCameraTexture(3, nil, -1)\n"
         "local all = RTCameraCtrl.GetRTCamrea(3).cullingMask\n"
         "RTCameraCtrl.SetRTCameraTexture(3, nil, bit.bnot(bit.lshift(1, 5)))\n"
         "return all .. ' ' .. RTCameraCtrl.GetRTCamrea(3).cullingMask",
         "4294967295 4294967263"},
    };
    // The comparison is of text, so the sign counts: -1 and 4294967295 are the same 32 bits but
    // would not match.
    for (const Case& c : cases)
        EXPECT_EQ(Run(c.body), c.expected) << c.body;
}

}  // namespace
