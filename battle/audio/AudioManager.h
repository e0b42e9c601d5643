#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "script/ui/SoundEffects.h"
#include "shell/framework/Base.h"
#include "shell/timers/KTimerManager.h"

#include "engine/world/Scene.h"

// The channel of a sound.
enum class SoundType : int32_t { BGM = 0, SE = 1, SKILL = 2 };

// One variant of a table sound.
struct ClipUnit {
    std::string path;
    float volume = 1;
    int32_t times = 1;  // 0 or less: loops until stopped
};

// One row of the audio table.
struct SoundConfig {
    struct VolumeCtrl {
        float VolumeRate = 0.5f;  // the music is lowered to this rate
        float CtrlTime = 0;       // and faded back after this many seconds
    };
    int32_t priority = 0;
    std::vector<ClipUnit> content;
    float fadeIn = 0;
    float fadeOut = 0;
    VolumeCtrl volumeCtrl;
};

// A pooled source and what it plays.
struct SoundInfo {
    int32_t m_iId = 0;
    ClipUnit m_kClipUnit;
    engine::Handle<engine::AudioSource> m_kSource;
    SoundType m_eType = SoundType::SE;
    std::shared_ptr<KTimer> m_kRepeatTimer;
};

// Where the manager's clips come from: the asset bundle module's music and effect loads and the
// release of a music's asset. Tests install their own.
class AudioClipLoader {
  public:
    virtual ~AudioClipLoader() = default;
    virtual void LoadBGM(const std::string& path,
                         std::function<void(std::shared_ptr<engine::AudioClip>)> done);
    virtual std::shared_ptr<engine::AudioClip> LoadSE(const std::string& path);
    virtual void ReleaseBGM(const std::string& path);

    static AudioClipLoader& Get();
    static void Set(std::shared_ptr<AudioClipLoader> loader);  // none: the bundle module
};

// Plays every sound of the client: the music, the table's sound effects by id and clips handed
// over, from a pool of sources under "AudioSource"; lowers and fades the music; owns the one
// listener of the application. Registered as "AudioMgr". Its timers follow real time.
class AudioManager : public Manager, public ClientFramework::ISoundEffects {
  public:
    static constexpr const char* kTable = "client/AudioConfig";

    void Init();
    void Clear();
    engine::AudioSource* Play(SoundType type, int32_t id);
    engine::AudioSource* Play(SoundType type, std::shared_ptr<engine::AudioClip> clip,
                              const engine::Vector3& position, bool loop,
                              const SoundConfig::VolumeCtrl* volumeCtrl);
    engine::AudioSource* Play(SoundType type, int32_t id, const engine::Vector3& position, float maxDistance);
    void Stop(engine::AudioSource* source);
    void StopBGM() { Stop(m_kBgmSource.Get()); }
    void FadeBGMTo(float rate, bool useFadeIn, std::function<void()> onFinish);
    void SetBgmVolume(float volume);
    void SetSEVolume(float volume);
    float GetBgmVolume() const { return BgmVolume; }
    float GetSEVolume() const { return SEVolume; }
    void SetAudioListenerPosCameraModule(const engine::Vector3& position);
    void SetAudioListenerPos(const engine::Vector3& position);

    // The click sounds of the control bindings.
    void PlaySE(int32_t id) override { Play(SoundType::SE, id); }

    float SkillVolume = 0;
    static inline bool CameraModuleMode = true;

    // Read-only views for tests and scripts.
    bool Inited() const { return m_bInited; }
    const std::map<int32_t, SoundConfig>& Configs() const { return m_kConfigs; }
    engine::AudioSource* BgmSource() const { return m_kBgmSource.Get(); }
    size_t PlayingCount() const { return m_kPlaying.size(); }
    size_t FreeCount() const { return m_kFreeInfos.size(); }
    static engine::AudioListener* Listener() { return listener_.Get(); }
    static void ResetClassState();

    void OnUpdate() override;
    void OnDestroy() override;

  private:
    void ReadTable();
    SoundInfo& TakeSource();
    static void SetSpatial(engine::AudioSource& source, float maxDistance);
    void StartSound(SoundInfo& info, const SoundConfig::VolumeCtrl* volumeCtrl);
    void PlayTimes(engine::AudioSource& source, int32_t times);
    void PlayMusic(SoundInfo& info);
    void DuckBgm(const SoundConfig::VolumeCtrl* volumeCtrl);
    SoundInfo* InfoOf(engine::AudioSource* source);
    void CleanListeners();

    KTimerManager m_kTimers;
    std::map<int32_t, SoundConfig> m_kConfigs;
    engine::Handle<engine::SceneObject> m_kSourceRoot;
    engine::Handle<engine::AudioSource> m_kBgmSource;
    float BgmVolume = 0;
    float SEVolume = 0;
    std::map<engine::InstanceId, SoundInfo> m_kPlaying;  // by the source's instance id
    std::deque<SoundInfo> m_kFreeInfos;
    std::map<std::string, std::shared_ptr<engine::AudioClip>> m_kSEClips;
    bool m_bInited = false;
    std::shared_ptr<engine::Tween> m_kBgmTween;
    std::shared_ptr<KTimer> m_kDuckTimer;
    engine::Handle<engine::Scene> m_kLoadedScene;
    bool m_bSceneLoaded = false;
    // The music load each source waits for: a source stopped (and perhaps reused) meanwhile does
    // not take the clip of an older request.
    std::map<engine::InstanceId, uint64_t> musicLoads_;
    uint64_t musicRequests_ = 0;

    static inline engine::Handle<engine::AudioListener> listener_;
};
