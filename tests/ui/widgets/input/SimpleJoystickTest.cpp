#include "ui/widgets/input/SimpleJoystick.h"

#include <gtest/gtest.h>

#include "boot/ClientBoot.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Template.h"
#include "engine/base/StaticState.h"
#include "engine/input/VirtualInput.h"
#include "support/MathExpect.h"
#include "support/UiEventFixture.h"
#include "ui/widgets/input/CustomJoystick.h"

using namespace engine;

namespace {

// A 400 x 300 touch zone left of the screen's centre holding the joystick, its base and stick
// images (which take no presses of their own) resting at the zone's centre; range 50.
class SimpleJoystickTest : public testing_support::UiEventFixture {
  protected:
    void SetUp() override {
        UiEventFixture::SetUp();
        StaticState::ResetAll();
    }
    void TearDown() override {
        UiEventFixture::TearDown();
        StaticState::ResetAll();
    }
    template <class J>
    J* Make() {
        Image& zone = MakeTarget("Zone", {kZoneX, kCenterY}, {400, 300});
        Image& base = MakeTarget("Base", {kZoneX, kCenterY}, {120, 120}, &zone.GetTransform());
        Image& stick = MakeTarget("Stick", {kZoneX, kCenterY}, {60, 60}, &zone.GetTransform());
        base.raycastTarget = stick.raycastTarget = false;
        zone.Owner().SetActive(false);
        J* j = zone.Owner().Add<J>();
        j->JoystickBase.Reset(&base);
        j->Stick.Reset(&stick);
        zone.Owner().SetActive(true);
        baseRect = base.Owner().Get<RectTransform>();
        stickRect = stick.Owner().Get<RectTransform>();
        rt.Frame();
        return j;
    }
    static Vector2 Axes() { return {VirtualInput::GetAxis("Horizontal"), VirtualInput::GetAxis("Vertical")}; }
    void Move(Vector2 at) {
        input.TouchMove(0, at);
        rt.Frame();
    }

    static constexpr float kZoneX = 400;
    RectTransform* baseRect = nullptr;
    RectTransform* stickRect = nullptr;
};

}  // namespace

TEST_F(SimpleJoystickTest, TheStickFollowsTheFingerWithinItsRangeAndTheBaseFollowsPastIt) {
    Make<Kestrix::SimpleJoystick>();
    const Vector2 baseRest = baseRect->AnchoredPosition();
    // A press away from the rest snaps base and stick under the finger: no movement yet.
    const Vector2 press{kZoneX + 80, kCenterY - 40};
    input.TouchDown(0, press);
    rt.Frame();
    ExpectNear(Axes(), {0, 0}, 1e-5f);
    ExpectNear(Vector2(stickRect->Position().x, stickRect->Position().y), press, 1e-3f);
    // Within the range the axes are the displacement over the range.
    Move(press + Vector2(20, 0));
    Move(press + Vector2(30, 20));
    ExpectNear(Axes(), {0.6f, 0.4f}, 1e-4f);
    // Past the range the base is dragged along and the axes stay at the range's edge.
    Move(press + Vector2(150, 0));
    ExpectNear(Axes(), {1, 0}, 1e-4f);
    EXPECT_NEAR(stickRect->Position().x - baseRect->Position().x, 50, 1e-3f);
    // Released, all goes back to rest and the axes to zero.
    input.TouchUp(0);
    rt.Frame();
    ExpectNear(Axes(), {0, 0}, 1e-5f);
    ExpectNear(baseRect->AnchoredPosition(), baseRest, 1e-4f);
}

// The joystick of the town's walk comes from the screen's layout: a template places it with its
// images and range, and a drag on it moves the axes that the walk reads.
TEST_F(SimpleJoystickTest, ATemplatePlacesTheJoystickWhoseAxesTheWalkReads) {
    boot::RegisterComponentTypes();
    auto image = [](int id, const char* name, nlohmann::json size, bool raycast) {
        return nlohmann::json{{"name", name},
                              {"id", id},
                              {"components",
                               {{{"type", "RectTransform"}, {"fields", {{"sizeDelta", size}}}},
                                {{"type", "Image"}, {"fields", {{"raycastTarget", raycast}}}}}}};
    };
    nlohmann::json zone = image(1, "Zone", {400, 300}, true);
    zone["components"][0]["fields"]["anchoredPosition"] = {kZoneX - kCenterX, 0};
    zone["components"].push_back(
        {{"type", "SimpleJoystick"},
         {"fields", {{"MovementRange", 50}, {"JoystickBase", {{"$ref", 2}}}, {"Stick", {{"$ref", 3}}}}}});
    zone["children"] = {image(2, "Base", {120, 120}, false), image(3, "Stick", {60, 60}, false)};
    auto t = Template::FromJson("UI_Joystick", {{"format", 1}, {"root", zone}});
    ASSERT_TRUE(t);
    SceneObject* placed = Instantiate(*t, &canvas->GetTransform());
    ASSERT_NE(placed, nullptr);
    ASSERT_NE(placed->Get<Kestrix::SimpleJoystick>(), nullptr);
    rt.Frame();
    input.TouchDown(0, {kZoneX, kCenterY});
    rt.Frame();
    Move({kZoneX + 25, kCenterY});
    EXPECT_NEAR(VirtualInput::GetAxis("Horizontal"), 0.5f, 1e-4f);
    input.TouchUp(0);
    rt.Frame();
    EXPECT_NEAR(VirtualInput::GetAxis("Horizontal"), 0, 1e-6f);
}

TEST_F(SimpleJoystickTest, PanCheckModeWaitsForTheScriptsLeaveAndHiddenPartsShowWhilePressed) {
    auto* j = Make<Kestrix::SimpleJoystick>();
    j->IsPanCheckMode = true;
    j->SetHideOnReleaseState(true);
    input.TouchDown(0, {kZoneX, kCenterY});
    rt.Frame();
    Move({kZoneX + 25, kCenterY});
    ExpectNear(Axes(), {0, 0}, 1e-5f);  // not allowed yet
    input.TouchUp(0);
    rt.Frame();
    EXPECT_FALSE(baseRect->Owner().ActiveSelf()) << "hidden on release";
    j->SetCanClick(true, {});
    input.TouchDown(0, {kZoneX, kCenterY});
    rt.Frame();
    EXPECT_TRUE(baseRect->Owner().ActiveSelf());
    Move({kZoneX, kCenterY + 25});
    ExpectNear(Axes(), {0, 0.5f}, 1e-4f);
    input.TouchUp(0);
    rt.Frame();
    EXPECT_FALSE(j->Allowed()) << "hiding takes the leave back";
}

TEST_F(SimpleJoystickTest, TheCustomJoystickPublishesAPureDirectionTurnedByItsAngle) {
    auto* j = Make<Kestrix::CustomJoystick>();
    input.TouchDown(0, {kZoneX, kCenterY});
    rt.Frame();
    Move({kZoneX + 6, kCenterY});
    Move({kZoneX + 12, kCenterY + 12});
    ExpectNear(Axes(), {0.70710678f, 0.70710678f}, 1e-4f);
    j->useAngleOffset = true;
    j->AngleOffset = 90;
    Move({kZoneX + 20, kCenterY});
    ExpectNear(Axes(), {0, 1}, 1e-4f);
    input.TouchUp(0);
    rt.Frame();
    ExpectNear(Axes(), {0, 0}, 1e-5f);
}
