#include "engine/input/GestureKit.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PanRecognizer.h"
#include "engine/input/TapRecognizer.h"
#include "shell/input/InputManager.h"
#include "support/ShellFixture.h"

using ClientFramework::IInputReceiver;
using ClientFramework::InputManager;

namespace {

struct Receiver : IInputReceiver {
    int taps = 0, pans = 0, ends = 0;
    void OnTap(engine::TapRecognizer&) override { ++taps; }
    void OnPan(engine::PanRecognizer&) override { ++pans; }
    void OnPanEnd(engine::PanRecognizer&) override { ++ends; }
};

class InputManagerTest : public ShellFixture {
  protected:
    void SetUp() override {
        ShellFixture::SetUp();
        manager = engine::SceneObject::Create("GameManager")->Add<InputManager>();
        manager->AddReceiver(&receiver);
    }
    // Pixels of a distance in centimetres on this screen.
    static float Cm(double cm) { return static_cast<float>(cm * engine::GestureKit::PixelsPerCentimetre()); }
    // A finger down, held for `frames` frames of 0.1 s (moving by the given offsets), then lifted.
    void Touch(int frames, std::vector<engine::Vector2> moves = {}) {
        engine::Vector2 at{500, 500};
        input.TouchDown(1, at);
        runtime.Frame(0.1f);
        for (int i = 0; i < frames; ++i) {
            if (static_cast<size_t>(i) < moves.size()) {
                at = at + moves[static_cast<size_t>(i)];
                input.TouchMove(1, at);
            }
            runtime.Frame(0.1f);
        }
        input.TouchUp(1);
        runtime.Frame(0.1f);
        runtime.Frame(0.1f);
    }

    engine::InputSystem input{runtime};
    InputManager* manager = nullptr;
    Receiver receiver;
};

}  // namespace

TEST_F(InputManagerTest, TapLimits) {
    EXPECT_TRUE(manager->EnableTap());
    EXPECT_TRUE(manager->EnablePan());
    manager->AddReceiver(&receiver);  // once only
    Touch(4);                         // lifted 0.5 s after it went down: a tap
    EXPECT_EQ(receiver.taps, 1);
    Touch(5);  // 0.6 s: none
    EXPECT_EQ(receiver.taps, 1);
    // Six centimetres sideways and back before lifting: no tap.
    Touch(3, {{Cm(6), 0}, {-Cm(6), 0}});
    EXPECT_EQ(receiver.taps, 1);
}

TEST_F(InputManagerTest, PanStartsAtHalfACentimetreAndEndsWithTheFinger) {
    engine::Vector2 at{500, 500};
    input.TouchDown(1, at);
    runtime.Frame(0.1f);
    at.x += Cm(0.4);
    input.TouchMove(1, at);
    runtime.Frame(0.1f);
    EXPECT_EQ(receiver.pans, 0);
    at.x += Cm(0.1);
    input.TouchMove(1, at);
    runtime.Frame(0.1f);
    EXPECT_EQ(receiver.pans, 1);
    at.y += 3;
    input.TouchMove(1, at);
    runtime.Frame(0.1f);
    EXPECT_EQ(receiver.pans, 2);
    input.TouchUp(1);
    runtime.Frames(2, 0.1f);
    EXPECT_EQ(receiver.ends, 1);
}

TEST_F(InputManagerTest, SwitchesAndResetRegisterTheRecognizers) {
    auto& kit = input.Gestures();
    EXPECT_TRUE(kit.Contains(*manager->Tap()));
    manager->SetEnableTap(false);
    EXPECT_FALSE(kit.Contains(*manager->Tap()));
    Touch(1);
    EXPECT_EQ(receiver.taps, 0);
    manager->SetEnableTap(true);  // the same recognizer, the receiver still subscribed
    Touch(1);
    EXPECT_EQ(receiver.taps, 1);
    // A reset replaces both; the new ones wait for a switch to turn on.
    auto oldTap = manager->Tap();
    manager->ResetInputManager();
    EXPECT_NE(manager->Tap(), oldTap);
    EXPECT_FALSE(kit.Contains(*manager->Tap()));
    EXPECT_FALSE(kit.Contains(*oldTap));
    manager->SetEnableTap(true);  // already on: no change
    EXPECT_FALSE(kit.Contains(*manager->Tap()));
    manager->SetEnableTap(false);
    manager->SetEnableTap(true);
    Touch(1);
    EXPECT_EQ(receiver.taps, 2);  // the receiver was carried over to the new recognizer
    manager->RemoveReceiver(&receiver);
    manager->RemoveReceiver(&receiver);
    manager->AddReceiver(nullptr);
    Touch(1);
    EXPECT_EQ(receiver.taps, 2);
    EXPECT_EQ(manager->ReceiverCount(), 0u);
}
