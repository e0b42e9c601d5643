#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/world/Clock.h"
#include "shell/Port.h"
#include "shell/ShellPorts.h"
#include "support/MathExpect.h"
#include "support/TestRuntime.h"
#include "tween/TweenPorts.h"
#include "tween/tweens/uTweenAlpha.h"
#include "tween/tweens/uTweenBezier.h"
#include "tween/tweens/uTweenGameObjectTranslate.h"
#include "tween/tweens/uTweenScrollbar.h"
#include "tween/tweens/uTweenShake.h"
#include "tween/tweens/uTweenValues.h"

using namespace engine;
using namespace Brenlow;

namespace {

class FixedScales : public TweenUiPort {
  public:
    float ScreenWidthScale() override { return 2; }
    float ScreenHeightScale() override { return 4; }
};

class ValueTweensTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetConsoleEnabled(false);
        go = SceneObject::Create("go");
    }
    void TearDown() override { shell::Port<TweenUiPort>::Set(nullptr); }
    testing_support::TestRuntime rt;
    SceneObject* go = nullptr;
};

}  // namespace

TEST_F(ValueTweensTest, BeginRunsLinearlyOnTheRealClockAndFinishesOnTheEndValue) {
    std::vector<std::string> events;
    uTweenFloat* t = uTweenFloat::Begin(go, 0, 1, 0.4f, 0.1f);
    ASSERT_TRUE(t);
    t->AddOnFinished([&] { events.push_back("event"); });
    t->onFinishedAction.push_back([&] { throw std::runtime_error("a failing subscriber"); });
    t->onFinishedAction.push_back([&] { events.push_back("action"); });
    Clock::SetTimeScale(0);  // the real clock: the time scale does not matter
    std::vector<float> seen;
    for (int i = 0; i < 8; ++i) {
        rt.Frame(0.1f);
        seen.push_back(t->value());
    }
    // Started in the first frame (the delay counts from there), then 0.25 a frame; the step that
    // passes 1 is clamped to the end value.
    const std::vector<float> expected{0, 0.25f, 0.5f, 0.75f, 1, 1, 1, 1};
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(seen[i], expected[i], 1e-5f) << i;
    EXPECT_FALSE(t->Enabled());
    EXPECT_EQ(events, (std::vector<std::string>{"event", "action"}));
    Clock::SetTimeScale(1);

    // Begin again takes up the same component; its listeners stay.
    EXPECT_EQ(uTweenFloat::Begin(go, 5, 6, 0, 0), t);
    EXPECT_FLOAT_EQ(t->value(), 6);  // a duration of 0 ends at once, without notifications
    EXPECT_EQ(events.size(), 2u);
    EXPECT_EQ(go->GetAll<uTweenFloat>().size(), 1u);
    t->tweenGroup = 1;
    EXPECT_NE(uTweenFloat::Begin(go, 0, 1, 1, 0), t);
    EXPECT_EQ(go->GetAll<uTweenFloat>().size(), 2u);
    EXPECT_THROW(uTweenFloat::Begin(nullptr, 0, 1, 1, 0), engine::Error);
}

TEST_F(ValueTweensTest, TheFirstFrameAdvancesTwiceAndEasesShapeTheFactor) {
    uTweenLocalPosition* t = uTweenLocalPosition::Begin(go, Vector3(0, 0, 0), Vector3(10, 0, 0), 1);
    EXPECT_FLOAT_EQ(go->GetTransform().LocalPosition().x, 0);  // from is shown at once
    rt.Frame(0.1f);
    EXPECT_NEAR(go->GetTransform().LocalPosition().x, 2, 1e-4f);  // start step and frame step
    t->easeType = EaseType::easeInQuad;
    rt.Frame(0.2f);
    EXPECT_NEAR(go->GetTransform().LocalPosition().x, 1.6f, 1e-4f);  // 0.4 squared
    t->easeType = EaseType::AnimationCurve;
    t->animationCurve = AnimationCurve::Linear(0, 1, 1, 0);
    rt.Frame(0.1f);
    EXPECT_NEAR(go->GetTransform().LocalPosition().x, 5, 1e-4f);
    t->easeType = EaseType::punch;  // the last kind is linear too
    rt.Frame(0.1f);
    EXPECT_NEAR(go->GetTransform().LocalPosition().x, 6, 1e-4f);
}

