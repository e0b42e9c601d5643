#include "battle/audio/AudioManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/BattleServices.h"
#include "camera/CameraPorts.h"
#include "config/tables/ConfigSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/tween/TweenRunner.h"
#include "engine/world/Clock.h"
#include "engine/world/ComponentRegistry.h"
#include "scenes/ScenesPorts.h"
#include "shell/Port.h"
#include "shell/framework/ManagerFacade.h"
#include "support/AudioTestFiles.h"
#include "support/ShellState.h"
#include "support/TempFolder.h"
#include "support/TestRuntime.h"

using engine::AudioClip;
using engine::AudioSource;

namespace {

// Clips by path; music loads wait until the test hands them over.
class FakeClips : public AudioClipLoader {
  public:
    void LoadBGM(const std::string& path, std::function<void(std::shared_ptr<AudioClip>)> done) override {
        pending.push_back({path, std::move(done)});
    }
    std::shared_ptr<AudioClip> LoadSE(const std::string& path) override {
        ++seLoads[path];
        return Clip(path);
    }
    void ReleaseBGM(const std::string& path) override { released.push_back(path); }
    std::shared_ptr<AudioClip> Clip(const std::string& path) {
        if (auto heard = samples.find(path); heard != samples.end())
            return audio_test::Clip(path, heard->second);
        auto it = lengths.find(path);
        return it == lengths.end() ? nullptr : std::make_shared<AudioClip>(path, it->second, 1, 44100);
    }
    void Arrive(size_t i) { pending[i].second(Clip(pending[i].first)); }

    std::map<std::string, float> lengths{
        {"bgm/town", 60}, {"bgm/battle", 60}, {"se/click", 2}, {"se/hit", 1}};
    std::vector<std::pair<std::string, std::function<void(std::shared_ptr<AudioClip>)>>> pending;
    std::map<std::string, std::vector<float>> samples;  // clips with sound
    std::map<std::string, int> seLoads;
    std::vector<std::string> released;
};

class AudioManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        engine::TweenDefaults::Init();
        engine::ComponentRegistry registry;
        engine::RegisterAudioComponents(registry);  // the source's tweenable volume
        folder.Write("client/AudioConfig.json", R"([
            ["id", "priority", "ctrl_fadein", "ctrl_fadeout", "ctrl_bgm", "ctrl_time", "content"],
            [1, 0, 1000, 500, 100, 0, [{"path": "bgm/town", "times": 0, "volume": 100}]],
            [2, 0, 0, 0, 100, 0, [{"path": "bgm/battle", "times": 0, "volume": 50}]],
            [201, 0, 0, 0, 100, 0, [{"path": "se/click", "times": 1, "volume": 50}]],
            [300, 0, 0, 0, 30, 2000, [{"path": "se/hit", "times": 3, "volume": 100}]],
            [400, 0, 0, 0, 100, 0, [{"path": "se/none", "times": 1, "volume": 100}]],
            [500, 0, 0, 0, 100, 0, []]
        ])");
        SetConfigSource(std::make_shared<FolderConfigSource>(folder.Path()));
        AudioClipLoader::Set(clips);
        manager = engine::SceneObject::Create("GameManager")->Add<AudioManager>();
        manager->Init();
        manager->SetBgmVolume(1);
        manager->SetSEVolume(1);
    }
    void TearDown() override {
        AudioClipLoader::Set(nullptr);
        SetConfigSource(nullptr);
        AudioManager::ResetClassState();
        engine::TweenDefaults::Reset();
    }
    AudioSource* Music(int id) {
        AudioSource* source = manager->Play(SoundType::BGM, id);
        clips->Arrive(clips->pending.size() - 1);
        return source;
    }

    testing_support::TestRuntime rt;
    TempFolder folder;
    std::shared_ptr<FakeClips> clips = std::make_shared<FakeClips>();
    AudioManager* manager = nullptr;
};

}  // namespace

