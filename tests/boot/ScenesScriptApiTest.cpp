/*
 * Checks the scene, camera and town classes from Lua in a booted client, first by using them with
 * little or nothing around them, then by calling members with nil in place of their object. Each
 * row is a snippet whose returned text, or caught error message, must match exactly. Rows create
 * the scene objects they need, so they do not depend on each other's variables.
 */
#include <string>

#include "support/BootedScriptFixture.h"

namespace {

using ScenesScriptApiTest = BootedScriptFixture;

TEST_F(ScenesScriptApiTest, TheWalkableSceneClassesAnswerUnderTheirNames) {
    struct Case {
        const char* body;
        const char* expected;
    };
    // Copying a camera config carries the distance of 12 over, but the change speed and level come
    // out as 1 and 0 rather than the 5 and 3 set on the source. The config component takes its
    // name from its scene object, PF_Well, and a write to CameraSpeed shows in m_CameraSpeed.
    // ReleaseAll follows a zero-delay callback directly, and the count of 0 shows that the
    // callback was not run on the spot. An unknown id makes GetSceneObjPos return false together
    // with a zero position.
    const Case cases[] = {
        {"local c = HeadLookCameraConfig.New() return c.m_CameraFOV .. ' ' .. c.m_Distance .. ' ' .. "
         "c.m_YawAngle ..\n"
         "' ' .. c.m_ActionTimeDelay .. ' ' .. c.m_DistancePect .. ' ' .. tostring(c.m_HasCurve)",
         "45 20 -15 -1 100 false"},
        {"local s = HeadLookCameraConfig.New() s.m_ChangeSpeed = 5 s.m_Distance = 12 s.m_Level = 3\n"
         "local c = HeadLookCameraConfig.New(s) return c.m_ChangeSpeed .. ' ' .. c.m_Distance .. ' ' .. "
         "c.m_Level",
         "1 12 0"},
        {"return select(2, pcall(HeadLookCameraConfig.New, 1, 2))",
         "invalid arguments to ctor method: HeadLookCameraConfig.New"},
        {"local o = ZarvoEngine.SceneObject.New('PF_Well'):AddComponent('HeadLookCameraConfigObj')\n"
         "o.m_Config.CameraLookOffset = ZarvoEngine.Vector3.New(0, 2, 0) o.m_Config.CameraSpeed = 4\n"
         "return o.m_Config.m_Name .. ' ' .. o.m_Config.m_CameraLookOffset.y .. ' ' .. "
         "o.m_Config.m_CameraSpeed",
         "PF_Well 2 4"},
        {"local b = ZarvoEngine.SceneObject.New('N'):AddComponent('BubbleInfo') b.UIOffset = "
         "ZarvoEngine.Vector3.New(0, 3, 0)\n"
         "b.CheckCameraCanViewLength = 0 b:CheckMainCameraCanView() b:SetText('t', 'm') "
         "b:Set3DUIShowState(false)\n"
         "return b.UIOffset.y .. tostring(b.UIRootObj) .. tostring(b.IsLoadOk)",
         "3nilfalse"},
        {"local d = ZarvoEngine.SceneObject.New('D'):AddComponent('SceneDollBase') local n = 0\n"
         "d:SetDelayTimeCallback(0, function() n = n + 1 end) d:ReleaseAll() return n",
         "0"},
        {"local t = ZarvoEngine.SceneObject.New('Town'):AddComponent('GameTownSceneControl')\n"
         "local found, pos = t:GetSceneObjPos(99) local ok, p = "
         "GameTownSceneControl.RandomPoint(ZarvoEngine.Vector3.New(1, 2, 3), nil)\n"
         "t.CanClick = false t:SetClickObjCallbackLuaFunc({}, function() end, nil, nil, nil, nil, nil, nil, "
         "nil)\n"
         "return tostring(found) .. pos.x .. tostring(ok) .. p.y .. tostring(t.CanClick) ..\n"
         "tostring(ClientFramework.LuaHelper.GetGameTownSceneControl() == t) .. tostring(t.OwnPlayerObj)",
         "false0true2falsetruenil"},
        {"local p = ZarvoEngine.SceneObject.New('P'):AddComponent('PlayerMoveController') p:StopWalkAni()\n"
         "return tostring(GameTownShaderControl.GetInst())",
         "nil"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Run(c.body), c.expected) << c.body;
}

// The members that take their object as a plain first argument: nil there is a script error, as
// for a member called on nil, never a call on no object.
TEST_F(ScenesScriptApiTest, AnObjectArgumentOfNilIsAnError) {
    struct Case {
        const char* call;
        const char* member;
    };
    // Each call text is pasted between the brackets of pcall, so its first item is the function
    // itself and the nil after it stands where the object belongs. Remaining arguments are well
    // formed, which leaves the nil object as the cause of the error.
    const Case cases[] = {
        {"GameTownSceneControl.OwnPlayerGoto, nil, ZarvoEngine.Vector3.New(0, 0, 0)", "OwnPlayerGoto"},
        {"GameTownSceneControl.OnePlayerGoto, nil, 1, ZarvoEngine.Vector3.New(0, 0, 0)", "OnePlayerGoto"},
        {"GameGuildSceneControl.OnePlayerGoto, nil, 1, ZarvoEngine.Vector3.New(0, 0, 0)", "OnePlayerGoto"},
        {"GameGuildSceneControl.OnClickObjFunc, nil, {}", "OnClickObjFunc"},
        {"GameHomeSceneControl.OnClickObjFunc, nil, {}", "OnClickObjFunc"},
        {"ShowCharacterModel.HidePlayerModel, nil", "HidePlayerModel"},
        {"ShowCharacterModel.ShowPlayerModel, nil, 'm', 1, 'o', nil", "ShowPlayerModel"},
        {"UITools.CaptureScreen, nil, nil, Rect.New(0, 0, 1, 1)", "CaptureScreen"},
        {"UITools.GetComponentInChildren, nil, 'UITools', true", "GetComponentInChildren"},
    };
    // select(2, ...) drops the success flag and keeps the message. The whole text is compared, so
    // the error must name the member called: for OwnPlayerGoto it is "attempt to index
    // OwnPlayerGoto on a nil value".
    for (const Case& c : cases)
        EXPECT_EQ(Run(std::string("return select(2, pcall(") + c.call + "))"),
                  std::string("attempt to index ") + c.member + " on a nil value")
            << c.call;
}

}  // namespace
