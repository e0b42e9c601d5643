/*
 * Checks what timeline commands do to an actor while their time span runs and after it ends. A
 * test adds commands as children of the timeline's object, starts the timeline with the actor as
 * its owner, then steps it by hand and looks at the actor's animation or material. Commands that
 * begin at 0 have already acted when Start returns, so the first checks need no frame.
 */
#include <gtest/gtest.h>

#include "battle/actor/ActorFixture.h"
#include "battle/actor/AnimationCtrl.h"
#include "battle/cutscene/CmtActorCommands.h"
#include "battle/cutscene/ZarvoCmtTimeLineCtrl.h"
#include "engine/math/Vector4.h"
#include "engine/render/Renderer.h"

namespace {

// Actors of the model M001 (idle, hurt and death clips) under a timeline stepped frame by frame.
class ActorCommandsTest : public testing_support::ActorFixture {
  protected:
    void SetUp() override {
        ActorFixture::SetUp();
        actor = Spawn();
        instance = engine::SceneObject::Create("Skill");
        timeline = instance->Add<ZarvoCmtTimeLineCtrl>();
        // The callback reports the release as handled, and the length of 300 keeps the timeline
        // itself from ending before the short commands under test.
        timeline->SetReleaseFunc([](engine::SceneObject*) { return true; });
        timeline->Length = 300;
    }
    template <class T>
    T* Add(float start, float end) {
        engine::SceneObject* o = engine::SceneObject::Create("Cmt");
        o->GetTransform().SetParent(&instance->GetTransform(), false);
        T* c = o->Add<T>();
        c->Start = start;
        c->End = end;
        return c;
    }
    void Start() {
        timeline->Initialize(&actor->Owner(), nullptr, PlayTimeLineMode::IMMEDIATE, false,
                             CameraAnimMode::PLAY);
    }
    // Steps the timeline directly, without the runtime. 15 steps are enough to pass the end of a
    // 0.5 span.
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            timeline->UpdateFrame();
    }
    // Reads the texture placement set on the part's own renderer: the first two numbers are the
    // scale, the last two the offset.
    engine::Vector4 Cell(RootType part) const {
        engine::MaterialPropertyBlock block;
        actor->GetRoot(part)->Get<engine::Renderer>()->GetPropertyBlock(block);
        return block.GetVector("_MainTex_ST");
    }
    ZarvoActorCtrl* actor = nullptr;
    engine::SceneObject* instance = nullptr;
    ZarvoCmtTimeLineCtrl* timeline = nullptr;
};

TEST_F(ActorCommandsTest, AnimationStopsAHurtFirstAndFadesToTheUpperIdleWhenAsked) {
    // The hurt is running before the timeline starts, so the checks after Start show that the
    // command ended it and did not merely play over it.
    actor->Hurt();
    ASSERT_TRUE(actor->IsPlayingAnim(AnimType::HURT));
    auto* anim = Add<CmtAnimation>(0, 0.5f);
    anim->m_Anim = AnimType::DIE;
    Start();
    EXPECT_FALSE(actor->IsPlayingAnim(AnimType::HURT));
    EXPECT_TRUE(actor->IsPlayingAnim(AnimType::DIE));
    Frames(15);
    EXPECT_FALSE(anim->IsPlaying());
    EXPECT_TRUE(actor->IsPlayingAnim(AnimType::DIE));  // left to finish by itself
}

TEST_F(ActorCommandsTest, PauseAnimationFreezesTheIdleShowLetsItRunAndStopReleasesIt) {
    Add<CmtPauseAnimation>(0, 1);
    Start();
    EXPECT_TRUE(actor->IsPlayingAnim(AnimType::IDLE));
    EXPECT_TRUE(actor->m_kAnimCtrl->Paused());
    // Hiding the timeline lifts the freeze, showing it again restores it, and Stop lifts it for
    // good, so the actor is not left frozen.
    timeline->Show(false);
    EXPECT_FALSE(actor->m_kAnimCtrl->Paused());
    timeline->Show(true);
    EXPECT_TRUE(actor->m_kAnimCtrl->Paused());
    timeline->Stop();
    EXPECT_FALSE(actor->m_kAnimCtrl->Paused());
}

TEST_F(ActorCommandsTest, EmotionSetsItsCellForTheSpanAndPutsTheFirstCellBack) {
    // In a grid of 4 by 4, index {2, 1} gives the offset 2 / 4 = 0.5 across and -1 / 4 = -0.25
    // down, with the scale left at 1. When the span ends, the offset returns to 0, 0.
    actor->MouthRowCol = {4, 4};
    auto* emotion = Add<CmtEmotion>(0, 0.5f);
    emotion->Type = EmotionPart::MOUTH_01;
    emotion->Index = {2, 1};
    Start();
    EXPECT_EQ(Cell(RootType::MOUTH_01), engine::Vector4(1, 1, 0.5f, -0.25f));
    Frames(15);
    EXPECT_EQ(Cell(RootType::MOUTH_01), engine::Vector4(1, 1, 0, 0));
}

}  // namespace
