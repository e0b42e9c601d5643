/*
 * Drives AnimationCtrl on real Animation components and reads the outcome back from the clip
 * states: wrap mode, layer, time, speed and whether they are enabled. The fixture builds a model
 * from clip names alone, since those names decide what each kind plays. Where a test must tell a
 * changed value from an untouched one, it first sets the states by hand.
 */
#include "battle/actor/AnimationCtrl.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/actor/ZarvoActorCtrl.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"
#include "support/TestRuntime.h"

using engine::AnimationWrapMode;
using engine::LogLevel;

namespace {

// The curve rises linearly from 0 at time 0 to length at time length, so the sampled local x
// equals the clip time: a sample at 0.5 s puts the object at x 0.5.
std::shared_ptr<engine::AnimationClip> Clip(const std::string& name, float length) {
    engine::ClipCurve curve;
    curve.propertyName = "localPosition.x";
    curve.property = engine::ClipProperty::Parse(curve.propertyName);
    curve.curve = engine::AnimationCurve::Linear(0, 0, length, length);
    return std::make_shared<engine::AnimationClip>(name, std::vector<engine::ClipCurve>{curve}, length);
}

class AnimationCtrlTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::Log::SetConsoleEnabled(false); }

    // A model whose first clip is the first name; the others follow.
    std::shared_ptr<AnimationCtrl> Model(const std::vector<std::string>& clips, float length = 1.5f) {
        // Each call makes a new object and points animation and actor at it, so State afterwards
        // reads only the latest model.
        engine::SceneObject* model = engine::SceneObject::Create("Model");
        animation = model->Add<engine::Animation>();
        animation->playAutomatically = false;
        for (const std::string& name : clips)
            animation->AddClip(Clip(name, length), name);
        actor = model->Add<ZarvoActorCtrl>();
        auto ctrl = std::make_shared<AnimationCtrl>(actor);
        // Comes after the clips are added, because the names it settles depend on which clips the
        // model has.
        ctrl->SetAnimNames();
        return ctrl;
    }
    // The name must be that of a clip in the latest model, as the result of the lookup is
    // dereferenced at once.
    engine::AnimationState& State(const std::string& name) { return *animation->State(name); }

    testing_support::TestRuntime runtime;
    engine::LogCapture logs;
    engine::Animation* animation = nullptr;
    ZarvoActorCtrl* actor = nullptr;
};

TEST_F(AnimationCtrlTest, ThePrefixComesFromTheFirstClip) {
    struct Case {
        const char* first;
        const char* prefix;
    };
    // The prefix is the part between "Ani_" and the next underscore, so Skin2 and Girl stay out of
    // it. A folder in front is dropped: "chars/M005" gives M005.
    for (const Case& c : {Case{"Ani_M001_Idle_01", "M001"}, Case{"Ani_M001_Skin2_Idle_01", "M001"},
                          Case{"Ani_M001_Idle_Spe_01", "M001"}, Case{"Ani_Hero_Girl_Run_01", "Hero"},
                          Case{"Ani_chars/M005_Skill_10", "M005"}}) {
        auto ctrl = Model({c.first});
        EXPECT_EQ(ctrl->ModelPrefix(), c.prefix) << c.first;
    }
}

