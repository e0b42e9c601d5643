/*
 * Plays effects, skill voices and music on pooled audio sources. Play takes a source, files its
 * SoundInfo under the source's instance id and lets StartSound choose the route: music waits for a
 * loader callback and fades in, other sounds start at once and may lower the music for a time.
 * Stop undoes all this and returns the source to the idle list. Playing by id needs a successful
 * Init, while playing a given clip does not check for it. OnUpdate drives the repeat and ducking
 * timers on unscaled time.
 */
#include "battle/audio/AudioManager.h"

#include <nlohmann/json.hpp>

#include "config/tables/ConfigSource.h"
#include "config/tables/ConfigTableLoader.h"
#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/base/StaticState.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/TweenRunner.h"
#include "engine/world/Clock.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"
#include "resources/bundles/AssetBundleModule.h"
#include "resources/update/ResourceUpdateModule.h"

namespace {
// A function-local static is built on first use, so the slot exists whichever static initialiser
// reaches it first.
std::shared_ptr<AudioClipLoader>& LoaderSlot() {
    static std::shared_ptr<AudioClipLoader> loader;
    return loader;
}
}  // namespace

void AudioClipLoader::LoadBGM(const std::string& path,
                              std::function<void(std::shared_ptr<engine::AudioClip>)> done) {
    AssetBundleModule* module = AssetBundleModule::GetInst();
    if (!module) {
        // The callback runs even without a module, so the caller gets its answer as null.
        done(nullptr);
        return;
    }
    module->LoadBGM(path, [done](std::shared_ptr<engine::Asset> asset) {
        // An asset of another type becomes null here and is treated like a failed load.
        done(std::dynamic_pointer_cast<engine::AudioClip>(asset));
    });
}

std::shared_ptr<engine::AudioClip> AudioClipLoader::LoadSE(const std::string& path) {
    AssetBundleModule* module = AssetBundleModule::GetInst();
    return module ? std::dynamic_pointer_cast<engine::AudioClip>(module->LoadSE(path)) : nullptr;
}

void AudioClipLoader::ReleaseBGM(const std::string& path) {
    if (AssetBundleModule* module = AssetBundleModule::GetInst()) module->ReleaseResource(path, "", false);
}

AudioClipLoader& AudioClipLoader::Get() {
    static AudioClipLoader fallback;
    // The built-in loader serves as long as none is set, and again after Set(nullptr).
    return LoaderSlot() ? *LoaderSlot() : fallback;
}

void AudioClipLoader::Set(std::shared_ptr<AudioClipLoader> loader) {
    LoaderSlot() = std::move(loader);
}

// These two members belong to the class and outlive a single manager. Emptying the listener handle
// makes the next Init create a new listener.
void AudioManager::ResetClassState() {
    CameraModuleMode = true;
    listener_ = nullptr;
}

namespace {
// The constant exists for its initialiser, which registers the reset at program start.
const bool kAudioManagerRegistered = engine::StaticState::Register("AudioManager", [] {
    AudioManager::ResetClassState();
    AudioClipLoader::Set(nullptr);
});
}  // namespace