TEST_F(ValueTweensTest, AlphaGoesToTheCanvasGroupOnlyFromTheStart) {
    auto* image = go->Add<Image>();
    image->SetColor({1, 0.5f, 0.25f, 1});
    auto* group = go->Add<CanvasGroup>();
    uTweenAlpha* t = uTweenAlpha::Begin(go, 0, 1, 1);
    EXPECT_FLOAT_EQ(image->GetColor().a, 0);  // Begin's value reaches the graphics
    rt.Frame(0.5f);
    // The start step (at 0.5) still wrote to the graphics; the frame step went to the group.
    EXPECT_FLOAT_EQ(image->GetColor().a, 0.5f);
    EXPECT_FLOAT_EQ(image->GetColor().g, 0.5f);
    EXPECT_FLOAT_EQ(group->Alpha(), 1);
    EXPECT_FLOAT_EQ(t->value(), 1);
    rt.DestroyNow(group);
    t->SetValue(0.3f);  // a destroyed group: nothing is written, the graphics neither
    EXPECT_FLOAT_EQ(image->GetColor().a, 0.5f);
    EXPECT_FLOAT_EQ(t->value(), 0.3f);
}

TEST_F(ValueTweensTest, TheScrollbarValueRollsOver) {
    auto* bar = go->Add<Scrollbar>();
    uTweenScrollbar* t = uTweenScrollbar::Begin(bar, 0, 1, 1, 0);
    struct Case {
        bool carry;
        float in, shown;
    };
    for (const Case& c : {Case{true, 1, 0}, Case{false, 1, 1}, Case{true, 1.25f, 0.25f},
                          Case{false, 1.25f, 0.25f}, Case{false, 2, 0}, Case{true, 0.5f, 0.5f}}) {
        t->NeedCarry = c.carry;
        t->SetScrollbarValue(c.in);
        EXPECT_FLOAT_EQ(bar->Size(), c.shown) << c.in << " carry " << c.carry;
    }
    EXPECT_FLOAT_EQ(t->value(), 0);  // the from that Begin stored
    LogCapture logs;
    uTweenScrollbar* lone = go->Add<uTweenScrollbar>();
    rt.DestroyNow(bar);
    lone->SetScrollbarValue(0.5f);
    ASSERT_FALSE(logs.Entries().empty());
    EXPECT_EQ(logs.Entries().back().text, "'uTweenScrollbar' can't find 'Scrollbar'");
}

TEST_F(ValueTweensTest, BezierPointsFollowTheirFormulas) {
    const Vector3 p0(0, 0, 0), p1(1, 2, 0), p2(2, 0, 0), p3(4, 4, 4);
    uTweenBezier* b = go->Add<uTweenBezier>();
    b->SetEnabled(false);
    b->path = std::make_shared<std::vector<Vector3>>(std::vector<Vector3>{p0, p1, p2});
    EXPECT_EQ(b->GetBezierPoint(0.5f), Vector3(1, 1, 0));
    EXPECT_EQ(b->GetBezierPoint(0), p0);
    EXPECT_EQ(b->GetBezierPoint(1), p2);
    b->path->push_back(p3);
    EXPECT_EQ(b->GetBezierPoint(0.5f), (p0 + p1 * 3 + p2 * 3 + p3) / 8);
    b->path->push_back(Vector3(9, 9, 9));  // five points: the quadratic of the first three
    EXPECT_EQ(b->GetBezierPoint(0.5f), Vector3(1, 1, 0));
    b->path->clear();
    EXPECT_THROW(b->GetBezierPoint(0.5f), engine::Error);

    // A new component without a path: Begin with duration 0 fails once set up.
    SceneObject* other = SceneObject::Create("other");
    EXPECT_THROW(uTweenBezier::Begin(other, false, 0), engine::Error);
    ASSERT_TRUE(other->Get<uTweenBezier>());

    // Taking that component up again moves its target to the start of its path: none, an error.
    EXPECT_THROW(uTweenBezier::Begin(other, false, 1), engine::Error);

    // A running tween over a path moves its object, and a write past 1 extends the curve.
    SceneObject* mover = SceneObject::Create("mover");
    uTweenBezier* run = uTweenBezier::Begin(mover, false, 1);
    run->SetPath(p0, p1, p2);
    rt.Frame(0.5f);  // no step at once: one advance
    EXPECT_EQ(mover->GetTransform().LocalPosition(), Vector3(1, 1, 0));
    run->SetValue(1.5f);
    EXPECT_EQ(mover->GetTransform().LocalPosition(), uTweenBezier::Quadratic(1.5f, p0, p1, p2));
}

