#pragma once
#include <memory>
#include <string>

#include "battle/actor/AudioCtrl.h"
#include "battle/cutscene/CmtBase.h"
#include "engine/base/Object.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine
class AudioManager;

// Where a command's sound is placed: the owner's or the target's position (others: the origin).
enum class AudioPosType : int32_t { OWNER = 0, TARGET = 1 };
// Whether a sound's pitch takes the global time scale when it starts.
enum class AudioTimeScaleState : int32_t { FOLLOW = 0, IGNORE = 1 };

// Plays a voice of the owner (one of two at random when both are set), or else a clip on the skill
// channel of the audio manager, at the owner's or the target's place. A looping sound ends with the command;
// a one-shot plays to its own end unless the timeline is stopped with force. The battle pause holds the sound
// where it stands.
class CmtAudio : public CmtBase {
  public:
    AudioPosType PosType = AudioPosType::OWNER;
    std::shared_ptr<engine::AudioClip> Audio;
    VoiceType Voice = VoiceType::NONE;
    VoiceType RandomVoice = VoiceType::NONE;
    bool IsLoop = false;
    AudioTimeScaleState TimeScaleState = AudioTimeScaleState::IGNORE;

    void Init(ZarvoCmtTimeLineCtrl& timeline) override;
    void Play() override;
    void Stop(bool force) override;
    void OnPause(bool pause) override;

    engine::AudioSource* Source() const { return m_kSource.Get(); }
    // The template names the clip by reference, or by its sound-effect path (loaded at once).
    std::string AudioPath() const { return m_sAudioPath; }
    void SetAudioPath(std::string path);
    void SetAudio(std::shared_ptr<engine::AudioClip> clip);

  private:
    // The source while it still plays (or holds) the clip started here: the manager hands a
    // finished source to the next sound, which a stop or a pause of this command must not reach.
    engine::AudioSource* OwnSource() const;

    engine::Handle<engine::AudioSource> m_kSource;
    std::shared_ptr<engine::AudioClip> m_kSourceClip;
    engine::Handle<AudioManager> m_kAudioMgr;
    std::string m_sAudioPath;
};
