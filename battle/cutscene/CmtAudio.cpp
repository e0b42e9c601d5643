/*
 * Plays a command's sound and keeps track of the source it was given. Init finds the audio
 * manager, Play picks a position and starts a voice or a clip, and Stop and OnPause act on the
 * source only while it still holds the sound started here.
 */
#include "battle/cutscene/CmtAudio.h"

#include "battle/actor/ZarvoActorCtrl.h"
#include "battle/audio/AudioManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/world/Clock.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"
#include "shell/framework/ManagerFacade.h"

void CmtAudio::SetAudioPath(std::string path) {
    m_sAudioPath = std::move(path);
    Audio = m_sAudioPath.empty() ? nullptr : AudioClipLoader::Get().LoadSE(m_sAudioPath);
}

void CmtAudio::SetAudio(std::shared_ptr<engine::AudioClip> clip) {
    // An empty path marks the clip as set by reference, which decides how the field is written
    // back.
    m_sAudioPath.clear();
    Audio = std::move(clip);
}

void CmtAudio::Init(ZarvoCmtTimeLineCtrl& timeline) {
    CmtBase::Init(timeline);
    m_kAudioMgr.Reset(GameFacade::Instance().LookupManager<AudioManager>("AudioMgr"));
}

void CmtAudio::Play() {
    m_bPlaying = true;
    engine::Vector3 position = engine::Vector3::zero;
    if (PosType == AudioPosType::OWNER)
        position = RequireOwner().GetActorPosition();
    else if (PosType == AudioPosType::TARGET)
        position = RequireTarget().GetActorPosition();
    AudioManager* audio = m_kAudioMgr.Get();
    if (Voice != VoiceType::NONE) {
        ZarvoActorCtrl& owner = RequireOwner();  // voices are always the owner's
        m_kSource.Reset(RandomVoice != VoiceType::NONE
                            ? owner.RandomPlayVoice(Voice, RandomVoice, position, IsLoop, nullptr)
                            : owner.PlayVoice(Voice, position, IsLoop, nullptr));
    } else {
        if (!audio || !Audio) return;
        m_kSource.Reset(audio->Play(SoundType::SKILL, Audio, position, IsLoop, nullptr));
    }
    // Remembered so that OwnSource can tell when the source has passed to another sound.
    m_kSourceClip = m_kSource.Get() ? m_kSource.Get()->Clip() : nullptr;
    // The pitch is taken once, at the start; later time scale changes do not reach it.
    if (TimeScaleState == AudioTimeScaleState::FOLLOW)
        if (engine::AudioSource* s = m_kSource.Get()) s->SetPitch(engine::Clock::TimeScale());
}

engine::AudioSource* CmtAudio::OwnSource() const {
    engine::AudioSource* s = m_kSource.Get();
    // A paused source still counts, otherwise OnPause could not resume it.
    if (!s || s->Clip() != m_kSourceClip || !(s->IsPlaying() || s->IsPaused())) return nullptr;
    return s;
}

void CmtAudio::Stop(bool force) {
    m_bPlaying = false;
    AudioManager* audio = m_kAudioMgr.Get();
    // An unforced stop lets a one-shot play out. Dropping the handle afterwards means later pauses
    // no longer reach it.
    if (engine::AudioSource* s = OwnSource(); audio && s && (IsLoop || force)) audio->Stop(s);
    m_kSource.Reset();
    m_kSourceClip.reset();
}

void CmtAudio::OnPause(bool pause) {
    // Repeated signals with the same state are ignored.
    if (pause == m_bPaused) return;
    m_bPaused = pause;
    if (engine::AudioSource* s = OwnSource()) {
        if (pause)
            s->Pause();
        else
            s->UnPause();
    }
}