TEST_F(AnimationCtrlTest, EveryKindPlaysByItsRule) {
    std::vector<std::string> clips;
    // One clip per suffix, in the order of the kinds, so kind k plays clips[k]. IDLE_UPPER_RESET
    // is the exception: it plays the first clip, the idle.
    for (int k = 0; k < kAnimSuffixCount; ++k)
        clips.push_back(std::string("Ani_M002") + AnimationCtrl::Suffix(AnimType(k)));
    auto ctrl = Model(clips);
    struct Expect {
        AnimationWrapMode wrap;
        int layer;
        bool restart;
    };
    const auto once = AnimationWrapMode::Once, loop = AnimationWrapMode::Loop,
               hold = AnimationWrapMode::ClampForever;
    // The caller passes wrap Default, which the kinds that take the caller's wrap play once.
    const std::vector<Expect> rules = {
        {loop, 0, false}, {once, 1, true},  {once, 1, true},  {loop, 1, false}, {once, 1, false},
        {once, 1, false}, {once, 1, false}, {hold, 1, false}, {once, 1, false}, {once, 1, false},
        {once, 1, false}, {once, 1, false}, {once, 1, false}, {once, 1, false}, {once, 1, false},
        {once, 1, false}, {once, 1, false}, {once, 1, false}, {loop, 1, false}, {once, 0, false},
        {hold, 1, false}, {hold, 2, false}, {once, 1, false}, {loop, 1, false}, {once, 1, true},
        {hold, 1, false}, {once, 1, false}, {hold, 1, true},  {hold, 1, true},  {loop, 1, true},
        {once, 1, false}, {loop, 1, true},  {loop, 1, true},  {loop, 1, true},  {loop, 1, true},
        {loop, 1, true},  {once, 1, true},  {once, 1, true},  {hold, 1, false}, {loop, 1, false},
        {once, 1, true},  {once, 1, true},  {once, 1, true},  {once, 1, true},  {once, 1, true},
        {loop, 1, true},  {once, 1, true},  {loop, 1, true},  {once, 1, true},  {once, 1, true},
        {once, 1, true},  {loop, 1, true},
    };
    // The rows are indexed by the kind's number, so a kind added to or moved within the enum needs
    // its row at the same place.
    ASSERT_EQ(rules.size(), size_t(kAnimTypeCount));
    for (int k = 0; k < kAnimTypeCount; ++k) {
        const auto kind = AnimType(k);
        // Time 0.3 and speed 0.5 serve as marks: a time of 0 afterwards means the clip was
        // rewound, and a speed still at 0.5 means the call left it alone. Setting every state
        // again for each kind keeps one round from affecting the next.
        for (const auto& s : animation->States()) {
            s->enabled = true;  // playing, so only a restart rewinds
            s->time = 0.3;
            s->speed = 0.5f;
        }
        EXPECT_EQ(ctrl->CallAnim(kind, 0.2f, AnimationWrapMode::Default, 2.5f), 0);
        const std::string name = kind == AnimType::IDLE_UPPER_RESET ? clips[0] : clips[size_t(k)];
        // Stops the test on a wrong name, since the checks below would otherwise read the state of
        // another clip.
        ASSERT_EQ(ctrl->CurAnimName(), name);
        const engine::AnimationState& s = State(name);
        EXPECT_EQ(s.wrapMode, rules[size_t(k)].wrap) << k;
        EXPECT_EQ(s.layer, rules[size_t(k)].layer) << k;
        // BORN and DIE must come back rewound whatever their rows say about a restart.
        const bool rewound = rules[size_t(k)].restart || kind == AnimType::BORN || kind == AnimType::DIE;
        EXPECT_DOUBLE_EQ(s.time, rewound ? 0 : 0.3) << k;
        // Kinds 6 to 17 and ATTACK2 take the caller's 2.5, while BORN sets its own speed of 1.
        const bool callerSpeed = (k >= 6 && k <= 17) || kind == AnimType::ATTACK2;
        EXPECT_FLOAT_EQ(s.speed, callerSpeed ? 2.5f : kind == AnimType::BORN ? 1 : 0.5f) << k;
        EXPECT_TRUE(s.enabled) << k;
    }
    // Death stopped every other clip first, whatever its layer.
    ctrl->CallAnim(AnimType::DIE);
    for (const auto& s : animation->States())
        EXPECT_EQ(s->enabled, s->name == clips[size_t(AnimType::DIE)]) << s->name;
}