void AudioManager::ReadTable() {
    IConfigSource* source = GetConfigSource();
    std::optional<std::string> bytes = source ? source->LoadConfigBytes(kTable) : std::nullopt;
    if (!bytes) throw engine::Error(std::string("the audio table ") + kTable + " could not be read");
    auto table = ConfigTableLoader::LoadTable(*bytes);
    if (!table) throw engine::Error(std::string("the audio table ") + kTable + " is not a table");
    for (const ConfigRow& row : table->Rows()) {
        SoundConfig config;
        config.priority = row.GetInt("priority");
        // The table holds fade times and the ducking time in milliseconds and rates in percent:
        // 1500 becomes 1.5 s and 40 becomes 0.4.
        config.fadeIn = row.GetInt("ctrl_fadein") / 1000.0f;
        config.fadeOut = row.GetInt("ctrl_fadeout") / 1000.0f;
        config.volumeCtrl.VolumeRate = row.GetInt("ctrl_bgm") * 0.01f;
        config.volumeCtrl.CtrlTime = row.GetInt("ctrl_time") * 0.001f;
        auto content = row.GetList("content");
        if (!content) throw engine::Error("a row of the audio table has no \"content\" array");
        for (const ConfigJson& unit : *content) {
            ClipUnit clip;
            // An entry that is no object, or lacks a field, keeps the defaults of ClipUnit. It is
            // still added below and so takes part in the random choice.
            if (unit.is_object()) {
                if (unit.contains("path") && unit["path"].is_string())
                    clip.path = unit["path"].get<std::string>();
                if (unit.contains("times") && unit["times"].is_number())
                    clip.times = unit["times"].get<int32_t>();
                if (unit.contains("volume") && unit["volume"].is_number())
                    clip.volume = unit["volume"].get<float>() / 100.0f;
            }
            config.content.push_back(std::move(clip));
        }
        // When two rows share an id, the later one replaces the earlier.
        m_kConfigs[row.GetInt("id")] = std::move(config);
    }
}

void AudioManager::Init() {
    try {
        ReadTable();
    } catch (const std::exception& e) {
        // The rows read so far stay; nothing else of Init happens.
        engine::Log::Exception(std::string("[AudioManager]Init: ") + e.what());
        return;
    }
    // The root and the listener are made just when missing, so an Init after Clear takes up the
    // existing ones.
    if (!m_kSourceRoot) {
        engine::SceneObject* root = engine::SceneObject::Create("AudioSource");
        root->GetTransform().SetParent(&Owner().GetTransform(), false);
        m_kSourceRoot = root;
    }
    if (!listener_) {
        engine::SceneObject* holder = engine::SceneObject::Create("AudioListener");
        listener_ = holder->Add<engine::AudioListener>();
        holder->GetTransform().SetParent(&Owner().GetTransform(), false);
    }
    if (engine::SceneManager* scenes = engine::SceneManager::CurrentOrNull()) {
        engine::Handle<AudioManager> self(this);
        scenes->sceneLoaded.Add([self](engine::Scene* scene, engine::SceneLoadMode) {
            if (AudioManager* manager = self.Get()) {
                // The handler merely notes the scene. CleanListeners does the work from OnUpdate,
                // once the scene reports that it is loaded.
                manager->m_kLoadedScene = scene;
                manager->m_bSceneLoaded = true;
            }
        });
    }
    m_bInited = true;
}

void AudioManager::Clear() {
    m_bInited = false;
    m_kConfigs.clear();
    // Stop erases from m_kPlaying, which would break a loop running over it, so the handles are
    // collected first.
    std::vector<engine::Handle<engine::AudioSource>> sources;
    for (auto& [id, info] : m_kPlaying)
        sources.push_back(info.m_kSource);
    for (auto it = sources.rbegin(); it != sources.rend(); ++it)
        Stop(it->Get());
    m_kSEClips.clear();
}

SoundInfo& AudioManager::TakeSource() {
    SoundInfo info;
    // An idle source destroyed by other code is passed over.
    while (!m_kFreeInfos.empty() && !info.m_kSource) {
        info = std::move(m_kFreeInfos.front());
        m_kFreeInfos.pop_front();
    }
    if (!info.m_kSource) {
        engine::SceneObject* object = engine::SceneObject::Create("Sound");
        if (engine::SceneObject* root = m_kSourceRoot.Get())
            object->GetTransform().SetParent(&root->GetTransform(), false);
        object->GetTransform().SetPosition({0, 0, 0});
        info = SoundInfo{};
        info.m_kSource = object->Add<engine::AudioSource>();
    }
    engine::AudioSource& source = *info.m_kSource;
    // A reused source still carries the settings of its last sound, so pitch, position, spatial
    // mode and looping are put back here. Volume and clip are left to the play methods.
    source.SetPitch(1);
    source.Owner().GetTransform().SetLocalPosition({0, 0, 0});
    SetSpatial(source, -1);
    source.SetLoop(false);
    const engine::InstanceId key = source.GetInstanceID();
    return m_kPlaying[key] = std::move(info);
}

