/*
 * Checks count-down texts and their finish callback, pooled combat texts that stack and go back by
 * themselves, and a health bar held over its parent. Two clocks are at work: the finish callback
 * waits for the server clock, which the test moves by hand, while the release of combat texts
 * follows the scaled frame time that rt.Frames advances. The combat tests share a fixture that
 * registers one pool under a name, and its teardown clears the battle pause a test may have set.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/lua/LuaState.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "engine/world/SceneObject.h"
#include "resources/pools/BattlePause.h"
#include "resources/pools/GameObjectPool.h"
#include "resources/pools/PoolModule.h"
#include "shell/Port.h"
#include "shell/ScriptValueWraps.h"
#include "shell/ShellPorts.h"
#include "support/MathExpect.h"
#include "support/PooledUiFixture.h"
#include "support/RecordingScriptFunction.h"
#include "ui/hud/BattleTextPoolCtrl.h"
#include "ui/hud/CountDownTimer.h"
#include "ui/hud/HpBarFollow3DNorrel.h"
#include "ui/hud/TextHPValueCtrl.h"

using namespace engine;

// Every layout without localised words, for 93784 s (1 d 2 h 3 min 4 s), 3725 s and 125 s.
TEST(CountDownTimerFormat, EveryColonLayoutGivesItsFields) {
    struct Case {
        TimeFormat format;
        int32_t n;
        const char* text;
    };
    // 93784 s is 1563 min 4 s, and 1563 min is 26 h 3 min. The largest field of a layout takes all
    // that is above it, so minutes may pass 59 and hours 23, while the fields after it are padded
    // to two digits. The optional-day layout drops a day of 0 but pads its hours; the two-units
    // layout starts at the first unit that isn't 0, so 125 s gives 2:05. A value outside the enum
    // gives an empty text.
    const Case cases[] = {
        {TimeFormat::Second, 93784, "93784"},
        {TimeFormat::MinuteSecond, 93784, "1563:04"},
        {TimeFormat::MinuteSecond, 3725, "62:05"},
        {TimeFormat::HourMinuteSecond, 93784, "26:03:04"},
        {TimeFormat::HourMinuteSecond, 3725, "1:02:05"},
        {TimeFormat::DayHourMinuteSecond, 93784, "1:02:03:04"},
        {TimeFormat::DayHourMinuteSecond, 3725, "0:01:02:05"},
        {TimeFormat::Minute, 93784, "1563"},
        {TimeFormat::HourMinute, 93784, "26:03"},
        {TimeFormat::DayHourMinute, 3725, "0:01:02"},
        {TimeFormat::Hour, 3725, "1"},
        {TimeFormat::DayHour, 93784, "1:02"},
        {TimeFormat::Day, 3725, "0"},
        {TimeFormat::OptionalDayHourMinuteSecond, 3725, "01:02:05"},
        {TimeFormat::OptionalDayHourMinuteSecond, 125, "00:02:05"},
        {TimeFormat::TwoLargestUnits, 3725, "1:02"},
        {TimeFormat::TwoLargestUnits, 125, "2:05"},
        {static_cast<TimeFormat>(12), 3725, ""},
    };
    testing_support::TestRuntime rt;
    auto* timer = SceneObject::Create("Timer")->Add<CountDownTimer>();
    for (const Case& c : cases) {
        // One timer serves every case, as FormatTime reads the layout at each call.
        timer->timeFormat = c.format;
        EXPECT_EQ(timer->FormatTime(c.n), c.text)
            << "layout " << static_cast<int>(c.format) << ", " << c.n << " s";
    }
}

namespace {

// A server clock the test moves by hand.
class HandClock : public shell::ServerClockPort {
  public:
    uint64_t ServerUtcMs() override { return ms; }
    uint64_t ServerLocalMs() override { return ms; }
    // Both readings return this one value, so the timer sees the same time whichever it asks for.
    uint64_t ms = 1'000'000'000;
};

}  // namespace

// The callbacks get the self table first while the scripts hold it; one they have let go (its
// script state closed) is left out, as when none was set.
TEST(CountDownTimerSelf, AReleasedSelfTableIsLeftOut) {
    testing_support::TestRuntime rt;
    Log::SetConsoleEnabled(false);
    auto clock = std::make_shared<HandClock>();
    shell::Port<shell::ServerClockPort>::Set(clock);
    std::vector<std::string> log;
    auto* timer = SceneObject::Create("Timer")->Add<CountDownTimer>();
    timer->OnTimerFinished = testing_support::RecordingScriptFunction::Make("finished", log);
    // A script state of its own, which the test can close while the timer and its callback live
    // on.
    auto state = std::make_unique<lua::LuaState>();
    lua_newtable(state->L());
    // The table is read from the top of the stack before the pop takes it off, which leaves the
    // stack balanced.
    timer->SetSelf(ReadScriptValue(state->L(), -1));
    lua_pop(state->L(), 1);
    struct Case {
        bool release;
        const char* call;
    };
    // The held case has to come first, because a disposed state cannot be brought back for it.
    for (Case c : {Case{false, "finished(obj,7)"}, Case{true, "finished(7)"}}) {
        if (c.release) state->Dispose();
        log.clear();
        // The 7 is handed on to the callback as its argument. Moving the server clock by the full
        // 2000 ms lets the single frame after it find the 2 s over.
        timer->StartTimer(2, 7);
        clock->ms += 2000;
        rt.Frame();
        EXPECT_EQ(log, std::vector<std::string>{c.call}) << (c.release ? "released" : "held");
    }
    // The port is static, so the clock is taken out again before the next test.
    shell::Port<shell::ServerClockPort>::Set(nullptr);
}

namespace {

// A running game manager with its pool registry, a battle text template (a text with a
// BattleTextPoolCtrl releasing after 1 s) and a fighter at (10, 0, 0).
class CombatTextTest : public testing_support::PooledUiFixture {
  protected:
    void SetUp() override {
        PooledUiFixture::SetUp();
        prefab = SceneObject::Create("TextTemplate");
        auto* pooled = prefab->Add<BattleTextPoolCtrl>();
        pooled->textComponent.Reset(prefab->Add<Text>());
        pooled->DelayReleaseTime = 1;
        prefab->SetActive(false);
        fighter = SceneObject::Create("Fighter");
        fighter->GetTransform().SetPosition({10, 0, 0});
        ctrl = SceneObject::Create("Hud")->Add<TextHPValueCtrl>();
        // Each stacked text stands one such step, 0.5 up, above the one before it.
        ctrl->m_damageOffset = {0, 0.5f, 0};
        pool = ctrl->AddPool("Text_Test", prefab);
    }
    void TearDown() override {
        // The pause flag is static and would otherwise stay set for later tests.
        BattlePause::Set(false);
        PooledUiFixture::TearDown();
    }
    SceneObject* prefab = nullptr;
    SceneObject* fighter = nullptr;
    TextHPValueCtrl* ctrl = nullptr;
    std::shared_ptr<GameBase::GameObjectPool> pool;
};

}  // namespace

TEST_F(CombatTextTest, StackedTextsStepApartAndGoBackAfterTheirDelayWhileTheBattleIsPaused) {
    BattlePause::Set(true);
    std::vector<SceneObject*> shown;
    // The first flag after the fighter asks for stacking. Text i stands i steps up, at heights 0,
    // 0.5 and 1.
    for (int i = 0; i < 3; ++i)
        shown.push_back(
            &ctrl->DisplayText("Text_Test", "-" + std::to_string(i), fighter, true, false)->Owner());
    EXPECT_EQ(ctrl->StackCount(*fighter), 3);
    for (int i = 0; i < 3; ++i)
        ExpectNear(shown[i]->GetTransform().Position(), Vector3(10, 0.5f * i, 0), 1e-5f);
    EXPECT_EQ(shown[2]->Get<Text>()->GetText(), "-2");
    // An unstacked text stays on the fighter.
    SceneObject* plain = &ctrl->DisplayText("Text_Test", "miss", fighter, false, false)->Owner();
    ExpectNear(plain->GetTransform().Position(), Vector3(10, 0, 0), 1e-5f);
    // Three stacked texts and the plain one.
    EXPECT_EQ(pool->GetActiveCount(), 4);

    rt.Frames(4, 0.2f);
    EXPECT_EQ(pool->GetActiveCount(), 4) << "0.8 s is before the delay";
    // The total is now 1.2 s, past the 1 s delay of all four.
    rt.Frames(2, 0.2f);
    EXPECT_EQ(pool->GetActiveCount(), 0) << "the delay runs on while the battle is paused";
    // Scaled time: with the game's time scale at 0 the delay stands still.
    ctrl->DisplayText("Text_Test", "x", fighter, true, false);
    Clock::SetTimeScale(0);
    // Ten frames make 2 s of unscaled time, twice the delay, and the text is still out.
    rt.Frames(10, 0.2f);
    EXPECT_EQ(pool->GetActiveCount(), 1);
    Clock::SetTimeScale(1);
    rt.Frames(6, 0.2f);
    EXPECT_EQ(pool->GetActiveCount(), 0);
    // The three first texts and "x" make 4; the unstacked one was not counted, and going back to
    // the pool takes nothing off.
    EXPECT_EQ(ctrl->StackCount(*fighter), 4) << "the steps go on until ResetDamageOffset";
    ctrl->ResetDamageOffset();
    EXPECT_EQ(ctrl->StackCount(*fighter), 0);
}

TEST_F(CombatTextTest, TheLastHolderOfASharedPoolDestroysIt) {
    auto* second = SceneObject::Create("Hud2")->Add<TextHPValueCtrl>();
    // The same name joins the pool the fixture's controller has already registered.
    second->AddPool("Text_Test", prefab);
    Runtime::Current().DestroyNow(&ctrl->Owner());
    EXPECT_NE(PoolModule::Find()->FindPool("Text_Test"), nullptr) << "the other holder keeps the pool";
    Runtime::Current().DestroyNow(&second->Owner());
    // The fixture still holds its own pointer to the pool, so this shows that the registry has
    // dropped the name, not that the object is gone.
    EXPECT_EQ(PoolModule::Find()->FindPool("Text_Test"), nullptr);
}

// The bar stands at its parent's position plus the offset, faces the camera and keeps a slowly
// changing size on screen whatever the parent's scale.
TEST(HpBarFollow, TheBarSitsOverItsAnchorAndFacesTheCamera) {
    testing_support::TestRuntime rt;
    SceneObject* eye = SceneObject::Create("MainCamera");
    // The bar is never handed a camera; the tag marks this one as the main camera.
    eye->SetTag("MainCamera");
    auto* camera = eye->Add<Camera>();
    eye->GetTransform().SetPosition({0, 0, -10});
    // A turned camera keeps the rotation check from passing on a bar that was never rotated.
    eye->GetTransform().SetRotation(Quaternion::Euler(0, 10, 0));
    SceneObject* fighter = SceneObject::Create("Fighter");
    fighter->GetTransform().SetPosition({2, 0, 0});
    // A parent scale of 2 shows that the offset is in world units: the bar stands at y 1.5, not 3.
    fighter->GetTransform().SetLocalScale({2, 2, 2});
    SceneObject* barObject = SceneObject::Create("Bar");
    barObject->GetTransform().SetParent(&fighter->GetTransform(), false);
    auto* bar = barObject->Add<HpBarFollow3DNorrel>();
    bar->SetTransformOffset({0, 1.5f, 0});
    rt.Frame();
    const Transform& t = barObject->GetTransform();
    ExpectNear(t.Position(), Vector3(2, 1.5f, 0), 1e-4f);
    // The bar copies the camera's rotation and does not turn towards its position.
    EXPECT_NEAR(Quaternion::Angle(t.Rotation(), eye->GetTransform().Rotation()), 0, 1e-3f);
    const float distance = Vector3::Distance(t.Position(), eye->GetTransform().Position());
    // The distance is about 10.3, so the world scale is about 0.0076. Since the power is 0.4,
    // twice the distance makes the bar only about 1.32 times larger in the world, and it still
    // shrinks on screen.
    EXPECT_NEAR(t.LossyScale().x, std::pow(distance, 0.4f) * 0.003f, 1e-6f)
        << "the parent's scale is taken out";
    // Its screen point is the anchor's, offset.
    const Vector3 screen = camera->WorldToScreenPoint(t.Position());
    const Vector3 anchor = camera->WorldToScreenPoint(Vector3(2, 1.5f, 0));
    EXPECT_NEAR(screen.x, anchor.x, 1e-3f);
    EXPECT_NEAR(screen.y, anchor.y, 1e-3f);
    // A scale of 0 above the bar cannot be divided out, so the result is 0 instead of infinity.
    EXPECT_EQ(HpBarFollow3DNorrel::ScaleFor(5, 0, 1), 0) << "ancestors scaled to nothing give no scale";
}
