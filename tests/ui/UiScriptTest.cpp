#include <gtest/gtest.h>

#include <string>

#include "boot/ClientBoot.h"
#include "engine/app/Application.h"
#include "engine/assets/Texture.h"
#include "engine/io/Files.h"
#include "support/ScriptFixture.h"
#include "ui/atlas/Atlas.h"

namespace {

class UiScriptTest : public ScriptFixture {
  protected:
    void SetUp() override {
        ScriptFixture::SetUp();
        WriteMain("function Main() end");
        manager->InitStart();
        engine::Application::Get().device.screenWidth = 64;
        engine::Application::Get().device.screenHeight = 32;
        engine::Application::Get().dataPath = data.Path();
    }
    void TearDown() override {
        ScriptFixture::TearDown();
        RuntimeAtlas::Atlas::Capacity = 16;
        engine::Application::Get().Reset();
    }
    std::string Run(const std::string& body) { return Eval("(function() " + body + " end)()"); }
    TempFolder data;
};

}  // namespace

// Pages are made with the constructor's defaults and driven from scripts; the class-wide capacity
// reads 16 until a script sets it.
TEST_F(UiScriptTest, AtlasPagesFromScripts) {
    EXPECT_EQ(Run("return RuntimeAtlas.Atlas.Capacity"), "16");
    EXPECT_EQ(Run("local a = RuntimeAtlas.Atlas.New()\n"
                  "local n = tostring(a.RT ~= nil and a.MainTexture ~= nil)\n"
                  "a:Build() a:Clear() a:Clear(false)\n"
                  "local s = a:GetSprite('none')\n"
                  "a:Destroy()\n"
                  "return n .. ' ' .. tostring(s) .. ' ' .. a.PixelsPerUnit"),
              "true nil 100");
    manager->DoString("RuntimeAtlas.Atlas.Capacity = 4");
    EXPECT_EQ(RuntimeAtlas::Atlas::Capacity, 4);
    EXPECT_EQ(Run("return (pcall(RuntimeAtlas.Atlas.New, 'wide'))"), "false");
}

// The class-wide capture takes a rectangle and writes the capture file; the pass-through flag is
// read and written on the class.
TEST_F(UiScriptTest, UIToolsCaptureAndFlagFromScripts) {
    runtime.Frame();
    EXPECT_EQ(Run("return UITools.CaptureScreen(Rect.New(0, 0, 10.5, 4.9)) ~= nil"), "true");
    auto png = engine::files::ReadBytes(data / "ScreenShot.png");
    ASSERT_TRUE(png);
    auto shot = engine::Texture::FromPng("Shot", *png);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->Width(), 10);
    EXPECT_EQ(shot->Height(), 4);
    EXPECT_EQ(Run("return (pcall(UITools.CaptureScreen, 1, 2))"), "false");
    EXPECT_EQ(Run("UITools.IsPassedEvent = true return UITools.IsPassedEvent"), "true");
    manager->DoString("UITools.IsPassedEvent = false");
    // No hooked atlas; the gray of a missing object is false.
    EXPECT_EQ(Run("return UITools.HookAtlas == nil"), "true");
    EXPECT_EQ(Run("return UITools.SetGrayGraphic(nil, true, '')"), "false");
    EXPECT_EQ(Run("UITools.UseOverlayMat(nil) return 1"), "1");
    EXPECT_EQ(Run("return (pcall(UITools.UseOverlayMat, 'icon'))"), "false");
    // The input switches are written, not read.
    EXPECT_EQ(
        Run("UITools.EnableUIEvent = false UITools.EnableGestrel = true UITools.HideAllUI(false) return 1"),
        "1");
}

// The lookup names from scripts: paths by transform or object, and the one GetComponentInChildren
// name serving the class-wide lookup (an object first) and a UITools instance's own lookup.
TEST_F(UiScriptTest, UIToolsLookupFromScripts) {
    boot::RegisterComponentTypes();
    EXPECT_EQ(Run("local a = ZarvoEngine.SceneObject.New('A') local b = ZarvoEngine.SceneObject.New('B')\n"
                  "b.transform:SetParent(a.transform)\n"
                  "local tools = b:AddComponent('UITools')\n"
                  "return UITools.GetTransPath(b) .. ' ' .. UITools.GetTransPath(b.transform) .. ' ' ..\n"
                  "  UITools.GetTransPath(nil) .. '|' .. tostring(UITools.GetObjByFindChild(a.transform, "
                  "'B') == b) ..\n"
                  "  ' ' .. tostring(UITools.GetComponentInChildren(a, 'UITools') == tools) ..\n"
                  "  ' ' .. tostring(tools:GetComponentInChildren('UITools') == tools) ..\n"
                  "  ' ' .. tostring(tools:GetComponentInChildren('UITools', true) == tools) ..\n"
                  "  ' ' .. tostring(UITools.GetComponentByFindChild(a.transform, 'C', 'UITools'))"),
              "A/B A/B |true true true true nil");
    EXPECT_EQ(Run("local ok, e = pcall(UITools.GetComponentInChildren, 1, 2) return e"),
              "invalid arguments to method: UITools.GetComponentInChildren");
}