void AudioManager::SetSpatial(engine::AudioSource& source, float maxDistance) {
    // Both branches set the same four properties, so a switch in either direction leaves nothing
    // of the other mode behind. Zero or a negative distance means a sound that does not depend on
    // position.
    if (maxDistance > 0) {
        source.SetSpatialBlend(1);
        source.SetMinDistance(0);
        source.SetMaxDistance(maxDistance);
        source.SetRolloffMode(engine::AudioRolloffMode::Linear);
    } else {
        source.SetSpatialBlend(0);
        source.SetMinDistance(1);
        source.SetMaxDistance(500);
        source.SetRolloffMode(engine::AudioRolloffMode::Logarithmic);
    }
}

engine::AudioSource* AudioManager::Play(SoundType type, int32_t id) {
    if (!m_bInited) return nullptr;
    auto it = m_kConfigs.find(id);
    if (it == m_kConfigs.end()) {
        engine::Log::Warning("Can't play audio for id=" + std::to_string(id));
        // Logs the Lua call stack, which shows the script that asked for the unknown id.
        if (shell::ILuaManager* lua = GetLuaManager()) lua->DoString("Debug.LogWarning(debug.traceback())");
        return nullptr;
    }
    const SoundConfig& config = it->second;
    // Checked before a source is taken, so a failing id leaves the pool as it was.
    if (config.content.empty()) throw engine::Error("the audio id " + std::to_string(id) + " has no content");
    // One entry is drawn at random; the upper bound is exclusive, so three entries give an index
    // from 0 to 2. The entry is copied into the SoundInfo below.
    const ClipUnit unit = config.content[engine::Random::Range(0, static_cast<int>(config.content.size()))];
    SoundInfo& info = TakeSource();
    info.m_iId = id;
    info.m_kClipUnit = unit;
    info.m_eType = type;
    // Read before StartSound, which stops the source when its clip is missing or the same music is
    // already playing. That erases the entry info refers to, so info must not be used afterwards.
    engine::AudioSource* source = info.m_kSource.Get();
    StartSound(info, &config.volumeCtrl);
    return source;
}

engine::AudioSource* AudioManager::Play(SoundType type, std::shared_ptr<engine::AudioClip> clip,
                                        const engine::Vector3& position, bool loop,
                                        const SoundConfig::VolumeCtrl* volumeCtrl) {
    SoundInfo& info = TakeSource();
    info.m_eType = type;
    info.m_iId = 0;
    info.m_kClipUnit = ClipUnit{"", type == SoundType::SKILL ? SkillVolume : 1.0f, 1};
    engine::AudioSource* source = info.m_kSource.Get();
    source->SetClip(std::move(clip));
    source->Owner().GetTransform().SetPosition(position);
    // Zero times stands for endless play; StartSound turns it into the loop flag.
    if (loop) info.m_kClipUnit.times = 0;
    StartSound(info, volumeCtrl);
    return source;
}

engine::AudioSource* AudioManager::Play(SoundType type, int32_t id, const engine::Vector3& position,
                                        float maxDistance) {
    engine::AudioSource* source = Play(type, id);
    if (!source) return nullptr;
    // Position and distance come after the start, because TakeSource has just reset both on the
    // way.
    source->Owner().GetTransform().SetPosition(position);
    SetSpatial(*source, maxDistance);
    return source;
}

