/*
 * Checks how an actor's voice clips are sorted into kinds when it is initialised, and how they
 * then play by kind. The fixture registers an AudioManager, whose volumes decide how loud the
 * voices are. Voiced gives a model its clips and then initialises the actor, and the tests read
 * the sorted map or ask the actor to play from it.
 */
#include "battle/actor/AudioCtrl.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/actor/ActorFixture.h"
#include "battle/audio/AudioManager.h"
#include "engine/assets/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "shell/framework/ManagerFacade.h"

using engine::AudioClip;
using engine::LogLevel;

namespace {

std::shared_ptr<AudioClip> Voice(const std::string& name) {
    return std::make_shared<AudioClip>(name, 1.0f, 1, 44100);
}

class AudioCtrlTest : public testing_support::ActorFixture {
  protected:
    void SetUp() override {
        ActorFixture::SetUp();
        audio = GameFacade::Instance().RegisterManager<AudioManager>("AudioMgr");
        ASSERT_NE(audio, nullptr);
    }
    // An actor whose model carries these voice clips, initialised as a spawn does.
    ZarvoActorCtrl* Voiced(std::vector<std::shared_ptr<AudioClip>> clips) {
        // The object's name matters: clips are matched against it, so for M012 a clip must start
        // with vo_m012_ in upper or lower case.
        engine::SceneObject* model = engine::SceneObject::Create("M012");
        auto* voices = model->Add<AudioCtrl>();
        // The clips must be in place before Initialize, which sorts them once and does not look at
        // them again.
        voices->Clips = std::move(clips);
        auto* actor = model->Add<ZarvoActorCtrl>();
        actor->Initialize(1, 1);
        return actor;
    }
    AudioManager* audio = nullptr;
};

TEST_F(AudioCtrlTest, ClipsAreSortedByTheirWholeLowerCaseNames) {
    // Of six entries three are kept: the null entry is skipped without an error, and letter case
    // makes no difference to the match.
    ZarvoActorCtrl* actor = Voiced({nullptr, Voice("VO_M012_idle_01"), Voice("vo_m012_skill_10"),
                                    Voice("vo_m012_Skill_03"), Voice("vo_m099_die"), Voice("m012_die")});
    const auto& sorted = actor->Voices()->VoiceClips();
    ASSERT_EQ(sorted.size(), 3u);
    EXPECT_EQ(sorted.at(VoiceType::IDLE_01)->GetName(), "VO_M012_idle_01");
    EXPECT_EQ(sorted.at(VoiceType::SKILL_10)->GetName(), "vo_m012_skill_10");
    EXPECT_EQ(sorted.at(static_cast<VoiceType>(8))->GetName(), "vo_m012_Skill_03");
    EXPECT_EQ(sorted.count(VoiceType::DIE), 0u);  // another model's, and one without "vo_"
}

TEST_F(AudioCtrlTest, VoicesPlayOnTheSkillChannelAndRandomVoicesFallBackQuietly) {
    audio->Init();
    audio->SkillVolume = 0.5f;
    // The skill channel multiplies both volumes, so the voice below plays at 0.5 * 1 = 0.5.
    audio->SetSEVolume(1);
    ZarvoActorCtrl* actor = Voiced({Voice("vo_m012_skill_02")});
    engine::AudioSource* source = actor->PlayVoice(static_cast<VoiceType>(7));
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->Clip()->GetName(), "vo_m012_skill_02");
    EXPECT_FLOAT_EQ(source->Volume(), 0.5f);
    EXPECT_EQ(actor->PlayVoice(VoiceType::IDLE_02), nullptr);
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "找不到声音内容：IDLE_02"));
    const size_t warnings = logs.Count(LogLevel::Warning);
    // The choice is random and DIE has no clip, so a single call could pass by luck. Each of the
    // eight must find the one loaded kind and add no warning.
    for (int i = 0; i < 8; ++i)
        EXPECT_NE(actor->RandomPlayVoice(VoiceType::DIE, static_cast<VoiceType>(7)), nullptr);
    EXPECT_EQ(logs.Count(LogLevel::Warning), warnings);
    EXPECT_EQ(actor->PlayVoice(VoiceType::NONE), nullptr);
}

TEST_F(AudioCtrlTest, TwoClipsOfOneKindEndTheFirstInitialisation) {
    engine::SceneObject* model = engine::SceneObject::Create("M013");
    model->Add<AudioCtrl>()->Clips = {Voice("vo_m013_die"), Voice("VO_M013_DIE"), Voice("vo_m013_idle_01")};
    auto* actor = model->Add<ZarvoActorCtrl>();
    EXPECT_THROW(actor->Initialize(1, 1), engine::Error);
    // The first die clip was stored before the second one threw, and the idle clip after them was
    // never reached, so one entry remains.
    EXPECT_EQ(actor->Voices()->VoiceClips().size(), 1u);
    actor->Initialize(1, 1);  // not sorted again
    EXPECT_EQ(actor->Voices()->VoiceClips().size(), 1u);
}

}  // namespace
