/*
 * Checks how a source keeps its place in a clip, using clips that are only a length and a format,
 * so time comes from the frame deltas handed to the runtime and not from decoded samples. The
 * first tests drive one source through play, pause, pitch, loop and stop, and compare its time and
 * the audio system's event log with worked values. The later ones reach the same component from
 * outside, through a tween on its volume and through a packed template that is instantiated and
 * copied.
 */
#include <gtest/gtest.h>

#include "engine/assets/Instantiate.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/tween/TweenRunner.h"
#include "engine/world/Clock.h"
#include "engine/world/SceneObject.h"
#include "support/PackedContent.h"
#include "support/TestRuntime.h"

using namespace engine;

class AudioSourceTest : public ::testing::Test {
  protected:
    void SetUp() override { source = SceneObject::Create("speaker")->Add<AudioSource>(); }
    testing_support::TestRuntime rt;
    AudioSource* source = nullptr;
    // Two seconds, mono, with no samples. At pitch 1 it lasts eight frames of 0.25 s, which the
    // expected times below build on.
    std::shared_ptr<AudioClip> clip = std::make_shared<AudioClip>("voice", 2.0f, 1, 44100);
};

TEST_F(AudioSourceTest, PlaysForTheClipLengthOverItsPitchOnTheRealClock) {
    struct Case {
        float pitch;
        int framesPlaying;  // 0.25 s frames
    };
    // Frames are the 2 s length over the pitch, in steps of 0.25 s: 2 / 1 is 8 frames, 2 / 0.5 is
    // 16 and 2 / 2 is 4. The source must still play one frame before the end and have stopped on
    // the last.
    for (const Case& c : {Case{1, 8}, Case{0.5f, 16}, Case{2, 4}}) {
        SCOPED_TRACE(c.pitch);
        source->SetClip(clip);
        source->SetPitch(c.pitch);
        Clock::SetTimeScale(0);  // the game's time scale does not stop sound
        source->Play();
        for (int i = 1; i < c.framesPlaying; ++i) {
            rt.Frame(0.25f);
            EXPECT_TRUE(source->IsPlaying()) << i;
        }
        rt.Frame(0.25f);
        EXPECT_FALSE(source->IsPlaying());
        EXPECT_EQ(AudioSystem::Current().Log().back().op, "End");
        // The time scale is set through a static call, so it goes back to 1 before anything else
        // runs on it.
        Clock::SetTimeScale(1);
    }
    source->SetPitch(1);
    source->SetLoop(true);
    source->Play();
    rt.Frames(10, 0.25f);
    EXPECT_TRUE(source->IsPlaying());
    // Ten frames are 2.5 s, which is one whole run of the 2 s clip and 0.5 s of the next.
    EXPECT_FLOAT_EQ(source->Time(), 0.5f);
}

TEST_F(AudioSourceTest, PauseAndResumeKeepThePlaceAndEveryCallIsRecorded) {
    source->SetClip(clip);
    source->Play();
    rt.Frames(3, 0.25f);
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    // Five seconds pass while paused, more than the whole clip, and the place stays at 0.75 s.
    rt.Frames(20, 0.25f);
    EXPECT_FLOAT_EQ(source->Time(), 0.75f);
    source->UnPause();
    rt.Frames(4, 0.25f);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FLOAT_EQ(source->Time(), 1.75f);
    source->SetPitch(0.5f);  // keeps the place reached
    rt.Frame(0.25f);
    // Half pitch adds 0.125 s for this frame to the 1.75 s already reached. Applying the new pitch
    // to all the time played would give 1 s instead.
    EXPECT_FLOAT_EQ(source->Time(), 1.875f);
    source->Stop();
    EXPECT_FLOAT_EQ(source->Time(), 0);
    // The log is copied before the volume calls below, so they cannot show up in the list. No
    // "End" is in it, since Stop came at 1.875 s, short of the clip's 2 s.
    std::vector<std::string> ops;
    for (const AudioEvent& e : AudioSystem::Current().Log())
        ops.push_back(e.op);
    EXPECT_EQ(ops, (std::vector<std::string>{"Clip", "Play", "Pause", "UnPause", "Pitch", "Stop"}));
    source->SetVolume(3);
    // Volume is held to at most 1.
    EXPECT_FLOAT_EQ(source->Volume(), 1);
    AudioListener::SetVolume(0.5f);
    EXPECT_FLOAT_EQ(AudioListener::Volume(), 0.5f);
    AudioListener::SetVolume(1);
}