void AudioManager::StartSound(SoundInfo& info, const SoundConfig::VolumeCtrl* volumeCtrl) {
    engine::AudioSource& source = *info.m_kSource;
    if (info.m_kClipUnit.times < 1) source.SetLoop(true);
    if (info.m_eType == SoundType::SE) {
        // Effect clips are kept by path until Clear. A failed load is not stored, so the next play
        // of that path tries again.
        auto cached = m_kSEClips.find(info.m_kClipUnit.path);
        std::shared_ptr<engine::AudioClip> clip;
        if (cached != m_kSEClips.end()) {
            clip = cached->second;
        } else if ((clip = AudioClipLoader::Get().LoadSE(info.m_kClipUnit.path))) {
            m_kSEClips[info.m_kClipUnit.path] = clip;
        }
        source.SetClip(clip);
    } else if (info.m_eType == SoundType::BGM) {
        PlayMusic(info);
        // Music leaves here: it does not lower itself, and its volume is set once its clip has
        // arrived.
        return;
    }
    source.SetVolume(SEVolume * info.m_kClipUnit.volume);
    DuckBgm(volumeCtrl);
    PlayTimes(source, info.m_kClipUnit.times);
}

void AudioManager::PlayTimes(engine::AudioSource& source, int32_t times) {
    // A source that is still sounding is left alone, so a repeat must not come before the clip has
    // ended.
    if (source.IsPlaying()) return;
    SoundInfo* info = InfoOf(&source);
    if (!source.Clip()) {
        // Without a clip there is nothing to wait for, so the source goes straight back to the
        // idle list.
        Stop(&source);
        return;
    }
    source.Play();
    engine::Handle<AudioManager> self(this);
    engine::Handle<engine::AudioSource> held(&source);
    // Each timer plays the next round: with times 3 the clip plays, then again with 2 and with 1,
    // after which Stop takes the source back. For times below 1 neither branch applies and the
    // looping source plays on. The extra 0.15 s lets the clip finish, since a source still playing
    // would drop the repeat.
    auto timer = m_kTimers.DelayCall(source.Clip()->Length() + 0.15f, [self, held, times] {
        AudioManager* manager = self.Get();
        engine::AudioSource* s = held.Get();
        if (!manager || !s) return;
        if (times == 1)
            manager->Stop(s);
        else if (times >= 2)
            manager->PlayTimes(*s, times - 1);
    });
    // Kept so that Stop can cancel it. A repeat left pending would act on the source after another
    // sound has taken it over.
    if (info) info->m_kRepeatTimer = timer;
}

void AudioManager::PlayMusic(SoundInfo& info) {
    if (ResourceUpdateModule::ReviewMode) return;  // the source stays silent until stopped
    SoundInfo* current = InfoOf(m_kBgmSource.Get());
    if (current && current->m_iId == info.m_iId) {
        // This music is already playing, so the new source is given back. As BGM, Stop would also
        // release the resource by path, which the running music still needs; as SE it does not.
        info.m_eType = SoundType::SE;
        Stop(info.m_kSource.Get());
        return;
    }
    Stop(m_kBgmSource.Get());
    const uint64_t request = ++musicRequests_;
    engine::Handle<engine::AudioSource> held = info.m_kSource;
    // Marks which load this source is waiting for. Stop removes the mark, and a new music on the
    // same source writes a higher number, so a late callback with number 7 does nothing once the
    // source waits for 8.
    musicLoads_[held->GetInstanceID()] = request;
    // The callback may run when info is gone, so it carries its own copy of the unit.
    const ClipUnit unit = info.m_kClipUnit;
    engine::Handle<AudioManager> self(this);
    AudioClipLoader::Get().LoadBGM(
        unit.path, [self, held, request, unit](std::shared_ptr<engine::AudioClip> clip) {
            AudioManager* manager = self.Get();
            engine::AudioSource* source = held.Get();
            if (!clip || !manager || !source) return;
            auto it = manager->musicLoads_.find(source->GetInstanceID());
            if (it == manager->musicLoads_.end() || it->second != request) return;
            manager->musicLoads_.erase(it);
            // Two loads can be under way on different sources. The one that arrives later ends the
            // music that the earlier one started.
            manager->Stop(manager->m_kBgmSource.Get());  // a music that started meanwhile ends
            manager->m_kBgmSource = source;
            source->SetClip(clip);
            // Starts silent and rises within one second to the unit's volume times BgmVolume, for
            // example 0.8 * 0.5 = 0.4.
            source->SetVolume(0);
            manager->PlayTimes(*source, unit.times);
            if (auto fade = engine::TweenRunner::Current().ToProperty<float>(
                    *source, "volume", unit.volume * manager->BgmVolume, 1))
                fade->SetEase(engine::Ease::Linear).SetUnscaled();
        });
}

