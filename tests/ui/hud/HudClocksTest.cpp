// The scene clocks and the billboard as the frame loop drives them: UITimer on the scaled frame
// time, BattleCountDown on the fixed-step game clock, LookAtCamera facing the game's camera.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "engine/world/Clock.h"
#include "engine/world/SceneObject.h"
#include "shell/LuaHelper.h"
#include "shell/game/GameManager.h"
#include "shell/game/GameModule.h"
#include "support/MathExpect.h"
#include "support/PooledUiFixture.h"
#include "ui/hud/BattleCountDown.h"
#include "ui/hud/CountDownTimer.h"
#include "ui/hud/LookAtCamera.h"

using namespace engine;

namespace {

class HudClocksTest : public testing_support::PooledUiFixture {
  protected:
    // A text on an object switched off while its component is set up, as a scene makes it.
    template <class C>
    C* Make(const std::string& name, const std::function<void(C&)>& setUp = {}) {
        SceneObject* o = SceneObject::Create(name);
        o->SetActive(false);
        text = o->Add<Text>();
        text->SetText("--");
        auto* c = o->Add<C>();
        if (setUp) setUp(*c);
        o->SetActive(true);
        return c;
    }
    Text* text = nullptr;
};

}  // namespace

// Set up with its seconds and AutoStart, the clock counts down with the scaled frame time in
// minutes and seconds, stops at 00 : 00, stands still at time scale 0; without AutoStart, or with
// nothing left at the start, it never writes the text.
TEST_F(HudClocksTest, UITimerCountsTheScaledFrameTimeDownToZero) {
    UITimer* timer = Make<UITimer>("Clock", [](UITimer& t) {
        t.LeftTime = 125.4f;
        t.AutoStart = true;
    });
    Text* clock = text;
    rt.Frame(0.4f);
    EXPECT_EQ(clock->GetText(), "02 : 05");
    rt.Frame(5.0f);
    EXPECT_EQ(clock->GetText(), "02 : 00");
    Clock::SetTimeScale(0);
    rt.Frames(10, 1.0f);
    EXPECT_EQ(clock->GetText(), "02 : 00");
    Clock::SetTimeScale(1);
    rt.Frame(60.5f);
    EXPECT_EQ(clock->GetText(), "00 : 59");
    rt.Frame(100);
    EXPECT_EQ(clock->GetText(), "00 : 00");
    EXPECT_EQ(timer->LeftTime, 0);
    clock->SetText("kept");
    rt.Frame(1);
    EXPECT_EQ(clock->GetText(), "kept") << "stopped: not written again";

    Make<UITimer>("Idle", [](UITimer& t) { t.LeftTime = 30; });
    Text* idle = text;
    Make<UITimer>("Spent", [](UITimer& t) {
        t.LeftTime = 0;
        t.AutoStart = true;
    });
    Text* spent = text;
    rt.Frames(3, 1.0f);
    EXPECT_EQ(idle->GetText(), "--");
    EXPECT_EQ(spent->GetText(), "--");
    // Long counts keep every minute: 6100.5 s is 101 minutes and 40 seconds.
    EXPECT_EQ(UITimer::Text(6100.5f), "101 : 40");
}

// SetStartTime(n) shows n at the next frame and one less each time the fixed-step clock passes a
// whole second, down to 0, which stays on the screen while the count goes on falling.
TEST_F(HudClocksTest, BattleCountDownStepsOnceAWholeSecondOfTheGameClock) {
    // Frames of 0.3 s, which the fixed steps cover whole: the game clock reads 0.3, 0.6, ...
    BattleCountDown* count = Make<BattleCountDown>("Count");
    std::vector<std::string> shown;
    auto frames = [&](int n) {
        shown.clear();
        for (int i = 0; i < n; ++i) {
            rt.Frame(0.3f);
            shown.push_back(text->GetText());
        }
    };
    count->SetStartTime(3);
    frames(14);  // to 4.2 s
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "3", "3", "2", "2", "2", "1", "1", "1", "1", "0", "0",
                                               "0", "0"}));
    EXPECT_EQ(count->m_countNumber, -1) << "the count goes on under the 0 it shows";

    // On a running count-down the second mark is current: n + 1 shows until the next mark (5 s).
    count->SetStartTime(5);
    frames(4);  // to 5.4 s
    EXPECT_EQ(shown, (std::vector<std::string>{"6", "6", "5", "5"}));
    // A script that sets the count below 0 stops the text; a number again resumes from there.
    count->m_countNumber = -1;
    text->SetText("held");
    frames(1);  // 5.7 s
    EXPECT_EQ(shown, std::vector<std::string>{"held"});
    count->m_countNumber = 9;
    frames(2);  // 6.0 s, then past the mark of 6
    EXPECT_EQ(shown, (std::vector<std::string>{"9", "8"}));
    // The count follows the scaled clock: at time scale 0 it stands still.
    Clock::SetTimeScale(0);
    frames(10);
    EXPECT_EQ(shown, std::vector<std::string>(10, "8"));
    Clock::SetTimeScale(1);
}

namespace {

// A camera module's camera part.
struct FakeCameraModule : GameModule, ICameraModuleCamera {
    Camera* GetCamera() override { return camera; }
    Camera* camera = nullptr;
};

}  // namespace

// The billboard turns its forward axis to the camera the camera module drives every frame, to the
// main camera when the module has none, and stays as it is without any camera.
TEST_F(HudClocksTest, LookAtCameraFacesTheGameCameraEachFrame) {
    SceneObject* board = SceneObject::Create("Board");
    board->GetTransform().SetPosition({1, 2, 3});
    auto* look = board->Add<LookAtCamera>();
    board->GetTransform().SetRotation(Quaternion::Euler(10, 20, 30));
    const Vector3 start = board->GetTransform().Forward();
    rt.Frame();
    EXPECT_EQ(look->LastCamera(), nullptr);
    ExpectNear(board->GetTransform().Forward(), start, 1e-6f);  // no camera: it keeps its turn

    SceneObject* mainObject = SceneObject::Create("Main Camera");
    mainObject->SetTag("MainCamera");
    mainObject->GetTransform().SetPosition({1, 2, -7});
    auto* main = mainObject->Add<Camera>();
    auto facing = [&](Vector3 eye) {
        const Vector3 forward = board->GetTransform().Forward();
        const Vector3 to = (eye - board->GetTransform().Position()).normalized();
        ExpectNear(forward, to, 1e-4f);
        // Upright: the world's up stays in the plane of forward and up.
        EXPECT_NEAR(Vector3::Dot(board->GetTransform().Right(), Vector3::up), 0, 1e-4f);
    };
    rt.Frame();
    EXPECT_EQ(look->LastCamera(), main);
    facing({1, 2, -7});

    // The game's camera, as the camera module reports it, wins over the main camera.
    auto module = std::make_shared<FakeCameraModule>();
    ClientFramework::LuaHelper::GetGameManager()->AddGameModule("CameraModule", module);
    SceneObject* gameObject = SceneObject::Create("GameCamera");
    gameObject->GetTransform().SetPosition({6, 7, 3});
    module->camera = gameObject->Add<Camera>();
    rt.Frame();
    EXPECT_EQ(look->LastCamera(), module->camera);
    facing({6, 7, 3});
    // The module's camera moves: the board follows in the next frame.
    gameObject->GetTransform().SetPosition({-4, 2, 8});
    rt.Frame();
    facing({-4, 2, 8});
    // A module without a camera: the main camera again.
    module->camera = nullptr;
    rt.Frame();
    EXPECT_EQ(look->LastCamera(), main);
    facing({1, 2, -7});
}
