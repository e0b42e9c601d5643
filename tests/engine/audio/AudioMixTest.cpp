// The mix as the loopback device renders it, frame by frame.
#include <gtest/gtest.h>

#include "engine/assets/AssetKinds.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"
#include "support/AudioTestFiles.h"
#include "support/TestRuntime.h"

using namespace engine;
using audio_test::Clip;
using audio_test::Sine;

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kRate = AudioOutput::kRate;

class AudioMixTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NE(AudioSystem::Current().Output(), nullptr) << "OpenAL Soft's loopback device is needed";
        recorder = std::make_unique<audio_test::MixRecorder>();
        source = SceneObject::Create("speaker")->Add<AudioSource>();
    }
    void TearDown() override { recorder.reset(); }
    // Seconds of frames, and the left channel they rendered.
    std::vector<float> Run(double seconds) {
        const size_t from = recorder->samples.size() / 2;
        rt.Frames(static_cast<int>(std::lround(seconds / kFrame)), kFrame);
        return recorder->Left(from);
    }
    testing_support::TestRuntime rt;
    std::unique_ptr<audio_test::MixRecorder> recorder;
    AudioSource* source = nullptr;
};

TEST_F(AudioMixTest, EachFrameRendersItsUnscaledDeltaWithTheFractionCarried) {
    // 1/60 s is 800 frames, 1/7 s is 6857.14...: seven frames of 1/7 s give exactly one second.
    rt.Frames(60, kFrame);
    EXPECT_EQ(AudioSystem::Current().RenderedFrames(), kRate);
    rt.Frames(7, 1.0f / 7);
    EXPECT_NEAR(static_cast<double>(AudioSystem::Current().RenderedFrames()), 2.0 * kRate, 1);
    EXPECT_EQ(recorder->samples.size(), static_cast<size_t>(AudioSystem::Current().RenderedFrames()) * 2);
}

TEST_F(AudioMixTest, PitchTwoDoublesTheFrequency) {
    source->SetClip(Clip("a440", Sine(440, 2)));
    for (float pitch : {1.0f, 2.0f}) {
        SCOPED_TRACE(pitch);
        source->SetPitch(pitch);
        source->Play();
        auto left = Run(0.5);
        left.erase(left.begin(), left.begin() + 2400);  // past the start
        EXPECT_NEAR(audio_test::Frequency(left), 440 * pitch, 440 * pitch * 0.01);
        EXPECT_GT(audio_test::Rms(left), 0.1);
    }
}