TEST_F(AudioManagerTest, InitReadsTheTableAndUnknownIdsPlayNothing) {
    ASSERT_TRUE(manager->Inited());
    EXPECT_EQ(manager->Configs().size(), 6u);
    const SoundConfig& duck = manager->Configs().at(300);
    EXPECT_FLOAT_EQ(duck.volumeCtrl.VolumeRate, 0.3f);
    EXPECT_FLOAT_EQ(duck.volumeCtrl.CtrlTime, 2);
    EXPECT_FLOAT_EQ(manager->Configs().at(1).fadeIn, 1);
    EXPECT_FLOAT_EQ(manager->Configs().at(201).content[0].volume, 0.5f);
    ASSERT_TRUE(AudioManager::Listener());
    EXPECT_EQ(AudioManager::Listener()->Owner().GetName(), "AudioListener");

    engine::LogCapture logs;
    EXPECT_EQ(manager->Play(SoundType::SE, 999), nullptr);
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Warning, "Can't play audio for id=999"));
    // An id without variants is an error, raised before a source is taken from the pool.
    EXPECT_THROW(manager->Play(SoundType::SE, 500), engine::Error);
    EXPECT_EQ(manager->PlayingCount(), 0u);
    manager->Clear();
    EXPECT_EQ(manager->Play(SoundType::SE, 201), nullptr);
}

TEST_F(AudioManagerTest, AOncePlayedEffectReturnsItsSourceAfterTheClipAndAPause) {
    AudioSource* click = manager->Play(SoundType::SE, 201);
    ASSERT_TRUE(click);
    EXPECT_FLOAT_EQ(click->Volume(), 0.5f);
    EXPECT_EQ(manager->PlayingCount(), 1u);
    // The timer fires in the first tick that begins 2.15 s on (frames of 0.05 s: the 44th).
    rt.Frames(43, 0.05f);
    EXPECT_EQ(manager->PlayingCount(), 1u);
    EXPECT_FALSE(click->IsPlaying());  // the 2 s clip has ended
    rt.Frame(0.05f);
    EXPECT_EQ(manager->PlayingCount(), 0u);
    EXPECT_EQ(manager->FreeCount(), 1u);
    // The pooled source serves the next sound; the clip was loaded once.
    EXPECT_EQ(manager->Play(SoundType::SE, 201), click);
    EXPECT_EQ(clips->seLoads["se/click"], 1);
    // A clip that cannot be loaded gives its source back at once.
    manager->Play(SoundType::SE, 400);
    EXPECT_EQ(manager->PlayingCount(), 1u);
}

TEST_F(AudioManagerTest, ThreeTimesPlaysThriceWithPausesAndLowersTheMusicMeanwhile) {
    AudioSource* music = Music(1);
    rt.Frames(20, 0.05f);  // the one-second fade-in
    EXPECT_NEAR(music->Volume(), 1, 1e-4f);
    AudioSource* hit = manager->Play(SoundType::SE, 300);
    std::vector<int> plays;  // the frames (of 0.05 s) at which the effect started again
    int frame = 0;
    size_t seen = engine::AudioSystem::Current().Log().size();
    auto step = [&] {
        rt.Frame(0.05f);
        ++frame;
        const auto& log = engine::AudioSystem::Current().Log();
        for (; seen < log.size(); ++seen)
            if (log[seen].source == hit->GetInstanceID() && log[seen].op == "Play") plays.push_back(frame);
    };
    engine::Clock::SetTimeScale(0);  // repeats and the restore follow real time
    for (int i = 0; i < 10; ++i)
        step();
    engine::Clock::SetTimeScale(1);
    EXPECT_NEAR(music->Volume(), 0.3f, 1e-4f);  // lowered to 30 % over its 0.5 s fade-out
    while (frame < 44)
        step();
    EXPECT_GT(music->Volume(), 0.3f);  // 2 s on: fading back over its 1 s fade-in
    while (frame < 80)
        step();
    EXPECT_NEAR(music->Volume(), 1, 1e-4f);
    // A 1 s clip: each further play 1.15 s after the previous one began (to the frame).
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_NEAR(plays[0] * 0.05f, 1.15f, 0.1f);
    EXPECT_NEAR((plays[1] - plays[0]) * 0.05f, 1.15f, 0.1f);
    EXPECT_EQ(manager->PlayingCount(), 1u);  // only the music is left
}

