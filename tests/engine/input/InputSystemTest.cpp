/*
 * Checks how injected input turns into the state that a frame can read. Calls such as TouchDown or
 * KeyUp only queue an event, and the next frame's input phase applies it. For one finger, key or
 * button at most one kind of change is applied per frame, and the rest stays pending. Tests
 * therefore inject, run a frame and then read, so the place of each Frame call is part of what
 * they check. Touches can also drive the mouse, which is tested apart from injected mouse buttons.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/world/Runtime.h"
#include "engine/world/SceneObject.h"
#include "support/TestRuntime.h"

using namespace engine;

namespace {

// The log capture lets tests count the warnings that rejected input produces.
class InputSystemTest : public ::testing::Test {
  protected:
    void SetUp() override { Log::SetConsoleEnabled(false); }

    testing_support::TestRuntime rt;
    InputSystem input{rt};
    LogCapture logs;
};

// Records the application events it gets and the phase they came in.
struct AppEvents : Component {
    // Pause and focus go into one list, so their order relative to each other can be checked too.
    std::vector<std::pair<const char*, bool>> events;
    FramePhase phase = FramePhase::Clock;
    void OnAppPause(bool paused) override {
        events.emplace_back("pause", paused);
        phase = Runtime::Current().Phase();
    }
    void OnAppFocus(bool focused) override { events.emplace_back("focus", focused); }
};

}  // namespace

TEST_F(InputSystemTest, ATouchGoesThroughItsPhasesOneFrameEach) {
    input.TouchDown(3, {100, 200});
    EXPECT_EQ(input.TouchCount(), 0) << "applied in the next input phase";
    rt.Frame();
    ASSERT_EQ(input.TouchCount(), 1);
    // GetTouch takes a position in the list of current touches, not a finger id: finger 3 is at
    // index 0.
    EXPECT_EQ(input.GetTouch(0).fingerId, 3);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input.GetTouch(0).deltaPosition, Vector2::zero);

    input.TouchMove(3, {110, 200});
    // The touch ends up at the last position, and its delta is the sum of both moves: 10 + 20
    // across and 0 - 10 down give (30, -10).
    input.TouchMove(3, {130, 190});  // moves within a frame add up
    rt.Frame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(input.GetTouch(0).position, Vector2(130, 190));
    EXPECT_EQ(input.GetTouch(0).deltaPosition, Vector2(30, -10));

    rt.Frame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(input.GetTouch(0).deltaPosition, Vector2::zero);

    // A lifted finger stays listed for one frame as Ended, at its last position. A frame later it
    // is gone, and asking for it throws.
    input.TouchUp(3);
    rt.Frame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(input.GetTouch(0).position, Vector2(130, 190));
    rt.Frame();
    EXPECT_EQ(input.TouchCount(), 0);
    EXPECT_THROW(input.GetTouch(0), Error);
}

TEST_F(InputSystemTest, ASecondChangeInOneFrameWaitsForTheNextFrame) {
    // Down, move and up injected together take three frames; another finger is not held up.
    input.TouchDown(1, {0, 0});
    // These two wait for later frames because finger 1 already uses the first frame for going
    // down.
    input.TouchMove(1, {50, 0});
    input.TouchUp(1);
    input.TouchDown(2, {300, 300});
    input.KeyDown(KeyCode::Escape);
    input.KeyUp(KeyCode::Escape);
    rt.Frame();
    ASSERT_EQ(input.TouchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Began);
    // The key is given by number here and by KeyCode above; both name the same key.
    EXPECT_TRUE(input.GetKeyDown(27));
    EXPECT_TRUE(input.GetKey(27));
    // Three of the six events are applied, both downs and the key press. The move, the lift and
    // the key release are left.
    EXPECT_EQ(input.Pending(), 3u);
    rt.Frame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(input.GetTouch(0).deltaPosition, Vector2(50, 0));
    EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Stationary);
    EXPECT_FALSE(input.GetKeyDown(27));
    EXPECT_TRUE(input.GetKeyUp(27));
    // In the frame of its release the key no longer counts as held, just as it already counted as
    // held in the frame of its press.
    EXPECT_FALSE(input.GetKey(27));
    rt.Frame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(input.Pending(), 0u);
}

TEST_F(InputSystemTest, UnknownFingersAndButtonsAreWarnedAndIgnored) {
    input.TouchMove(9, {1, 1});
    input.TouchUp(9);
    input.MouseDown(5);
    input.TouchDown(1, {0, 0});
    rt.Frame();
    // Finger 1 is already down, so this is rejected. With the move and the lift of finger 9 and
    // the unknown button 5, that makes four warnings.
    input.TouchDown(1, {5, 5});
    rt.Frame();
    EXPECT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(logs.Count(LogLevel::Warning), 4u);
    EXPECT_FALSE(input.GetMouseButton(5));
}

TEST_F(InputSystemTest, TheFirstFingerDrivesTheMouseWithoutBecomingAMousePointer) {
    input.TouchDown(4, {10, 20});
    rt.Frame();
    // Only queued at this point. The checks up to the next frame still see finger 4 alone, which
    // is why there is one pointer.
    input.TouchDown(5, {500, 500});
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.GetMouseButton(0));
    EXPECT_EQ(input.MousePosition(), Vector2(10, 20));
    ASSERT_EQ(input.Pointers().size(), 1u);
    EXPECT_EQ(input.Pointers()[0].id, 4);
    EXPECT_TRUE(input.Pointers()[0].pressed);

    input.TouchMove(4, {40, 60});
    rt.Frame();
    EXPECT_FALSE(input.GetMouseButtonDown(0));
    EXPECT_EQ(input.MousePosition(), Vector2(40, 60));
    // Finger 4 went from (10, 20) to (40, 60), and the mouse delta follows it.
    EXPECT_EQ(input.MouseDelta(), Vector2(30, 40));
    // One pointer for each finger. The mouse button that finger 4 holds down adds no third.
    EXPECT_EQ(input.Pointers().size(), 2u);

    input.TouchUp(4);
    rt.Frame();
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    EXPECT_FALSE(input.GetMouseButton(0));
    // A released pointer keeps its place in the list for the frame of its release.
    EXPECT_TRUE(input.Pointers()[0].released);
    rt.Frame();
    // The other finger went down while the first drove the mouse: it does not take over.
    EXPECT_FALSE(input.GetMouseButton(0));
    // With no finger driving it, the mouse stays where it was last.
    EXPECT_EQ(input.MousePosition(), Vector2(40, 60));
}

TEST_F(InputSystemTest, InjectedMouseButtonsArePointersOfTheirOwn) {
    // Switched off so that the buttons injected here are the only thing that can move or press the
    // mouse.
    input.touchesDriveMouse = false;
    input.MouseMove({200, 100});
    input.MouseDown(1);
    rt.Frame();
    ASSERT_EQ(input.Pointers().size(), 1u);
    // Read only until the next frame, which changes the pointers; the checks after it look the
    // pointer up again.
    const PointerState& right = input.Pointers()[0];
    EXPECT_EQ(right.id, InputSystem::kMouseRight);
    EXPECT_EQ(right.position, Vector2(200, 100));
    EXPECT_TRUE(right.pressed);
    EXPECT_TRUE(right.held);
    EXPECT_TRUE(input.GetMouseButtonDown(1));
    input.MouseUp(1);
    rt.Frame();
    EXPECT_TRUE(input.Pointers()[0].released);
    EXPECT_FALSE(input.Pointers()[0].held);
    // One frame after its release the pointer is dropped, so the list is empty and not merely
    // idle.
    rt.Frame();
    EXPECT_TRUE(input.Pointers().empty());

    input.TouchDown(0, {1, 1});
    rt.Frame();
    EXPECT_FALSE(input.GetMouseButton(0)) << "the touches do not drive the mouse while switched off";
}

TEST_F(InputSystemTest, PauseAndFocusReachTheComponentsInTheInputPhase) {
    auto* events = SceneObject::Create("app")->Add<AppEvents>();
    input.Pause(true);
    input.Focus(false);
    // Nothing is delivered at the call itself; both events wait for the frame.
    EXPECT_TRUE(events->events.empty());
    rt.Frame();
    ASSERT_EQ(events->events.size(), 2u);
    EXPECT_EQ(events->events[0], std::make_pair("pause", true));
    EXPECT_EQ(events->events[1], std::make_pair("focus", false));
    EXPECT_EQ(events->phase, FramePhase::Input);
}

// A burst of a few thousand events injected at once, as a window hands over its queue after a
// stall: every finger, button and key goes through each of its changes in the order injected, one
// change a frame, the fingers' moves of a frame added up, the typed text whole in the first frame,
// and nothing is lost or left behind.
TEST_F(InputSystemTest, ABurstOfEventsArrivesWholeAndInOrderOneChangeAFramePerFinger) {
    const int rounds = 300;
    std::u16string typed;
    for (int r = 0; r < rounds; ++r) {
        for (int f = 0; f < 2; ++f) {
            // Every tap gets a position of its own, such as 7 for finger 1 in round 3, so a lost,
            // repeated or swapped tap shows up in the comparison below.
            const auto x = static_cast<float>(r * 2 + f);
            input.TouchDown(f, {x, 0});
            input.TouchMove(f, {x, 5});
            input.TouchMove(f, {x, 12});
            input.TouchUp(f);
        }
        input.KeyDown(KeyCode::Escape);
        input.KeyUp(KeyCode::Escape);
        input.MouseDown(1);
        input.MouseUp(1);
        const char letter[2] = {static_cast<char>('a' + r % 26), 0};
        input.TypeText(letter);
        typed += static_cast<char16_t>(letter[0]);
    }
    // Each round queues 13 events: four for each of the two fingers, two for the key, two for the
    // button and one for the text. That is 3900 in all.
    EXPECT_EQ(input.Pending(), static_cast<size_t>(rounds * 13));

    // What each finger, the key and the button did, frame by frame.
    std::vector<std::string> fingers[2];
    std::string key, button;
    std::u16string text;
    int frames = 0;
    // The cap of 3000 frames ends the loop if events were ever stuck in the queue; 900 are
    // expected.
    while (input.Pending() > 0 && frames < 10 * rounds) {
        rt.Frame();
        ++frames;
        for (const Touch& t : input.Touches()) {
            // The finger id can serve as the index because only fingers 0 and 1 are injected.
            auto& seen = fingers[t.fingerId];
            if (t.phase == TouchPhase::Began) seen.push_back("down " + std::to_string(int(t.position.x)));
            if (t.phase == TouchPhase::Moved)
                seen.push_back("move " + std::to_string(int(t.deltaPosition.y)));
            if (t.phase == TouchPhase::Ended) seen.push_back("up");
        }
        if (input.TouchCount() == 2 && input.GetTouch(0).phase == TouchPhase::Began) {
            EXPECT_EQ(input.GetTouch(0).fingerId, 0) << "fingers keep the order they went down in";
        }
        // A frame with no change adds nothing. The key and the button need two frames a round, so
        // they finish before the fingers do.
        key += input.GetKeyDown(KeyCode::Escape) ? "D" : input.GetKeyUp(KeyCode::Escape) ? "U" : "";
        button += input.GetMouseButtonDown(1) ? "D" : input.GetMouseButtonUp(1) ? "U" : "";
        // Takes out all the key events waiting this frame, so that none are left over to mix with
        // the next frame's.
        for (KeyEvent e; input.PollKeyEvent(e);)
            text += e.character;
    }
    // Down, the two moves added up, then up: three frames a tap, the taps one after the other.
    EXPECT_EQ(frames, 3 * rounds);
    for (int f = 0; f < 2; ++f) {
        std::vector<std::string> expected;
        for (int r = 0; r < rounds; ++r) {
            expected.push_back("down " + std::to_string(r * 2 + f));
            // The moves to 5 and then 12 fall into one frame, so the delta is 12. Separate frames
            // would give 5 and 7.
            expected.push_back("move 12");
            expected.push_back("up");
        }
        EXPECT_EQ(fingers[f], expected) << "finger " << f;
    }
    std::string presses;
    for (int r = 0; r < rounds; ++r)
        presses += "DU";
    EXPECT_EQ(key, presses);
    EXPECT_EQ(button, presses);
    EXPECT_EQ(text, typed);
    // A warning would mean that a move or a lift came up while its finger was not down, or a
    // second down while it still was.
    EXPECT_EQ(logs.Count(LogLevel::Warning), 0u);
}