TEST_F(AudioSourceTest, VolumeIsATweenableProperty) {
    ComponentRegistry registry;
    RegisterAudioComponents(registry);
    source->SetVolume(0);
    auto tween = TweenRunner::Current().ToProperty<float>(*source, "volume", 1.0f, 1);
    ASSERT_TRUE(tween);
    // With linear easing, half of the one second duration is also half of the way from 0 to 1.
    tween->SetEase(Ease::Linear);
    rt.Frame(0.5f);
    EXPECT_FLOAT_EQ(source->Volume(), 0.5f);
}

// A source that content places: its clip named by reference, with its settings, plays by itself
// once it is made, and a copy of it too.
TEST_F(AudioSourceTest, ContentPlacesASourceThatPlaysItsClipWhenItStarts) {
    RegisterAudioComponents(ComponentRegistry::Get());
    PackedContent content;
    content.Write("sound.vbdl/Chime.audio.json",
                  nlohmann::json{{"length", 1.5}, {"channels", 1}, {"frequency", 8000}});
    const nlohmann::json fields = {{"clip", PackedContent::Ref("sound.vbdl", "Chime")},
                                   {"playOnAwake", true},
                                   {"loop", true},
                                   {"volume", 0.5},
                                   {"pitch", 2},
                                   {"spatialBlend", 1},
                                   {"minDistance", 2},
                                   {"maxDistance", 30},
                                   {"rolloffMode", 1}};
    content.Write("sound.vbdl/Fountain.template.json",
                  nlohmann::json{{"format", 1},
                                 {"root",
                                  {{"name", "Fountain"},
                                   {"components", {{{"type", "AudioSource"}, {"fields", fields}}}}}}});
    ASSERT_EQ(content.Pack(), "");
    AssetBundle* bundle = content.Open("sound.vbdl");
    ASSERT_TRUE(bundle);
    SceneObject* made = Instantiate(*bundle->LoadAsset("Fountain", AssetKind::Template));
    ASSERT_TRUE(made);
    // The copy is made from an object that is already playing, before the loop body runs. Both
    // must have the fields from the template and play without a call to Play.
    for (SceneObject* o : {made, Instantiate(*made)}) {
        auto* s = o->Get<AudioSource>();
        ASSERT_TRUE(s->Clip());
        EXPECT_EQ(s->Clip()->GetName(), "Chime");
        EXPECT_TRUE(s->IsPlaying()) << "it plays once it is made";
        EXPECT_TRUE(s->Loop());
        EXPECT_FLOAT_EQ(s->Volume(), 0.5f);
        EXPECT_FLOAT_EQ(s->Pitch(), 2);
        EXPECT_FLOAT_EQ(s->SpatialBlend(), 1);
        EXPECT_FLOAT_EQ(s->MinDistance(), 2);
        EXPECT_FLOAT_EQ(s->MaxDistance(), 30);
        EXPECT_EQ(s->RolloffMode(), AudioRolloffMode::Linear);
    }
    // A 1.5 s clip at pitch 2 lasts 0.75 s, so after 1 s only looping keeps it going.
    rt.Frames(4, 0.25f);
    EXPECT_TRUE(made->Get<AudioSource>()->IsPlaying()) << "looping past the clip's length over its pitch";
    // Without playOnAwake a source waits for Play.
    source->SetClip(clip);
    // Switching the owner off and on again gives the source a fresh chance to start by itself,
    // which it must not take.
    source->Owner().SetActive(false);
    source->Owner().SetActive(true);
    EXPECT_FALSE(source->IsPlaying());
}