TEST_F(AudioManagerTest, TheSameMusicGoesOnAndTheLastClipToArriveIsTheMusic) {
    AudioSource* town = Music(1);
    EXPECT_EQ(manager->BgmSource(), town);
    manager->Play(SoundType::BGM, 1);  // the same id: untouched, nothing released
    EXPECT_EQ(manager->BgmSource(), town);
    EXPECT_TRUE(clips->released.empty());
    EXPECT_EQ(clips->pending.size(), 1u);

    AudioSource* battle = manager->Play(SoundType::BGM, 2);
    EXPECT_EQ(clips->released, std::vector<std::string>{"bgm/town"});  // the old music stops
    AudioSource* again = manager->Play(SoundType::BGM, 1);
    ASSERT_EQ(clips->pending.size(), 3u);
    clips->Arrive(2);
    EXPECT_EQ(manager->BgmSource(), again);
    clips->Arrive(1);
    EXPECT_EQ(manager->BgmSource(), battle);
    EXPECT_EQ(clips->released, (std::vector<std::string>{"bgm/town", "bgm/town"}));
    EXPECT_TRUE(battle->IsPlaying());

    // Clear stops the music and releases its asset.
    manager->Clear();
    EXPECT_EQ(manager->BgmSource(), nullptr);
    EXPECT_EQ(clips->released.back(), "bgm/battle");
    EXPECT_FALSE(battle->IsPlaying());
}

TEST_F(AudioManagerTest, FadesFinishOrAreReplacedWithoutTheirFinish) {
    int finished = 0;
    manager->FadeBGMTo(0.5f, true, [&] { ++finished; });  // no music: at once
    EXPECT_EQ(finished, 1);
    AudioSource* battle = Music(2);  // fade-in time 0
    rt.Frames(10, 0.1f);
    manager->FadeBGMTo(0.5f, true, [&] { ++finished; });
    EXPECT_FLOAT_EQ(battle->Volume(), 0.25f);
    EXPECT_EQ(finished, 2);

    AudioSource* town = Music(1);
    rt.Frames(10, 0.1f);
    manager->FadeBGMTo(0, false, [&] { finished += 10; });  // over 0.5 s
    rt.Frame(0.25f);
    manager->FadeBGMTo(1, true, [&] { finished += 100; });  // the first stops where it is
    rt.Frames(10, 0.1f);
    EXPECT_EQ(finished, 102);
    EXPECT_NEAR(town->Volume(), 1, 1e-4f);
}

TEST_F(AudioManagerTest, VolumesApplyToTheirOwnChannelsAndTheListenerFollowsItsMode) {
    AudioSource* music = Music(2);
    rt.Frames(10, 0.1f);
    AudioSource* click = manager->Play(SoundType::SE, 201);
    manager->SkillVolume = 0.5f;
    AudioSource* skill = manager->Play(SoundType::SKILL, clips->Clip("se/hit"), {1, 2, 3}, true, nullptr);
    EXPECT_TRUE(skill->Loop());
    manager->SetSEVolume(0.5f);
    EXPECT_FLOAT_EQ(click->Volume(), 0.25f);
    EXPECT_FLOAT_EQ(skill->Volume(), 0.25f);
    EXPECT_NEAR(music->Volume(), 0.5f, 1e-4f);
    manager->SetBgmVolume(0.2f);
    EXPECT_FLOAT_EQ(music->Volume(), 0.1f);
    EXPECT_FLOAT_EQ(click->Volume(), 0.25f);

    manager->SetAudioListenerPosCameraModule({1, 0, 0});
    manager->SetAudioListenerPos({9, 9, 9});
    EXPECT_EQ(AudioManager::Listener()->Owner().GetTransform().Position(), engine::Vector3(1, 0, 0));
    AudioManager::CameraModuleMode = false;
    manager->SetAudioListenerPosCameraModule({2, 0, 0});
    manager->SetAudioListenerPos({5, 0, 0});
    EXPECT_EQ(AudioManager::Listener()->Owner().GetTransform().Position(), engine::Vector3(5, 0, 0));
    AudioSource* placed = manager->Play(SoundType::SE, 201, {3, 0, 0}, 40);
    EXPECT_FLOAT_EQ(placed->SpatialBlend(), 1);
    EXPECT_FLOAT_EQ(placed->MaxDistance(), 40);
    EXPECT_EQ(placed->RolloffMode(), engine::AudioRolloffMode::Linear);
}

TEST_F(AudioManagerTest, TheCameraModulesListenerServicePlacesTheRegisteredManagersListener) {
    InstallBattleServices();
    ASSERT_EQ(GameFacade::Instance().RegisterManager<AudioManager>("AudioMgr"), manager);
    shell::Port<AudioListenerPort>::Get().SetAudioListenerPosCameraModule({4, 5, 6});
    EXPECT_EQ(AudioManager::Listener()->Owner().GetTransform().Position(), engine::Vector3(4, 5, 6));
    testing_support::ResetShellState();
}