TEST_F(ValueTweensTest, BezierInTheUiConvertsScreenPixels) {
    shell::Port<TweenUiPort>::Set(std::make_shared<FixedScales>());
    auto* rect = go->Add<RectTransform>();
    uTweenBezier* b = uTweenBezier::Begin(go, true, 1);
    b->SetPath(Vector3(200, 100, 0), Vector3(400, 100, 0), Vector3(600, 0, 0));
    EXPECT_EQ((*b->path)[0], Vector3(100, 50, 0));
    EXPECT_EQ(rect->AnchoredPosition(), Vector2(100, 50));
}

TEST_F(ValueTweensTest, AShakeStaysWithinItsShrinkingLimitAndEndsAtItsBase) {
    go->GetTransform().SetLocalPosition({1, 2, 3});
    uTweenShake* s = uTweenShake::Begin(go, Vector3(4, 0, 0), 1);
    for (int i = 0; i < 4; ++i) {
        rt.Frame(0.125f);
        const float bound = 4 * (1 - s->tweenFactor());
        EXPECT_LE(std::fabs(s->value().x), bound + 1e-5f);
        EXPECT_FLOAT_EQ(s->value().y, 0);
    }
    rt.Frames(10, 0.125f);
    EXPECT_EQ(go->GetTransform().LocalPosition(), Vector3(1, 2, 3));
    EXPECT_FALSE(s->Enabled());

    s->SetShakeType(5);  // any other number rotates
    s->SetValue(Vector3(0, 0, 30));
    EXPECT_NEAR(go->GetTransform().LocalEulerAngles().z, 30, 1e-3f);
    s->SetShakeType(static_cast<int>(ShakeType::Scale));
    s->space = ShakeSpace::World;
    s->SetValue(Vector3(1, 0, 0));
    EXPECT_EQ(go->GetTransform().LocalScale(), Vector3(2, 1, 1));
    s->SetShakeType(0);
    s->space = ShakeSpace::Self;
    s->SetValue(Vector3(10, 0, 0));  // not bounded by the limit
    EXPECT_EQ(go->GetTransform().LocalPosition(), Vector3(11, 2, 3));
    uTweenShake::Begin(go, Vector3(5, 5, 5), 0);  // duration 0: at the base at once
    EXPECT_EQ(go->GetTransform().LocalPosition(), Vector3(1, 2, 3));
}

TEST_F(ValueTweensTest, TheTranslateTweenBendsTowardsAMovingTarget) {
    SceneObject* from = SceneObject::Create("from");
    SceneObject* to = SceneObject::Create("to");
    from->GetTransform().SetPosition({0, 0, 0});
    to->GetTransform().SetPosition({10, 0, 0});
    uTweenGameObjectTranslate* t = uTweenGameObjectTranslate::Begin(go, from, to, 1);
    EXPECT_EQ(go->GetTransform().Position(), Vector3(0, 0, 0));
    from->GetTransform().SetPosition({5, 5, 5});  // the path still starts where it was
    rt.Frame(0.25f);
    EXPECT_EQ(go->GetTransform().Position(), Vector3(5, 0, 0));
    to->GetTransform().SetPosition({10, 10, 0});
    rt.Frames(3, 0.25f);
    EXPECT_EQ(go->GetTransform().Position(), Vector3(10, 10, 0));
    EXPECT_FALSE(t->Enabled());
    EXPECT_THROW(uTweenGameObjectTranslate::Begin(go, nullptr, to), engine::Error);
}

namespace {

class FixedUiCamera : public shell::UiCameraPort {
  public:
    explicit FixedUiCamera(engine::Camera* camera) : camera(camera) {}
    engine::Object* GetUICamera() override { return camera; }
    engine::Camera* camera;
};

// A perspective main camera at the origin looking along +z and an orthographic UI camera 3.75 units
// high at (0, 0, -100); the to-object stands a unit below the screen's middle, 10 ahead.
class ScreenTweenTest : public ValueTweensTest {
  protected:
    void SetUp() override {
        ValueTweensTest::SetUp();
        engine::Application::Get().device.screenWidth = 1334;
        engine::Application::Get().device.screenHeight = 750;
        SceneObject* main = SceneObject::Create("Main Camera");
        main->SetTag("MainCamera");
        main->Add<engine::Camera>();
        SceneObject* ui = SceneObject::Create("UICamera");
        ui->GetTransform().SetPosition({0, 0, -100});
        uiCamera = ui->Add<engine::Camera>();
        uiCamera->orthographic = true;
        uiCamera->orthographicSize = 3.75f;
        shell::Port<shell::UiCameraPort>::Set(std::make_shared<FixedUiCamera>(uiCamera));
        to = SceneObject::Create("to");
        to->GetTransform().SetPosition({0, -1, 10});
        from = SceneObject::Create("from");
        from->GetTransform().SetPosition({10, 0, -90});
    }
    void TearDown() override {
        shell::Port<shell::UiCameraPort>::Set(nullptr);
        engine::Application::Get().Reset();
        ValueTweensTest::TearDown();
    }
    float X() const { return go->GetTransform().Position().x; }