TEST_F(AudioMixTest, PausedIsSilentUntilResumedWhereItStood) {
    // A rising ramp: the level tells the place in the clip.
    std::vector<float> ramp(2 * kRate);
    for (size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = 0.9f * static_cast<float>(i) / ramp.size();
    source->SetClip(Clip("ramp", ramp));
    source->Play();
    const auto before = Run(0.5);
    source->Pause();
    const auto paused = Run(0.5);
    source->UnPause();
    const auto after = Run(0.25);
    EXPECT_EQ(audio_test::Peak(paused), 0.0f);
    ASSERT_FALSE(before.empty());
    ASSERT_FALSE(after.empty());
    // Where it stood: the level goes on from the last one before the pause.
    const float last = before.back(), first = after.front();
    EXPECT_GT(last, 0.05f);
    EXPECT_NEAR(first, last, last * 0.01f);
    EXPECT_NEAR(source->Time(), 0.75f, 1e-3f);
}

// A long frame that nobody hears is not mixed; the voices go on where their sources stand.
TEST_F(AudioMixTest, AfterALongUnheardFrameTheVoiceIsWhereItsSourceStands) {
    std::vector<float> ramp(2 * kRate);
    for (size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = 0.9f * static_cast<float>(i) / ramp.size();
    source->SetClip(Clip("ramp", ramp));
    source->SetLoop(true);
    source->Play();
    const auto before = Run(0.25);
    recorder.reset();
    rt.Frame(100.5f);  // 100.75 s in: 0.75 s into the clip's run
    recorder = std::make_unique<audio_test::MixRecorder>();
    const auto after = Run(kFrame);
    ASSERT_FALSE(after.empty());
    EXPECT_NEAR(source->Time(), 0.75f + kFrame, 1e-3f);
    // The level the ramp has there (a voice started afresh fades in over its first render, so the
    // frame's last sample is compared), against the one where the first quarter second ended.
    EXPECT_NEAR(after.back() / before.back(), (0.75 + kFrame) / 0.25, 0.02);
}

TEST_F(AudioMixTest, DistanceGainFollowsTheRolloffAndBeyondTheMaximumIsSilent) {
    auto* listener = SceneObject::Create("ears")->Add<AudioListener>();
    source->SetClip(Clip("a440", Sine(440, 4)));
    source->SetLoop(true);
    source->Play();
    const double full = audio_test::Rms(Run(0.25));  // 2D: the whole gain
    ASSERT_GT(full, 0.1);
    struct Case {
        AudioRolloffMode mode;
        float distance;
        double gain;
    };
    const Case cases[] = {
        {AudioRolloffMode::Logarithmic, 2, 1},    {AudioRolloffMode::Logarithmic, 1, 1},
        {AudioRolloffMode::Logarithmic, 8, 0.25}, {AudioRolloffMode::Logarithmic, 10.5f, 0},
        {AudioRolloffMode::Linear, 2, 1},         {AudioRolloffMode::Linear, 6, 0.5},
        {AudioRolloffMode::Linear, 10.5f, 0},     {AudioRolloffMode::Linear, 40, 0},
    };
    source->SetSpatialBlend(1);
    source->SetMinDistance(2);
    source->SetMaxDistance(10);
    const Transform& ears = listener->GetTransform();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.mode)) + " at " + std::to_string(c.distance));
        source->SetRolloffMode(c.mode);
        // Straight ahead of the listener, so that panning leaves the level as it was.
        source->GetTransform().SetPosition(ears.Position() + ears.Forward() * c.distance);
        Run(kFrame);  // the gain changes at the frame's render
        const double rms = audio_test::Rms(Run(0.25));
        if (c.gain == 0)
            EXPECT_EQ(rms, 0.0);
        else
            EXPECT_NEAR(rms / full, c.gain, 0.02);
    }
}

TEST_F(AudioMixTest, ALoopingClipWrapsWithoutAGap) {
    // 50 ms of a steady level: a gap or a click at each wrap shows as a sample off the level.
    source->SetClip(Clip("hum", std::vector<float>(kRate / 20, 0.5f)));
    source->SetLoop(true);
    source->Play();
    auto left = Run(0.5);
    ASSERT_EQ(left.size(), static_cast<size_t>(kRate / 2));
    left.erase(left.begin(), left.begin() + 64);  // the resampler's start
    const float level = left.front();
    EXPECT_GT(level, 0.2f);
    for (size_t i = 0; i < left.size(); ++i)
        ASSERT_NEAR(left[i], level, level * 1e-3f) << "frame " << i;
}