// The fades as the mix renders them: each frame's samples carry the volume the tweens gave the
// music in that frame (the fade-in over 1 s as the music starts, then the fade out to half over
// 0.5 s), measured against the full level at three points of each line.
TEST_F(AudioManagerTest, TheMusicFadesAreHeardAlongTheirLines) {
    ASSERT_TRUE(engine::AudioSystem::Current().Output()) << "OpenAL Soft's loopback device is needed";
    audio_test::MixRecorder mix;
    clips->samples["bgm/town"] = audio_test::Sine(400, 2);  // 400 Hz: 1/60 s holds whole waves
    constexpr float kFrame = 1.0f / 60;
    const auto frameRms = [&] {
        const size_t from = mix.samples.size() / 2;
        rt.Frame(kFrame);
        return audio_test::Rms(mix.Left(from));
    };
    Music(1);  // fades in over 1 s
    std::vector<double> fadeIn;
    for (int i = 0; i < 60; ++i)
        fadeIn.push_back(frameRms());
    rt.Frames(30, kFrame);
    const double full = frameRms();
    ASSERT_GT(full, 0.1);
    manager->FadeBGMTo(0.5f, false, nullptr);  // fade-out time 0.5 s
    std::vector<double> fadeOut;
    for (int i = 0; i < 30; ++i)
        fadeOut.push_back(frameRms());
    struct Point {
        const std::vector<double>* line;
        int frame;  // 1/60 s frames into the fade
        double gain;
    };
    for (const Point& p : {Point{&fadeIn, 15, 0.25}, Point{&fadeIn, 30, 0.5}, Point{&fadeIn, 45, 0.75},
                           Point{&fadeOut, 8, 1 - 0.5 * 8 / 30.0}, Point{&fadeOut, 15, 0.75},
                           Point{&fadeOut, 23, 1 - 0.5 * 23 / 30.0}}) {
        SCOPED_TRACE(std::to_string(p.frame) +
                     (p.line == &fadeIn ? " into the fade-in" : " into the fade-out"));
        EXPECT_NEAR((*p.line)[p.frame - 1] / full, p.gain, 0.03);
    }
}

// A town object's sound in the world, through the port the walkable scenes play it by: with the
// listener on the town player (the manager's listener, facing ahead), a sound to its right is
// heard on the right, one to its left on the left, and one ahead or behind in the middle.
TEST_F(AudioManagerTest, AWorldSoundIsHeardOnItsSideOfThePlayer) {
    ASSERT_TRUE(engine::AudioSystem::Current().Output()) << "OpenAL Soft's loopback device is needed";
    InstallBattleServices();
    ASSERT_EQ(GameFacade::Instance().RegisterManager<AudioManager>("AudioMgr"), manager);
    audio_test::MixRecorder mix;
    clips->samples["se/click"] = audio_test::Sine(440, 2);
    AudioManager::CameraModuleMode = false;
    const engine::Vector3 player{4, 0, -2};
    manager->SetAudioListenerPos(player);
    constexpr float kFrame = 1.0f / 60;
    struct Case {
        const char* what;
        engine::Vector3 offset;
        audio_test::Side side;
    };
    using audio_test::Side;
    for (const Case& c : {Case{"right", {3, 0, 0}, Side::Right}, Case{"left", {-3, 0, 0}, Side::Left},
                          Case{"ahead", {0, 0, 3}, Side::Middle}, Case{"behind", {0, 0, -3}, Side::Middle}}) {
        SCOPED_TRACE(c.what);
        engine::Component* sound =
            shell::Port<SceneSoundPort>::Get().PlaySound(1, 201, player + c.offset, 40);
        ASSERT_NE(sound, nullptr);
        rt.Frames(3, kFrame);
        const size_t from = mix.samples.size() / 2;
        rt.Frames(15, kFrame);
        const double left = audio_test::Rms(mix.Left(from)), right = audio_test::Rms(mix.Right(from));
        ASSERT_GT(left + right, 0.05);
        EXPECT_TRUE(audio_test::HeardOn(c.side, left, right));
        shell::Port<SceneSoundPort>::Get().StopSound(*sound);
    }
    AudioManager::CameraModuleMode = true;
    testing_support::ResetShellState();
}