    engine::Camera* uiCamera = nullptr;
    SceneObject* to = nullptr;
    SceneObject* from = nullptr;
};

}  // namespace

// The mover goes from the from-object toward the UI point over the spot a unit above the to-object,
// worked out again at each sample: in a line when neither moves, and slowing down when the mover is
// its own from-object, arriving exactly in both cases.
TEST_F(ScreenTweenTest, TheMoverHeadsForTheUiPointOverItsTarget) {
    uTweenGameObjectTranslatePosToScreen* t = uTweenGameObjectTranslatePosToScreen::Begin(go, from, to, 1);
    ASSERT_TRUE(t);
    EXPECT_EQ(go->GetTransform().Position(), Vector3(10, 0, -90)) << "at the from-object at once";
    std::vector<float> xs;
    for (int i = 0; i < 3; ++i) {
        rt.Frame(0.25f);
        xs.push_back(X());
        EXPECT_NEAR(go->GetTransform().Position().z, -90, 1e-4f) << "at the target's depth";
    }
    EXPECT_NEAR(xs[0], 5, 1e-4f);
    EXPECT_NEAR(xs[1], 2.5f, 1e-4f);
    EXPECT_NEAR(xs[2], 0, 1e-4f);

    go->GetTransform().SetPosition({10, 0, -90});
    uTweenGameObjectTranslatePosToScreen::Begin(go, go, to, 1);
    rt.Frame(0.25f);
    for (int i = 0; i < 8 && t->Enabled(); ++i) {
        rt.Frame(0.25f);
        const float f = t->tweenFactor();
        if (f < 1) {
            EXPECT_LT(X(), 10 * (1 - f)) << "each sample covers its share of what is left, at " << f;
        }
    }
    EXPECT_FALSE(t->Enabled());
    EXPECT_NEAR(X(), 0, 1e-4f);

    // The target follows the to-object and the cameras as they move.
    uTweenGameObjectTranslatePosToScreen::Begin(go, from, to, 1);
    rt.Frame(0.25f);
    to->GetTransform().SetPosition({0, -1, 20});
    uiCamera->GetTransform().SetPosition({0, 5, -100});
    rt.Frames(3, 0.25f);
    ExpectNear(go->GetTransform().Position(), {0, 5, -80}, 1e-3f);
}

// Behind the main camera the depth is negative and converted all the same; without a UI camera the
// screen point itself is the target; a duration of 0 ends at once without a finish notification.
TEST_F(ScreenTweenTest, TheEdgesOfTheScreenTween) {
    to->GetTransform().SetPosition({0, -1, -10});
    uTweenGameObjectTranslatePosToScreen::Begin(go, from, to, 0.5f);
    rt.Frames(4, 0.25f);
    ExpectNear(go->GetTransform().Position(), {0, 0, -110}, 1e-3f);

    shell::Port<shell::UiCameraPort>::Set(nullptr);
    to->GetTransform().SetPosition({0, -1, 10});
    int finished = 0;
    uTweenGameObjectTranslatePosToScreen* t = uTweenGameObjectTranslatePosToScreen::Begin(go, from, to, 0);
    t->AddOnFinished([&] { ++finished; });
    t = uTweenGameObjectTranslatePosToScreen::Begin(go, from, to, 0);
    ExpectNear(go->GetTransform().Position(), {667, 375, 10}, 1e-2f);
    EXPECT_FALSE(t->Enabled());
    rt.Frame();
    EXPECT_EQ(finished, 0);
    EXPECT_THROW(uTweenGameObjectTranslatePosToScreen::Begin(go, nullptr, to), engine::Error);
    EXPECT_THROW(uTweenGameObjectTranslatePosToScreen::Begin(nullptr, from, to), engine::Error);
}
