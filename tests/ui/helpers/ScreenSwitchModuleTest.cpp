#include "ui/helpers/ScreenSwitchModule.h"

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "support/UiFixture.h"
#include "ui/root/UIManager.h"

namespace {

class ScreenSwitchModuleTest : public testing_support::UiFixture {};

}  // namespace

// An orthographic camera 7.5 units high on a 1334 x 750 screen spans 13.34 units: 0.01 a pixel.
TEST_F(ScreenSwitchModuleTest, ThePixelScaleAndEachCameraOnce) {
    auto* camera = engine::SceneObject::Create("UICamera")->Add<engine::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 3.75f;
    ScreenSwitchEffect effect;
    effect.SetMainCamera(camera);
    EXPECT_NEAR(effect.PixelScale(), 100, 1e-2);
    EXPECT_EQ(effect.MainCamera(), camera);
    effect.AddCamera(camera);
    effect.AddCamera(camera);
    effect.AddCamera(nullptr);
    EXPECT_EQ(effect.Cameras().size(), 1u);
}

// The UI camera is the effect's main camera; tagged as the scene's main camera too, it is listed once.
TEST_F(ScreenSwitchModuleTest, TheUICameraFirstAndOnce) {
    engine::Camera* ui = UIManager::GetInst()->UICamera();
    ASSERT_NE(ui, nullptr);
    ui->Owner().SetTag("MainCamera");
    auto* module = MakeRect("Switch").Owner().Add<ScreenSwitchModule>();
    rt.Frame();
    ASSERT_NE(module->Effect(), nullptr);
    EXPECT_EQ(module->Effect()->MainCamera(), ui);
    ASSERT_EQ(module->Effect()->Cameras().size(), 1u);
    EXPECT_EQ(module->Effect()->Cameras()[0].Get(), ui);
}
