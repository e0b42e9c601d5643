/*
 * Checks animation from the bottom up: curve evaluation and parsing, clips sampled onto
 * transforms, playback and fades through Animation, and state changes through Animator. The
 * component tests share a fixture that makes one scene object with an Animation; they set up clips
 * or a controller, advance time with rt.Frame, then read transforms, weights or state. Most
 * expected numbers come from straight-line curves, so they can be worked out from the elapsed
 * time. Frame steps add up within a test, so changing one shifts the later expectations.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimSystem.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"
#include "support/TestRuntime.h"

using namespace engine;

namespace {

// Keys (0, 0) and (1, 2) with slope 2 at both ends (a straight line) and (2, 0) with slope 0.
AnimationCurve Tent() {
    return AnimationCurve({{0, 0, 2, 2}, {1, 2, 2, 2}, {2, 0, 0, 0}});
}

// Builds a clip that moves x in a straight line from 0 to the given end value, so x = to * time /
// length. The length is not passed to the clip, which takes it from its curves. With no object
// path set, the curve drives the object that plays the clip.
std::shared_ptr<AnimationClip> MoveX(const std::string& name, float length, float to) {
    ClipCurve c;
    c.propertyName = "localPosition.x";
    c.property = ClipProperty::Parse(c.propertyName);
    c.curve = AnimationCurve::Linear(0, 0, length, to);
    return std::make_shared<AnimationClip>(name, std::vector<ClipCurve>{c});
}

}  // namespace

TEST(AnimationCurveTest, EvaluatesAtKeysBetweenThemAndBeyondBothEnds) {
    AnimationCurve curve = Tent();
    EXPECT_FLOAT_EQ(curve.Evaluate(0), 0);
    EXPECT_FLOAT_EQ(curve.Evaluate(1), 2);
    EXPECT_FLOAT_EQ(curve.Evaluate(2), 0);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 1);  // on the straight first span
    // Second span: Hermite with m0 = 2, m1 = 0, v0 = 2, v1 = 0 at s = 0.5:
    // h00 * 2 + h10 * 2 = 0.5 * 2 + 0.125 * 2.
    EXPECT_FLOAT_EQ(curve.Evaluate(1.5f), 1.25f);
    struct Case {
        AnimationWrapMode mode;
        float before, after;  // at -0.5 and 2.5
    };
    // Tent spans 0 to 2. Loop maps -0.5 to 1.5 (value 1.25) and 2.5 to 0.5 (value 1); PingPong
    // mirrors instead, giving 0.5 and 1.5, so the two values swap. The other modes hold the end
    // keys, which are both 0.
    const Case cases[] = {
        {AnimationWrapMode::ClampForever, 0, 0}, {AnimationWrapMode::Once, 0, 0},
        {AnimationWrapMode::Default, 0, 0},      {AnimationWrapMode::Loop, 1.25f, 1},
        {AnimationWrapMode::PingPong, 1, 1.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        curve.preWrapMode = curve.postWrapMode = c.mode;
        EXPECT_FLOAT_EQ(curve.Evaluate(-0.5f), c.before);
        EXPECT_FLOAT_EQ(curve.Evaluate(2.5f), c.after);
    }
    // The unit line evaluates to its argument.
    AnimationCurve unit({{0, 0, 1, 1}, {1, 1, 1, 1}});
    for (float t : {0.0f, 0.25f, 0.6f, 1.0f})
        EXPECT_FLOAT_EQ(unit.Evaluate(t), t);
    // A curve without keys evaluates to 0 rather than failing.
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(3), 0);
}

TEST(AnimationCurveTest, DocumentsRoundTripAndFaultsAreRefused) {
    // This is Tent again, with its keys out of order and in both accepted forms, array and object.
    // The key [2, 0] omits its tangents, which are then 0; that is why the round trip below still
    // gives 1.25 at 1.5.
    const AnimationCurve read = ParseCurve(nlohmann::json::parse(
        R"({"keys": [[1, 2, 2, 2], {"time": 0, "value": 0, "inTangent": 2, "outTangent": 2}, [2, 0]], "postWrapMode": 2})"));
    EXPECT_EQ(read.Keys().size(), 3u);
    EXPECT_FLOAT_EQ(read.Keys()[0].time, 0);  // sorted
    EXPECT_EQ(read.postWrapMode, AnimationWrapMode::Loop);
    EXPECT_FLOAT_EQ(ParseCurve(CurveToJson(read)).Evaluate(1.5f), 1.25f);
    // In turn: not an object, keys not a list, a key without a value, a time that is not a number,
    // and an unsupported wrap mode.
    for (const char* bad : {R"([])", R"({"keys": 3})", R"({"keys": [[1]]})", R"({"keys": [["a", 1]]})",
                            R"({"keys": [], "preWrapMode": 3})"})
        EXPECT_THROW(ParseCurve(nlohmann::json::parse(bad)), std::invalid_argument) << bad;
    EXPECT_THROW(ClipProperty::Parse("localPosition.w"), std::invalid_argument);
    EXPECT_EQ(ClipProperty::Parse("AudioSource.volume").channel, ClipProperty::Channel::Component);
}

class AnimationTest : public ::testing::Test {
  protected:
    // Runs after rt is constructed, so the runtime exists before the object is created. The
    // fixture keeps plain pointers and does not delete them.
    void SetUp() override {
        Log::SetConsoleEnabled(false);
        go = SceneObject::Create("actor");
        anim = go->Add<Animation>();
    }
    testing_support::TestRuntime rt;
    SceneObject* go = nullptr;
    Animation* anim = nullptr;
};

TEST_F(AnimationTest, SamplingAClipPutsTheCurveValuesOnTheTransform) {
    SceneObject* child = SceneObject::Create("arm");
    child->GetTransform().SetParent(&go->GetTransform(), false);
    // The first field is the path from the sampled object: empty means the object itself, "arm"
    // its child. The "missing" path matches no child, and sampling must pass over it without
    // disturbing the other curves.
    std::vector<ClipCurve> curves(3);
    curves[0] = {"", "localScale.y", ClipProperty::Parse("localScale.y"), AnimationCurve::Linear(0, 1, 2, 3)};
    curves[1] = {"arm", "localEulerAngles.z", ClipProperty::Parse("localEulerAngles.z"),
                 AnimationCurve::Linear(0, 0, 2, 90)};
    curves[2] = {"missing", "localPosition.x", ClipProperty::Parse("localPosition.x"), Tent()};
    AnimationClip clip("wave", curves);
    EXPECT_FLOAT_EQ(clip.Length(), 2);
    // Halfway through the 2 s clip, scale y is midway between 1 and 3, and the angle is half of
    // 90. Scale x has no curve and keeps its 1.
    clip.SampleAnimation(*go, 1);
    EXPECT_FLOAT_EQ(go->GetTransform().LocalScale().y, 2);
    EXPECT_FLOAT_EQ(go->GetTransform().LocalScale().x, 1);
    EXPECT_NEAR(child->GetTransform().LocalEulerAngles().z, 45, 1e-3f);
}

TEST_F(AnimationTest, PlayAdvancesOnScaledTimeAndOnceStopsAtTheEnd) {
    anim->AddClip(MoveX("walk", 1, 10), "walk");
    ASSERT_TRUE(anim->Play("walk"));
    // An unknown name returns false and leaves "walk" playing, as the next frame shows.
    EXPECT_FALSE(anim->Play("none"));
    rt.Frame(0.25f);
    EXPECT_FLOAT_EQ(go->GetTransform().LocalPosition().x, 2.5f);
    EXPECT_TRUE(anim->IsPlaying("walk"));
    // Reaches 1 s in total, the clip's end: playback stops but the object stays at the final
    // value, 10.
    rt.Frames(3, 0.25f);
    EXPECT_FLOAT_EQ(go->GetTransform().LocalPosition().x, 10);
    EXPECT_FALSE(anim->IsPlaying());
    anim->State("walk")->wrapMode = AnimationWrapMode::Loop;
    anim->Play("walk");
    // Playing again starts from 0, so 1.25 s on a looping 1 s clip lands at 0.25 s, where x is
    // 2.5.
    rt.Frames(5, 0.25f);
    EXPECT_FLOAT_EQ(go->GetTransform().LocalPosition().x, 2.5f);
    anim->Rewind("walk");
    EXPECT_DOUBLE_EQ(anim->State("walk")->time, 0);
}

TEST_F(AnimationTest, ACrossFadeMovesTheWeightsOverItsFade) {
    anim->AddClip(MoveX("a", 10, 10), "a");
    anim->AddClip(MoveX("b", 10, -10), "b");
    anim->State("a")->wrapMode = anim->State("b")->wrapMode = AnimationWrapMode::Loop;
    anim->Play("a");
    rt.Frame(0.5f);
    ASSERT_TRUE(anim->CrossFade("b", 1));
    // The fade lasts 1 s, so each 0.25 s frame shifts a quarter of the weight from "a" to "b". In
    // the last row "a" has stopped, so its weight is not checked, just that it no longer plays.
    const float expected[][2] = {{0.75f, 0.25f}, {0.5f, 0.5f}, {0.25f, 0.75f}, {0, 1}};
    for (const auto& w : expected) {
        rt.Frame(0.25f);
        EXPECT_FLOAT_EQ(anim->State("b")->weight, w[1]);
        if (w[0] > 0) {
            EXPECT_FLOAT_EQ(anim->State("a")->weight, w[0]);
        }
    }
    EXPECT_FALSE(anim->IsPlaying("a"));
    EXPECT_TRUE(anim->IsPlaying("b"));
}

TEST_F(AnimationTest, AQueuedCrossFadeStartsWhenTheOthersComplete) {
    anim->AddClip(MoveX("attack", 1, 4), "attack");
    anim->AddClip(MoveX("idle", 2, 2), "idle");
    anim->Play("attack");
    ASSERT_TRUE(anim->CrossFadeQueued("idle", 0.25f));
    // Waiting in the queue does not raise the clip count.
    EXPECT_EQ(anim->GetClipCount(), 2);
    // At 0.5 s "attack" has 0.5 s left, more than the 0.25 s fade, so "idle" has not started.
    rt.Frames(2, 0.25f);
    EXPECT_TRUE(anim->IsPlaying("attack"));
    EXPECT_FALSE(anim->IsPlaying("idle"));
    rt.Frame(0.25f);  // attack at 0.75 s: within the fade of its end
    rt.Frame(0.25f);  // the fade runs as attack ends
    EXPECT_TRUE(anim->IsPlaying("idle"));
    EXPECT_FALSE(anim->IsPlaying("attack"));
    rt.Frame(0.25f);
    EXPECT_TRUE(anim->IsPlaying("idle"));
    // Another 2 s covers the whole length of "idle", so it must have ended by now.
    rt.Frames(8, 0.25f);
    EXPECT_FALSE(anim->IsPlaying());
    EXPECT_EQ(anim->States().size(), 2u);  // the queued copy is gone once it ended
}

TEST_F(AnimationTest, TheAnimatorFollowsItsBoolsAndReportsItsState) {
    auto controller = ParseController("hero", nlohmann::json::parse(R"({
        "defaultState": "Idle",
        "parameters": [{"name": "run", "default": false}],
        "states": [{"name": "Idle", "length": 2, "loop": true}, {"name": "Run", "length": 0.5},
                   {"name": "Stop", "motion": {"curves": [{"property": "localPosition.y",
                                                          "curve": {"keys": [[0, 0, 1, 1], [1, 1, 1, 1]]}}]}}],
        "transitions": [{"from": "Idle", "to": "Run", "conditions": [{"parameter": "run"}]},
                        {"from": "Run", "to": "Stop", "exitTime": 1}]})"));
    // The fixture's Animation has no clips here, so the movement checked below comes from the
    // Animator.
    Animator* animator = go->Add<Animator>();
    animator->SetController(controller);
    rt.Frame(0.5f);
    AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Idle"));
    // 0.5 s into a 2 s state is a quarter of the way.
    EXPECT_FLOAT_EQ(info.normalizedTime, 0.25f);
    EXPECT_FLOAT_EQ(info.length, 2);
    animator->SetBool("run", true);
    // The frame that takes the transition leaves Run at its start: its 0.1 s is not carried over,
    // so the next 0.25 s of a 0.5 s state reads exactly 0.5.
    rt.Frame(0.1f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Run"));
    rt.Frame(0.25f);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.5f);
    // Run reaches its full length, so exitTime 1 is met and the transition fires without any
    // condition.
    rt.Frame(0.25f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Stop"));
    // At half speed a 0.5 s frame advances Stop by 0.25 s, and its curve returns the time itself
    // as y.
    animator->speed = 0.5f;
    rt.Frame(0.5f);
    EXPECT_FLOAT_EQ(go->GetTransform().LocalPosition().y, 0.25f);
    // In turn: no states, a default state that is not declared, a transition to an undeclared
    // state, and a duplicate state name.
    for (const char* bad : {R"({"states": []})", R"({"states": [{"name": "A"}], "defaultState": "B"})",
                            R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B"}]})",
                            R"({"states": [{"name": "A"}, {"name": "A"}]})"})
        EXPECT_THROW(ParseController("bad", nlohmann::json::parse(bad)), std::invalid_argument) << bad;
}