TEST_F(AnimationCtrlTest, AModelWithoutAKindPlaysItsIdle) {
    auto ctrl = Model({"Ani_M001_Idle_01", "Ani_M001_Hurt_01", "Ani_M001_Death_01"});
    EXPECT_EQ(ctrl->Names(AnimType::ATTACK).front(), "Ani_M001_Idle_01");
    ctrl->CallAnim(AnimType::ATTACK);
    EXPECT_EQ(State("Ani_M001_Idle_01").layer, 1);
    EXPECT_EQ(State("Ani_M001_Idle_01").wrapMode, AnimationWrapMode::Once);
    // No special idle: the idle plays, and stopping the special idle leaves it playing.
    ctrl->PlaySpeIdle();
    EXPECT_EQ(State("Ani_M001_Idle_01").wrapMode, AnimationWrapMode::Loop);
    EXPECT_EQ(State("Ani_M001_Idle_01").layer, 0);
    ctrl->Stop(AnimType::SPE_IDLE);
    EXPECT_TRUE(ctrl->IsPlayingAnim(AnimType::IDLE));
    ctrl->Stop(AnimType::IDLE);
    EXPECT_FALSE(ctrl->IsPlaying());
    // The rules table has 52 rows, so 52 is the first number past the last kind. The call returns
    // the same 0 as a successful one; only the log tells them apart.
    EXPECT_EQ(ctrl->CallAnim(AnimType(52)), 0);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "Out of range!52"));
    // A variant the model lacks falls back to the idle too.
    ctrl->SetAnimName(AnimType::HURT, "Skin2");
    EXPECT_EQ(ctrl->Names(AnimType::HURT).front(), "Ani_M001_Idle_01");
    // This kind borrows the idle's clip and cannot be given a name of its own, so the attempt
    // throws.
    EXPECT_THROW(ctrl->SetAnimName(AnimType::IDLE_UPPER_RESET, ""), engine::Error);
}

TEST_F(AnimationCtrlTest, ASpecialIdlePlaysOnceOverTheIdle) {
    auto ctrl = Model({"Ani_M001_Idle_01", "Ani_M001_Idle_Spe_01"});
    ctrl->CallAnim(AnimType::IDLE);
    ctrl->PlaySpeIdle();
    const auto& spe = State("Ani_M001_Idle_Spe_01");
    // The special idle sits on layer 1, above the idle on layer 0, so starting it does not end the
    // idle and both count as playing below.
    EXPECT_EQ(spe.layer, 1);
    EXPECT_EQ(spe.wrapMode, AnimationWrapMode::Once);
    EXPECT_TRUE(ctrl->IsPlayingAnim(AnimType::IDLE));
    EXPECT_TRUE(ctrl->IsPlayingAnim(AnimType::SPE_IDLE));
}

TEST_F(AnimationCtrlTest, PauseRecordsSpeedsOnceAndResumeRestoresThem) {
    auto ctrl = Model({"Ani_M001_Idle_01", "Ani_M001_Atk_01"});
    State("Ani_M001_Atk_01").speed = 1.5f;
    ctrl->Pause(true);
    // The second pause must not record again: it would store the speed 0 set by the first, and the
    // resume would then bring back 0 instead of 1.5.
    ctrl->Pause(true);
    EXPECT_FLOAT_EQ(State("Ani_M001_Atk_01").speed, 0);
    ctrl->CallAnim(AnimType::ATTACK, 0.1f, AnimationWrapMode::Default, 3);
    EXPECT_FLOAT_EQ(State("Ani_M001_Atk_01").speed, 3);  // until the resume
    // The resume writes back the recorded 1.5, so the speed 3 given during the pause is lost.
    ctrl->Pause(false);
    EXPECT_FLOAT_EQ(State("Ani_M001_Atk_01").speed, 1.5f);
    EXPECT_FLOAT_EQ(State("Ani_M001_Idle_01").speed, 1);
}

