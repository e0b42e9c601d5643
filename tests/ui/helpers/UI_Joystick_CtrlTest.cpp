/*
 * Feeds finger positions to UpdateStick and checks where the knob and base end up, the power, the
 * pointer and what the move callback receives. The table is written in world units; Screen turns
 * each finger into the screen point UpdateStick takes. One stick serves all the cases, so the base
 * is put back at the origin before each of them.
 */
#include "ui/helpers/UI_Joystick_Ctrl.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "support/UiFixture.h"
#include "ui/root/UIManager.h"

namespace {

// A stick of radius 80 whose base stands at the origin, fingers placed by their world points
// through the UI camera.
class JoystickTest : public testing_support::UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        engine::RectTransform& area = MakeRect("Stick");
        area.SetSizeDelta({400, 400});
        engine::RectTransform& bg = MakeRect("Bg", &area);
        engine::RectTransform& fg = MakeRect("Fg", &bg);
        engine::RectTransform& point = MakeRect("Point", &bg);
        stick = area.Owner().Add<UI_Joystick_Ctrl>();
        stick->SetImage(bg.Owner().Add<engine::Image>(), fg.Owner().Add<engine::Image>(),
                        point.Owner().Add<engine::Image>());
        base = &bg;
        knob = &fg;
        pointer = &point;
        // Keeps only the latest report, which the loop reads straight after UpdateStick returns.
        stick->OnJoystickMoveFunc = [this](engine::Vector3 direction, float power) {
            reported = direction;
            reportedPower = power;
        };
    }

    // Projects a point on the z = 0 plane; without a UI manager or camera the world point itself
    // serves as the screen point.
    static engine::Vector2 Screen(engine::Vector2 world) {
        const UIManager* ui = UIManager::GetInst();
        engine::Camera* camera = ui ? ui->UICamera() : nullptr;
        if (!camera) return world;
        const engine::Vector3 p = camera->WorldToScreenPoint({world.x, world.y, 0});
        return {p.x, p.y};
    }

    UI_Joystick_Ctrl* stick = nullptr;
    engine::RectTransform *base = nullptr, *knob = nullptr, *pointer = nullptr;
    engine::Vector3 reported;
    // Starts outside the 0 to 100 range, so a first case that reports nothing cannot pass for one
    // of power 0.
    float reportedPower = -1;
};

}  // namespace

TEST_F(JoystickTest, TheKnobFollowsTheFingerWithinTheRim) {
    // Power is the finger's distance as a percentage of the radius, capped at 100. (24, 32) is 40
    // away, so 40 / 80 gives 50. (120, 160) is 200 away, so the knob is scaled by 80 / 200 to (48,
    // 64) and the power is 100.
    const struct {
        UI_Joystick_Ctrl::EJoystickMode mode;
        engine::Vector2 finger;
        engine::Vector2 knob, base;
        float power;
        bool pointerShown;
    } cases[] = {
        {UI_Joystick_Ctrl::EJoystickMode::Fixed, {24, 32}, {24, 32}, {0, 0}, 50, true},
        {UI_Joystick_Ctrl::EJoystickMode::Fixed, {120, 160}, {48, 64}, {0, 0}, 100, true},
        {UI_Joystick_Ctrl::EJoystickMode::MoveToTouch, {120, 160}, {48, 64}, {0, 0}, 100, true},
        // Beyond the rim the base is dragged the rest of the way (120 of the 200).
        {UI_Joystick_Ctrl::EJoystickMode::FollowTouch, {120, 160}, {48, 64}, {72, 96}, 100, true},
        // On a line through the centre the pointer hides; the knob and the report still follow.
        {UI_Joystick_Ctrl::EJoystickMode::Fixed, {40, 0}, {40, 0}, {0, 0}, 50, false},
        {UI_Joystick_Ctrl::EJoystickMode::Fixed, {0, 0}, {0, 0}, {0, 0}, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << static_cast<int>(c.mode) << " " << c.finger.x << "," << c.finger.y);
        // FollowTouch leaves the base at (72, 96); without this the next case would measure its
        // finger from there.
        base->SetLocalPosition({0, 0, 0});
        stick->m_eMode = c.mode;
        stick->UpdateStick(Screen(c.finger));
        EXPECT_NEAR(knob->LocalPosition().x, c.knob.x, 2e-2);
        EXPECT_NEAR(knob->LocalPosition().y, c.knob.y, 2e-2);
        EXPECT_NEAR(base->LocalPosition().x, c.base.x, 2e-2);
        EXPECT_NEAR(base->LocalPosition().y, c.base.y, 2e-2);
        EXPECT_NEAR(stick->Power(), c.power, 2e-2);
        EXPECT_NEAR(reportedPower, c.power, 2e-2);
        EXPECT_EQ(pointer->Owner().ActiveSelf(), c.pointerShown);
        // The report is a unit vector in the ground plane, screen y going to z: (48, 64) / 80
        // gives x 0.6 and z 0.8.
        const float length = std::sqrt(c.knob.x * c.knob.x + c.knob.y * c.knob.y);
        if (length > 0) {
            EXPECT_NEAR(reported.x, c.knob.x / length, 1e-3);
            EXPECT_NEAR(reported.z, c.knob.y / length, 1e-3);
        } else {
            // At the centre there is no direction to normalise, so the report is exactly zero.
            EXPECT_EQ(reported, engine::Vector3::zero);
        }
        // The pointer stretches from the centre to the knob, not to the finger: 80 wide for the
        // finger at distance 200. A hidden pointer's width is left unchecked.
        if (c.pointerShown) {
            EXPECT_NEAR(pointer->SizeDelta().x, length, 2e-2);
        }
    }
}
