#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/audio/AudioManager.h"
#include "engine/world/Component.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

// An actor's voice lines.
enum class VoiceType : int32_t {
    NONE = 0,
    IDLE_01 = 1,
    IDLE_02 = 2,
    DIE = 3,
    EVO_FRONT = 4,
    EVO_AFTER = 5,
    SKILL_01 = 6,
    SKILL_10 = 15,
};

inline constexpr int32_t kVoiceTypeCount = 16;

// The voice player of an actor model: sorts the model's clips into voice kinds by their lower-case
// names ("vo_" + model + suffix) once, and plays a kind on the skill channel of the audio manager.
class AudioCtrl : public engine::Component {
  public:
    static constexpr const char* AudioPrefix = "vo_";
    static const std::array<std::string, kVoiceTypeCount> VoiceSubfix;

    // Throws engine::Error when two clips resolve to one kind; the clips after it stay unsorted.
    void InitAudio();
    std::shared_ptr<engine::AudioClip> GetClip(VoiceType kind, bool quiet) const;
    engine::AudioSource* Play(VoiceType kind);
    engine::AudioSource* Play(VoiceType kind, const engine::Vector3& position, bool loop,
                              const SoundConfig::VolumeCtrl* volumeCtrl, bool quiet);

    std::vector<std::shared_ptr<engine::AudioClip>> Clips;

    const std::map<VoiceType, std::shared_ptr<engine::AudioClip>>& VoiceClips() const {
        return m_kVoiceClips;
    }
    static const char* KindName(VoiceType kind);

  private:
    std::map<VoiceType, std::shared_ptr<engine::AudioClip>> m_kVoiceClips;
    engine::Handle<AudioManager> m_kAudioMgr;
};