TEST_F(AnimationCtrlTest, LengthsRemainderAndSamplesReduceToOnePass) {
    auto ctrl = Model({"Ani_M001_Idle_01", "Ani_M001_Hurt_01", "Ani_M001_Born_01", "Ani_M001_Idle_Spe_01"});
    EXPECT_FLOAT_EQ(ctrl->GetAnimLength(AnimType::IDLE), 1.5f);
    // Two full passes of 1.5 s and 0.75 s of a third: the whole passes drop out, leaving 1.5 -
    // 0.75 = 0.75 s.
    State("Ani_M001_Idle_01").time = 3.75;
    EXPECT_FLOAT_EQ(ctrl->GetRemainLength(AnimType::IDLE), 0.75f);
    State("Ani_M001_Idle_01").time = 0;
    EXPECT_FLOAT_EQ(ctrl->GetRemainLength(AnimType::IDLE), 1.5f);
    engine::SceneObject* target = engine::SceneObject::Create("Target");
    // 3.5 s is two passes and 0.5 s, so x becomes 0.5. The pose goes to a separate object, and
    // sampling starts no playback on the model.
    ctrl->Sample(target, AnimType::IDLE, 3.5f);
    EXPECT_NEAR(target->GetTransform().LocalPosition().x, 0.5f, 1e-4);
    EXPECT_FALSE(ctrl->IsPlaying());
    // From a fraction, on the caller's layer; no rule of the kind applies.
    ctrl->CallAnimWithTime(AnimType::HURT, 0.1f, AnimationWrapMode::Once, 2, 1, 0.5f);
    // The start is a fraction of the length: 0.5 of 1.5 s is 0.75 s.
    EXPECT_DOUBLE_EQ(State("Ani_M001_Hurt_01").time, 0.75);
    EXPECT_EQ(State("Ani_M001_Hurt_01").layer, 2);
    EXPECT_TRUE(ctrl->SetAnimSpeed(AnimType::RUN, 2));  // the idle stands in for the run
    EXPECT_FLOAT_EQ(State("Ani_M001_Idle_01").speed, 2);
    // The birth tail, then the special idle queued looping.
    ctrl->PlayGetHeroAnim();
    EXPECT_NEAR(State("Ani_M001_Born_01").time, 0.7, 1e-6);
    EXPECT_FLOAT_EQ(State("Ani_M001_Born_01").speed, 0.75f);
    EXPECT_EQ(State("Ani_M001_Idle_Spe_01").wrapMode, AnimationWrapMode::Loop);
    EXPECT_EQ(State("Ani_M001_Idle_Spe_01").layer, 0);
    // From 0.7 s the birth clip has 0.8 s left, which takes about 1.07 s at speed 0.75. The 60
    // frames cover 3 s, so it has ended and the queued special idle has taken over.
    runtime.Frames(60, 0.05f);
    EXPECT_TRUE(animation->IsPlaying("Ani_M001_Idle_Spe_01"));
    EXPECT_FALSE(animation->IsPlaying("Ani_M001_Born_01"));
}

TEST_F(AnimationCtrlTest, AModelWithoutAnimationDoesLittleAndSaysSo) {
    // Built without Model, so the fixture's animation stays null and State cannot be used in this
    // test.
    engine::SceneObject* bare = engine::SceneObject::Create("Bare");
    auto ctrl = std::make_shared<AnimationCtrl>(bare->Add<ZarvoActorCtrl>());
    ctrl->SetAnimNames();
    EXPECT_EQ(ctrl->CallAnim(AnimType::IDLE), 0);
    EXPECT_FLOAT_EQ(ctrl->GetAnimLength(AnimType::IDLE), 0);
    EXPECT_FALSE(ctrl->IsPlayingAnim(AnimType::IDLE));
    ctrl->Stop();
    ctrl->Pause(true);
    // Asking about one kind answers false on such a model, but asking whether anything plays
    // throws, as does the special idle.
    EXPECT_THROW(ctrl->IsPlaying(), engine::Error);
    EXPECT_THROW(ctrl->PlaySpeIdle(), engine::Error);
}

}  // namespace
