/*
 * Covers the small display helpers: fitting an orthographic camera around a box, comparing floats
 * with a tolerance, holding the ambient light, and drawing the clock and log labels. The geometry
 * and comparison helpers are called directly, while the components only act when the fixture's
 * runtime runs a frame, so those tests alternate settings, frames and checks. Ambient light and
 * the log's switch are global state that outlives a single component.
 */
#include "engine/math/Bounds.h"
#include "engine/render/Camera.h"
#include "engine/render/GuiPass.h"
#include "engine/render/RenderSettings.h"
#include "engine/world/Transform.h"
#include "shell/display/DisplayHelpers.h"
#include "support/MathExpect.h"
#include "support/ShellFixture.h"

namespace {
class Display : public ShellFixture {};
}  // namespace

TEST_F(Display, FitToBoundsGeometry) {
    auto* camera = engine::SceneObject::Create("Shadow")->Add<engine::Camera>();
    // Looking along world z at a box 4 wide, 2 high and 6 deep.
    ShadowCameraFitter::FitToBounds(engine::Bounds({1, 2, 3}, {4, 2, 6}), *camera);
    EXPECT_TRUE(camera->orthographic);
    // Aspect is width over height, 4 / 2, and the size is half the height, 2 / 2. The camera sits
    // on the front face of the box, so near is 0 and far is the full depth of 6.
    EXPECT_FLOAT_EQ(camera->Aspect(), 2.0f);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 1.0f);
    EXPECT_FLOAT_EQ(camera->nearClipPlane, 0.0f);
    EXPECT_FLOAT_EQ(camera->farClipPlane, 6.0f);
    ExpectNear(camera->GetTransform().Position(), engine::Vector3(1, 2, 0), 1e-5f);  // moved back by 3
    // A box of size zero: at the point, size 1, near 0, far 0.1.
    ShadowCameraFitter::FitToBounds(engine::Bounds({5, 5, 5}, {0, 0, 0}), *camera);
    ExpectNear(camera->GetTransform().Position(), engine::Vector3(5, 5, 5), 1e-5f);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 1.0f);
    EXPECT_FLOAT_EQ(camera->farClipPlane, 0.1f);
    EXPECT_FLOAT_EQ(camera->Aspect(), 1.0f);
    // Turned to look down (x 90): the box's depth is along y now.
    camera->GetTransform().SetEulerAngles({90, 0, 0});
    ShadowCameraFitter::FitToBounds(engine::Bounds({0, 0, 0}, {4, 2, 6}), *camera);
    // Seen from above, the width is x (4), the height is z (6) and the depth is y (2). That gives
    // size 3, aspect 4 / 6 and far 2, with the camera raised by half the depth to y 1.
    EXPECT_NEAR(camera->orthographicSize, 3.0f, 1e-4f);
    EXPECT_NEAR(camera->Aspect(), 2.0f / 3.0f, 1e-4f);
    EXPECT_NEAR(camera->farClipPlane, 2.0f, 1e-4f);
    ExpectNear(camera->GetTransform().Position(), engine::Vector3(0, 1, 0), 1e-4f);
}

TEST_F(Display, NearlyEqualIsStrict) {
    EXPECT_TRUE(FloatCompareUtil::IsNearlyEqual(1.0f, 1.01f));  // the float difference is just below 0.01
    EXPECT_FALSE(FloatCompareUtil::IsNearlyEqual(1.0f, 1.02f));
    // A difference equal to the tolerance does not pass.
    EXPECT_FALSE(FloatCompareUtil::IsNearlyEqual(0.0f, 0.5f, 0.5f));
    // A tolerance of -1 falls back to the default, as no difference could be below it; 0.005 then
    // passes.
    EXPECT_TRUE(FloatCompareUtil::IsNearlyEqual(engine::Vector2(1, 2), engine::Vector2(1.005f, 2), -1));
    EXPECT_FALSE(FloatCompareUtil::IsNearlyEqual(engine::Vector2(1, 2), engine::Vector2(1, 2.5f), 0.1f));
}

TEST_F(Display, AmbientLightHeldAndPutBack) {
    // This is a reference to the live setting, so the checks below see what the updater writes.
    engine::Color& ambient = engine::RenderSettings::Current().ambientLight;
    ambient = engine::Color::grey;
    auto* updater = engine::SceneObject::Create("Env")->Add<EnvLightingUpdater>();
    updater->AmbientColor = engine::Color::red;
    runtime.Frame();
    EXPECT_EQ(ambient, engine::Color::red);
    updater->SetEnabled(false);  // no reset: the last colour stays
    EXPECT_EQ(ambient, engine::Color::red);
    updater->ResetWhenDisable = true;
    // Blue has to be in place before the component is enabled, because the colour found then is
    // the one put back.
    ambient = engine::Color::blue;
    updater->SetEnabled(true);
    runtime.Frame();
    updater->SetEnabled(false);
    EXPECT_EQ(ambient, engine::Color::blue);
}

TEST_F(Display, ClockAndLogLabels) {
    engine::GuiPass gui(runtime);
    engine::SceneObject::Create("Clock")->Add<Clock>();
    auto* log = engine::SceneObject::Create("Log")->Add<DebugLog>();
    runtime.Frame(0.25f);
    ASSERT_EQ(gui.Labels().size(), 1u);  // logging off: no log label
    const engine::GuiLabel& clock = gui.Labels()[0];
    EXPECT_EQ(clock.rect, engine::Rect(10, 10, 300, 50));
    EXPECT_EQ(clock.text, "0.25");
    EXPECT_EQ(clock.fontSize, 30);
    EXPECT_EQ(clock.color, engine::Color(0, 1, 1, 1));
    DebugLog::SetEnableState(true, false);
    log->SetShowMsgOnScreen(true);
    DebugLog::Log("hello");
    runtime.Frame(0.25f);
    // Two labels and not three: the list holds the latest frame only.
    ASSERT_EQ(gui.Labels().size(), 2u);
    // The clock adds up the frame times, 0.25 + 0.25, and shows two decimals.
    EXPECT_EQ(gui.Labels()[0].text, "0.50");
    const engine::GuiLabel& buffer = gui.Labels()[1];
    EXPECT_EQ(buffer.rect, engine::Rect(0, 30, 400, 700));
    EXPECT_EQ(buffer.color, engine::Color::green);
    EXPECT_EQ(buffer.text, "<=========0=========>\nhello\n");
}