void AudioManager::DuckBgm(const SoundConfig::VolumeCtrl* volumeCtrl) {
    // A rate of 1 or more would not lower the music, so nothing is scheduled.
    if (!volumeCtrl || volumeCtrl->VolumeRate >= 1) return;
    // The newest sound decides when the music returns. With two sounds of 2 s each, at 0 and at
    // 1.5 s, it comes back at 3.5 s; the old timer would raise it at 2 s.
    if (m_kDuckTimer) {
        m_kDuckTimer->Stop();
        m_kTimers.RemoveTimer(m_kDuckTimer);
        m_kDuckTimer = nullptr;
    }
    // The way down uses the fade-out time of the music's own table row, and the way back its
    // fade-in time.
    FadeBGMTo(volumeCtrl->VolumeRate, false, nullptr);
    engine::Handle<AudioManager> self(this);
    m_kDuckTimer = m_kTimers.DelayCall(volumeCtrl->CtrlTime, [self] {
        if (AudioManager* manager = self.Get()) {
            manager->m_kDuckTimer = nullptr;
            manager->FadeBGMTo(1, true, nullptr);
        }
    });
}

void AudioManager::FadeBGMTo(float rate, bool useFadeIn, std::function<void()> onFinish) {
    engine::AudioSource* music = m_kBgmSource.Get();
    SoundInfo* info = InfoOf(music);
    auto config = info ? m_kConfigs.find(info->m_iId) : m_kConfigs.end();
    if (!music || !info || config == m_kConfigs.end()) {
        // With no music playing, or no table row for it, there is nothing to fade, and onFinish
        // runs at once. The same holds for a duration of zero and for a tween that could not be
        // made.
        if (onFinish) onFinish();
        return;
    }
    const float duration = useFadeIn ? config->second.fadeIn : config->second.fadeOut;
    // The previous fade is ended first; otherwise two tweens would write the same volume.
    if (m_kBgmTween) {
        m_kBgmTween->Kill(false);
        m_kBgmTween = nullptr;
    }
    // A unit volume of 0.8, a rate of 0.4 and a BgmVolume of 0.5 give 0.16. Rate 1 is the music's
    // normal level.
    const float target = info->m_kClipUnit.volume * rate * BgmVolume;
    if (duration <= 0) {
        music->SetVolume(target);
        if (onFinish) onFinish();
        return;
    }
    auto tween = engine::TweenRunner::Current().ToProperty<float>(*music, "volume", target, duration);
    if (!tween) {
        music->SetVolume(target);
        if (onFinish) onFinish();
        return;
    }
    // On real time, as the manager's timers: a paused game does not hold a fade.
    tween->SetUnscaled();
    engine::Handle<AudioManager> self(this);
    tween->OnComplete([self, onFinish = std::move(onFinish)](engine::Tween&) {
        if (AudioManager* manager = self.Get()) manager->m_kBgmTween = nullptr;
        if (onFinish) onFinish();
    });
    m_kBgmTween = tween;
}

SoundInfo* AudioManager::InfoOf(engine::AudioSource* source) {
    // Accepts null, so callers can pass the current music source without checking that there is
    // one.
    if (!source) return nullptr;
    auto it = m_kPlaying.find(source->GetInstanceID());
    return it == m_kPlaying.end() ? nullptr : &it->second;
}

