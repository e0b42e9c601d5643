/*
 * Tests the tap and pan recognisers against exact limits of time and distance. Touches are queued
 * on the InputSystem, each frame hands them to the GestureKit, and the fixture's listeners note
 * what the recognisers report. A frame's length therefore sets how long a finger counts as held,
 * and the calls before a frame decide what the recognisers see together. Later tests cover
 * registration, switching the kit off, and handlers that throw.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/app/Application.h"
#include "engine/base/Log.h"
#include "engine/input/GestureKit.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PanRecognizer.h"
#include "engine/input/TapRecognizer.h"
#include "engine/world/Runtime.h"
#include "support/TestRuntime.h"

using namespace engine;

// The file's test types and helpers, apart from its unit's other files.
namespace gesture_test {

// At 254 dots per inch a centimetre is 100 pixels.
constexpr float kCm = 100.0f;

// Both recognisers are registered for every test, so a touch meant for one is also seen by the
// other. At this density the tap may move 500 pixels and the pan starts at 50.
class GestureTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetConsoleEnabled(false);
        Application::Get().device.dpi = 254.0f;
        kit().Add(tap);
        kit().Add(pan);
        tap->recognized.Add([this](TapRecognizer& r) {
            taps.push_back(r.Location());
            // The frame phase is noted with each tap so that a test can check when recognisers
            // run.
            phases.push_back(rt.Phase());
        });
        pan->recognized.Add([this](PanRecognizer& r) { pans.push_back(r.DeltaTranslation()); });
        pan->completed.Add([this](PanRecognizer& r) { panEnds.push_back(r.Location()); });
    }
    void TearDown() override { Application::Get().Reset(); }
    GestureKit& kit() { return input.Gestures(); }

    testing_support::TestRuntime rt;
    InputSystem input{rt};
    LogCapture logs;
    // The touch input manager's settings: taps of at most 0.5 s and 5 cm, pans from 0.5 cm.
    std::shared_ptr<TapRecognizer> tap = std::make_shared<TapRecognizer>(0.5f, 5.0f);
    std::shared_ptr<PanRecognizer> pan = std::make_shared<PanRecognizer>(0.5f);
    std::vector<Vector2> taps, pans, panEnds;
    std::vector<FramePhase> phases;
};

TEST_F(GestureTest, ATapLastsAtMostItsDurationInclusive) {
    struct Case {
        float held;
        bool tap;
    };
    for (Case c : {Case{0.5f, true}, Case{0.6f, false}, Case{0.25f, true}}) {
        taps.clear();
        input.TouchDown(0, {300, 400});
        // This frame puts the finger down. The hold is measured from here, so its own 0.25 s does
        // not count.
        rt.Frame(0.25f);
        input.TouchUp(0);
        // The lift is applied in this frame, which makes its length the time held: 0.5 s is still
        // a tap, 0.6 s is not.
        rt.Frame(c.held);
        EXPECT_EQ(taps.size(), c.tap ? 1u : 0u) << "held " << c.held << " s";
        rt.Frame();
    }
    ASSERT_FALSE(phases.empty());
    EXPECT_EQ(phases[0], FramePhase::Input);
}

TEST_F(GestureTest, ATapMovesAtMostItsDistanceAlongEitherAxisEvenOnTheWayBack) {
    struct Case {
        Vector2 away;
        bool tap;
    };
    // The limit applies to each axis by itself and to the farthest point reached, not to the place
    // where the finger lifts.
    const Case cases[] = {
        {{6 * kCm, 0}, false},       // 6 cm out and back
        {{0, -6 * kCm}, false},      // the same on the other axis
        {{5 * kCm, 0}, true},        // exactly the limit still counts
        {{4 * kCm, 4 * kCm}, true},  // 5.7 cm away, but at most 4 cm along each axis
    };
    for (const Case& c : cases) {
        taps.clear();
        const Vector2 start(1000, 500);
        input.TouchDown(0, start);
        rt.Frame(0.1f);
        input.TouchMove(0, start + c.away);
        rt.Frame(0.1f);
        // Back at the start before lifting, so only the excursion can spoil the tap. The whole
        // touch lasts 0.3 s, well inside the time limit.
        input.TouchMove(0, start);
        rt.Frame(0.1f);
        input.TouchUp(0);
        rt.Frame(0.1f);
        EXPECT_EQ(taps.size(), c.tap ? 1u : 0u) << c.away.x << ", " << c.away.y;
        if (c.tap) {
            EXPECT_EQ(taps[0], start);
        }
        rt.Frame();
    }
}

TEST_F(GestureTest, ASecondFingerIsNoTap) {
    input.TouchDown(0, {100, 100});
    rt.Frame();
    input.TouchDown(1, {900, 900});
    rt.Frame();
    // Both fingers lift in the same frame, and neither of them may count as a tap.
    input.TouchUp(0);
    input.TouchUp(1);
    rt.Frames(2);
    EXPECT_TRUE(taps.empty());
}

TEST_F(GestureTest, APanIsRecognisedAtItsTravelThenReportsEveryMovementUntilTheLastFingerLifts) {
    input.TouchDown(0, {0, 0});
    rt.Frame();
    // Four steps of 0.1 cm: 0.4 cm is not enough.
    for (int i = 1; i <= 4; ++i) {
        // Moves 10 pixels a frame, to 10, 20, 30 and 40, which stays under the 50 that start a
        // pan.
        input.TouchMove(0, {0.1f * kCm * float(i), 0});
        rt.Frame();
    }
    EXPECT_TRUE(pans.empty());
    input.TouchMove(0, {0.5f * kCm, 0});
    rt.Frame();
    ASSERT_EQ(pans.size(), 1u) << "0.5 cm gives the first event";
    // The first event carries only the movement of its own frame, 40 to 50, and not the 50 pixels
    // gathered before recognition.
    EXPECT_EQ(pans[0], Vector2(0.1f * kCm, 0));
    rt.Frame();
    EXPECT_EQ(pans.size(), 1u) << "a frame without movement brings none";
    input.TouchMove(0, {50, 30});
    rt.Frame();
    ASSERT_EQ(pans.size(), 2u);
    EXPECT_EQ(pans[1], Vector2(0, 30));
    EXPECT_TRUE(panEnds.empty());
    input.TouchUp(0);
    rt.Frame();
    ASSERT_EQ(panEnds.size(), 1u);
    EXPECT_EQ(panEnds[0], Vector2(50, 30));
    // After the last finger lifts, the recogniser is ready for the next gesture without being
    // reset from outside.
    EXPECT_EQ(pan->GetState(), GestureRecognizer::State::Possible);
}

TEST_F(GestureTest, TravelIsTheSumOfTheMovementsNotTheDistance) {
    input.TouchDown(0, {0, 0});
    rt.Frame();
    // 30 pixels out brings no event. The 30 back make 60 in total, past the 50 needed, although
    // the finger is where it began.
    input.TouchMove(0, {30, 0});
    rt.Frame();
    input.TouchMove(0, {0, 0});
    rt.Frame();
    EXPECT_EQ(pans.size(), 1u) << "0.3 cm out and 0.3 cm back is 0.6 cm of travel";
}

TEST_F(GestureTest, AFingerJoiningOrLeavingAPanIsNoMovement) {
    input.TouchDown(0, {0, 0});
    rt.Frame();
    input.TouchDown(1, {400, 0});  // the mean jumps by 2 cm
    rt.Frame();
    EXPECT_TRUE(pans.empty());
    // Both fingers move 60, so the mean goes from 200 to 260. One frame is enough to pass the
    // threshold, and the event reports 60.
    input.TouchMove(0, {60, 0});
    input.TouchMove(1, {460, 0});
    rt.Frame();
    ASSERT_EQ(pans.size(), 1u);
    EXPECT_EQ(pans[0], Vector2(60, 0));
    // The mean drops from 260 to 60 when this finger leaves. That must bring no event, and the
    // next one must be measured from 60, giving 10.
    input.TouchUp(1);
    rt.Frame();
    EXPECT_EQ(pans.size(), 1u);
    EXPECT_TRUE(panEnds.empty()) << "one finger is still down";
    input.TouchMove(0, {70, 0});
    rt.Frame();
    ASSERT_EQ(pans.size(), 2u);
    EXPECT_EQ(pans[1], Vector2(10, 0));
    input.TouchUp(0);
    rt.Frame();
    EXPECT_EQ(panEnds.size(), 1u);
}

TEST_F(GestureTest, RecognisersOnlySeeTouchesWhileRegisteredAndTheKitEnabled) {
    auto tapOnce = [&] {
        input.TouchDown(0, {10, 10});
        rt.Frame();
        input.TouchUp(0);
        rt.Frame();
        rt.Frame();
    };
    kit().Remove(tap);
    tapOnce();
    EXPECT_TRUE(taps.empty());
    // Removing a recogniser that is not registered only logs a warning.
    kit().Remove(tap);
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "not registered"));

    // Registered again, the same recogniser and its subscribers work again.
    kit().Add(tap);
    // The second Add changes nothing: the count stays at two, the tap and the pan, and one touch
    // gives one tap.
    kit().Add(tap);
    EXPECT_EQ(kit().Count(), 2u);
    tapOnce();
    EXPECT_EQ(taps.size(), 1u);

    // Touches made while the kit is off are lost, not kept for later: after it is switched on
    // again, one more tap brings the count to two and not three.
    kit().SetEnabled(false);
    tapOnce();
    EXPECT_EQ(taps.size(), 1u);
    kit().SetEnabled(true);
    tapOnce();
    EXPECT_EQ(taps.size(), 2u);
}

TEST_F(GestureTest, RemovingARecogniserMidGestureForgetsItsFingers) {
    input.TouchDown(0, {0, 0});
    rt.Frame();
    kit().Remove(tap);
    kit().Add(tap);
    input.TouchUp(0);
    rt.Frame();
    EXPECT_TRUE(taps.empty()) << "the finger went down before the tap recogniser was registered";
}

TEST_F(GestureTest, AThrowingHandlerIsLoggedAndTheOtherRecognisersStillRun) {
    // Added after the fixture's own listener, which has therefore already noted the tap when this
    // one throws.
    tap->recognized.Add([](TapRecognizer&) { throw std::runtime_error("handler failed"); });
    auto second = std::make_shared<TapRecognizer>();
    int secondTaps = 0;
    second->recognized.Add([&](TapRecognizer&) { ++secondTaps; });
    kit().Add(second);
    auto tapOnce = [&] {
        input.TouchDown(0, {10, 10});
        rt.Frame();
        input.TouchUp(0);
        rt.Frame();
    };
    tapOnce();
    EXPECT_EQ(taps.size(), 1u);
    EXPECT_EQ(secondTaps, 1);
    EXPECT_TRUE(logs.Contains(LogLevel::Exception, "handler failed"));
    tapOnce();
    EXPECT_EQ(taps.size(), 2u) << "the next gesture starts clean";
}

TEST(GestureKitUnits, CentimetresFollowTheScreenDensity) {
    Application::Get().device.dpi = 320.0f;
    EXPECT_DOUBLE_EQ(GestureKit::PixelsPerCentimetre(), 320.0 / 2.54);
    // A density of zero stands for an unknown screen, and the kit falls back to its default
    // instead of dividing the screen into zero-sized centimetres.
    Application::Get().device.dpi = 0.0f;
    EXPECT_DOUBLE_EQ(GestureKit::PixelsPerCentimetre(), GestureKit::kDefaultDpi / 2.54);
    // This test has no fixture, so it restores the global device settings itself.
    Application::Get().Reset();
}

}  // namespace gesture_test