// Longer clips are streamed; the blocks reach the render before it needs them, the same each run.
TEST_F(AudioMixTest, AStreamedClipPlaysItsFileTheSameOnEveryRun) {
    std::string bytes = audio_test::File(Sine(440, 12), true);
    ASSERT_FALSE(bytes.empty());
    std::optional<std::string> payload = bytes;
    const nlohmann::json meta = {{"name", "music"}, {"kind", "audio"}, {"encoding", "ogg"}};
    std::string why;
    auto asset = AssetKinds::Find(AssetKind::AudioClip)->build(AssetSource{"music", meta, payload, {}}, why);
    auto clip = std::dynamic_pointer_cast<AudioClip>(asset);
    ASSERT_TRUE(clip) << why;
    EXPECT_TRUE(clip->Streamed());
    EXPECT_NEAR(clip->Length(), 12, 0.01);
    std::vector<float> runs[2];
    for (auto& run : runs) {
        source->SetClip(clip);
        source->SetTime(11);  // near the end: the stream starts there
        source->Play();
        run = Run(1);
        for (int piece = 0; piece < 9; ++piece) {
            // Each tenth of a second holds its 44 waves: no block was lost or repeated.
            const auto at = run.begin() + 2400 + piece * kRate / 10;
            EXPECT_NEAR(audio_test::Frequency(std::vector<float>(at, at + kRate / 10)), 440, 10.1) << piece;
        }
        EXPECT_GT(audio_test::Rms(std::vector<float>(run.begin(), run.begin() + kRate)), 0.1);
        // After its end, silence.
        EXPECT_EQ(audio_test::Peak(Run(1)), 0.0f);
        EXPECT_FALSE(source->IsPlaying());
    }
    EXPECT_EQ(runs[0], runs[1]);
}

TEST_F(AudioMixTest, DamagedOrTruncatedClipsAreClearErrorsAndSilence) {
    const std::string wav = audio_test::File(Sine(440, 1), false);
    const std::string ogg = audio_test::File(Sine(440, 1), true);
    ASSERT_GT(wav.size(), 1000u);
    ASSERT_GT(ogg.size(), 1000u);
    std::string damagedOgg = ogg;
    for (size_t i = 0; i < 64; ++i)
        damagedOgg[i] ^= 0x5a;
    struct Case {
        const char* encoding;
        std::string bytes;
        const char* why;
    };
    const Case cases[] = {
        {"wav", wav.substr(0, wav.size() / 2), "truncated"},
        {"wav", wav.substr(0, 30), "truncated"},
        {"wav", std::string(2000, 'x'), "not a RIFF WAVE file"},
        {"ogg", ogg.substr(0, 40), "not an Ogg Vorbis file"},
        // Past the first page, within the headers (where libsndfile would keep its Vorbis state).
        {"ogg", ogg.substr(0, 120), "it ends within its Vorbis headers"},
        // Past the headers: libsndfile would give the clip a length of no end.
        {"ogg", ogg.substr(0, ogg.size() * 3 / 4),
         "truncated: it ends before the last page of its Vorbis stream"},
        {"ogg", ogg.substr(0, ogg.size() - 1),
         "truncated: it ends before the last page of its Vorbis stream"},
        {"ogg", damagedOgg, "not an Ogg Vorbis file"},
        {"ogg", wav, "not an Ogg Vorbis file"},
        {"mp3", wav, "is not \"ogg\" or \"wav\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.encoding + std::string(" ") + c.why);
        std::optional<std::string> payload = c.bytes;
        const nlohmann::json meta = {{"name", "bad"}, {"kind", "audio"}, {"encoding", c.encoding}};
        std::string why;
        auto asset =
            AssetKinds::Find(AssetKind::AudioClip)->build(AssetSource{"bad", meta, payload, {}}, why);
        EXPECT_EQ(asset, nullptr);
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
    }
    // A clip without samples plays silent, and a streamed file that cannot be decoded is logged
    // and silent.
    source->SetClip(std::make_shared<AudioClip>("metadata", 1.0f, 1, 44100));
    source->Play();
    EXPECT_EQ(audio_test::Peak(Run(0.25)), 0.0f);
    audio_file::Info shape{12 * 44100, 1, 44100};
    source->SetClip(std::make_shared<AudioClip>("broken", shape, audio_file::Encoding::Ogg,
                                                std::make_shared<const std::string>(damagedOgg)));
    std::vector<std::string> errors;
    const int sink = Log::AddSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) errors.emplace_back(line);
    });
    source->Play();
    EXPECT_EQ(audio_test::Peak(Run(0.25)), 0.0f);
    Log::RemoveSink(sink);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.front().find("the sound clip \"broken\" stops here: not an Ogg Vorbis file"),
              std::string::npos)
        << errors.front();
}

}  // namespace