void AudioManager::Stop(engine::AudioSource* source) {
    if (!source) return;
    source->Stop();
    auto it = m_kPlaying.find(source->GetInstanceID());
    // A source without an entry is already idle or was never taken here. Returning now keeps it
    // from entering the idle list twice.
    if (it == m_kPlaying.end()) return;
    // Moved out before the erase, because the fields are still needed for the steps below.
    SoundInfo info = std::move(it->second);
    m_kPlaying.erase(it);
    // A music still loading for this source is disowned here, so its callback will find no mark
    // and return.
    musicLoads_.erase(source->GetInstanceID());
    if (info.m_kRepeatTimer) {
        info.m_kRepeatTimer->Stop();
        m_kTimers.RemoveTimer(info.m_kRepeatTimer);
        info.m_kRepeatTimer = nullptr;
    }
    if (info.m_eType == SoundType::BGM) {
        // Cleared just when this source is the current music; a source stopped while its music was
        // loading leaves the current one alone.
        if (m_kBgmSource.Get() == source) m_kBgmSource = nullptr;
        AudioClipLoader::Get().ReleaseBGM(info.m_kClipUnit.path);
    }
    // An idle source should not keep its last clip alive.
    source->SetClip(nullptr);
    m_kFreeInfos.push_back(std::move(info));
}

void AudioManager::SetBgmVolume(float volume) {
    // Stored even when no music plays, as the next one reads it for its fade target.
    BgmVolume = volume;
    engine::AudioSource* music = m_kBgmSource.Get();
    if (!music) return;
    engine::AudioListener::SetVolume(1);
    if (SoundInfo* info = InfoOf(music)) music->SetVolume(info->m_kClipUnit.volume * volume);
}

void AudioManager::SetSEVolume(float volume) {
    SEVolume = volume;
    engine::AudioSource* music = m_kBgmSource.Get();
    for (auto& [id, info] : m_kPlaying) {
        engine::AudioSource* source = info.m_kSource.Get();
        // Reaches the sounds already playing, skill voices included, and passes over the current
        // music, which follows BgmVolume.
        if (source && source != music) source->SetVolume(info.m_kClipUnit.volume * volume);
    }
}

void AudioManager::SetAudioListenerPosCameraModule(const engine::Vector3& position) {
    // CameraModuleMode decides which of the two position setters moves the listener; a call to the
    // other one has no effect.
    if (CameraModuleMode)
        if (engine::AudioListener* l = listener_.Get()) l->Owner().GetTransform().SetPosition(position);
}

void AudioManager::SetAudioListenerPos(const engine::Vector3& position) {
    if (!CameraModuleMode)
        if (engine::AudioListener* l = listener_.Get()) l->Owner().GetTransform().SetPosition(position);
}

void AudioManager::CleanListeners() {
    if (!m_bSceneLoaded) return;
    engine::Scene* scene = m_kLoadedScene.Get();
    // The flag stays set until the scene has finished loading, so the check is repeated on the
    // next update.
    if (!scene || !scene->IsLoaded()) return;
    m_bSceneLoaded = false;
    engine::AudioListener* own = listener_.Get();
    for (engine::SceneObject* root : scene->Roots())
        for (engine::AudioListener* l : root->FindAllInChildren<engine::AudioListener>(true))
            if (l != own && l->Enabled()) l->SetEnabled(false);
    // The main camera may stand outside the loaded scene, where the loop above does not reach it.
    if (engine::Camera* main = engine::Camera::Main())
        if (auto* l = main->Owner().Get<engine::AudioListener>(); l && l != own) l->SetEnabled(false);
}

void AudioManager::OnUpdate() {
    // Unscaled time keeps repeats and the return of the music going while the game is slowed or
    // paused.
    m_kTimers.Tick(engine::Clock::UnscaledDelta());
    CleanListeners();
}

void AudioManager::OnDestroy() {
    // Ends the running fade and the pending timers together with the manager.
    if (m_kBgmTween) m_kBgmTween->Kill(false);
    m_kTimers.Clear();
}
