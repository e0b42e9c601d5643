/*
 * Drives the less common recognisers and the virtual axes through injected input. Each test queues
 * touches or axis values on the InputSystem and then runs frames, because queued input takes
 * effect only in a frame. Recogniser callbacks append short strings to one shared list, so a
 * single comparison checks which events came, how often and in what order across recognisers.
 * Screen density, UI hit test and virtual axes are global, so the fixture puts them back after
 * each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/base/Log.h"
#include "engine/input/GestureKit.h"
#include "engine/input/InputSystem.h"
#include "engine/input/LongPressRecognizer.h"
#include "engine/input/TapRecognizer.h"
#include "engine/input/VirtualInput.h"
#include "engine/world/SceneObject.h"
#include "support/TestRuntime.h"

using namespace engine;

namespace {

// At 254 dots per inch a centimetre is 100 pixels.
constexpr float kCm = 100.0f;

// The density is fixed before a test body runs, since the recognisers' limits are in centimetres
// while touches are in pixels.
class GestureKindsTest : public ::testing::Test {
  protected:
    GestureKindsTest() { Application::Get().device.dpi = 254.0f; }
    ~GestureKindsTest() override {
        Application::Get().Reset();
        // The hit test installed by a test captures that test's local variables, so it must not
        // stay in place after the test.
        GestureKit::SetUiHitTest(nullptr);
        VirtualInput::Reset();
    }
    GestureKit& kit() { return input.Gestures(); }
    // Returns the events so far and leaves the list empty, so the next check sees only what came
    // after this one.
    std::vector<std::string> Take() { return std::exchange(events, {}); }

    testing_support::TestRuntime rt;
    // Built on rt, so it is declared after it and destroyed before it.
    InputSystem input{rt};
    LogCapture logs;
    std::vector<std::string> events;
};

}  // namespace

TEST_F(GestureKindsTest, ALongPressIsRecognisedOnceWhenHeldStill) {
    auto press = std::make_shared<LongPressRecognizer>(0.1f, 1.0f, -1);
    press->recognized.Add(
        [this](LongPressRecognizer& r) { events.push_back("press " + std::to_string(int(r.Location().x))); });
    kit().Add(press);
    input.TouchDown(1, {100, 100});
    rt.Frame(0.05f);  // down at 0.05 s
    // The clock is at 0.11 s but the finger has been down for only 0.06 s, so nothing is due yet.
    rt.Frame(0.06f);
    EXPECT_TRUE(Take().empty());
    input.TouchMove(1, {100 + 0.5f * kCm, 100});  // within the allowed 1 cm
    rt.Frame(0.04f);                              // held exactly 0.1 s
    EXPECT_EQ(Take(), std::vector<std::string>{"press 150"});
    // The finger stays down for another 0.25 s, more than twice the required time, and the press
    // must not fire again.
    rt.Frames(5, 0.05f);
    EXPECT_TRUE(Take().empty());
    input.TouchUp(1);
    rt.Frame(0.05f);
    // Moving too far before the time fails it until the finger lifts.
    input.TouchDown(2, {100, 100});
    rt.Frame(0.05f);
    // 1.2 cm is 120 pixels, past the allowed 1 cm. Going back to the start below does not revive
    // the press, though the finger then rests there for 0.2 s.
    input.TouchMove(2, {100, 100 + 1.2f * kCm});
    rt.Frame(0.02f);
    input.TouchMove(2, {100, 100});
    rt.Frames(4, 0.05f);
    EXPECT_TRUE(Take().empty());
}

TEST_F(GestureKindsTest, AnyTouchAndTouchPadFollowTheFingersOfTheirRectangle) {
    auto any = std::make_shared<AnyTouchRecognizer>(Rect(0, 0, 500, 500));
    any->entered.Add([this](AnyTouchRecognizer&) { events.push_back("enter"); });
    any->exited.Add([this](AnyTouchRecognizer&) { events.push_back("exit"); });
    auto pad = std::make_shared<TouchPadRecognizer>(Rect(0, 0, 500, 500));
    pad->recognized.Add([this](TouchPadRecognizer& r) {
        events.push_back("pad " + std::to_string(int(r.DeltaTranslation().x)));
    });
    pad->completed.Add([this](TouchPadRecognizer& r) {
        events.push_back("pad end " + std::to_string(int(r.Location().x)));
    });
    kit().Add(any);
    kit().Add(pad);

    input.TouchDown(7, {800, 100});  // outside: not theirs
    rt.Frame(0.02f);
    input.TouchDown(1, {100, 100});
    rt.Frame(0.02f);
    // The mean of the two fingers jumps from 100 to 200 here, and the pad must not report that as
    // a movement.
    input.TouchDown(2, {300, 100});  // a second finger: no new enter, no movement
    rt.Frame(0.02f);
    // Both fingers move by 40, so their mean goes from 200 to 240 and the pad reports 40 once, not
    // once per finger.
    input.TouchMove(1, {140, 100});
    input.TouchMove(2, {340, 100});
    rt.Frame(0.02f);
    input.TouchMove(7, {900, 100});
    rt.Frame(0.02f);
    input.TouchUp(1);
    rt.Frame(0.02f);
    input.TouchUp(2);
    rt.Frame(0.02f);
    // Finger 7 leaves no trace, and lifting finger 1 brings no pad movement. The pad ends at 340,
    // where finger 2, the last one down, was lifted.
    EXPECT_EQ(Take(), (std::vector<std::string>{"enter", "pad 40", "exit", "pad end 340"}));
}

TEST_F(GestureKindsTest, AGestureKnowsTheUiUnderItsFirstFingerAndTheExclusionList) {
    SceneObject* button = SceneObject::Create("Btn_Attack");
    SceneObject* joystick = SceneObject::Create("Joystick_Area");
    GestureKit::ExcludeFromUi("Joystick_Area");
    EXPECT_TRUE(GestureKit::IsExcludedFromUi("Joystick_Area"));
    // The UI covers the left half: the joystick at the bottom, a button above it.
    GestureKit::SetUiHitTest([&](Vector2 p) -> SceneObject* {
        // A null result means that no UI lies under the point.
        if (p.x >= 960) return nullptr;
        return p.y < 300 ? joystick : button;
    });
    auto tap = std::make_shared<TapRecognizer>();
    tap->recognized.Add([this](TapRecognizer& r) {
        events.push_back(std::string(r.BeganOverUi() ? "over UI" : "scene") + " / " +
                         (r.BlockingElement() ? r.BlockingElement()->GetName() : "none"));
    });
    kit().Add(tap);
    // One tap for each outcome: on the bare scene, on the button, and on the excluded joystick.
    // The last still counts as begun over UI, but it has no blocking element.
    for (Vector2 at : {Vector2(1500, 500), Vector2(400, 500), Vector2(400, 100)}) {
        input.TouchDown(1, at);
        rt.Frame(0.02f);
        input.TouchUp(1);
        rt.Frame(0.02f);
    }
    EXPECT_EQ(Take(), (std::vector<std::string>{"scene / none", "over UI / Btn_Attack", "over UI / none"}));
}

TEST_F(GestureKindsTest, VirtualAxesAndTheAccelerometer) {
    // Two axes may share a name. They are asked in the order they were registered, so stick hides
    // other whenever its own value is not zero.
    auto stick = std::make_shared<VirtualAxis>("Horizontal");
    auto other = std::make_shared<VirtualAxis>("Horizontal");
    VirtualInput::Register(stick);
    VirtualInput::Register(other);
    EXPECT_EQ(VirtualInput::GetAxis("Horizontal"), 0);
    other->value = -0.25f;
    EXPECT_EQ(VirtualInput::GetAxis("Horizontal"), -0.25f);  // the first that is not about zero
    stick->value = 0.5f;
    EXPECT_EQ(VirtualInput::GetAxis("Horizontal"), 0.5f);
    // The engine's own axis wins while it is not zero.
    input.SetAxis("Horizontal", 1);
    rt.Frame(0.02f);
    EXPECT_EQ(VirtualInput::GetAxis("Horizontal"), 1);
    input.SetAxis("Horizontal", 0);
    rt.Frame(0.02f);
    EXPECT_EQ(VirtualInput::GetAxis("Horizontal"), 0.5f);
    VirtualInput::Unregister(stick);
    EXPECT_EQ(VirtualInput::GetAxis("Horizontal"), -0.25f);
    // A second Unregister of the same axis is logged as an error and otherwise ignored. A name
    // that nobody registered reads as zero.
    VirtualInput::Unregister(stick);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "the axis Horizontal is not registered"));
    EXPECT_EQ(VirtualInput::GetAxis("Vertical"), 0);

    input.SetAcceleration({0.1f, -0.9f, 0.2f});
    EXPECT_EQ(input.Acceleration().y, 0);  // applied with the next frame's input
    rt.Frame(0.02f);
    EXPECT_FLOAT_EQ(input.Acceleration().y, -0.9f);
    rt.Frame(0.02f);
    EXPECT_FLOAT_EQ(input.Acceleration().x, 0.1f);  // it holds
}
