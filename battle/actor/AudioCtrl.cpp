/*
 * Sorts an actor's clips into a map from voice kind to clip and plays from that map. InitAudio has
 * to run first: it fills the map and takes the handle of the audio manager. Play then asks GetClip
 * for the clip and passes it to the manager, and returns null when either of the two is missing.
 */
#include "battle/actor/AudioCtrl.h"

#include <algorithm>
#include <cctype>

#include "engine/assets/AudioClip.h"
#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/text/StringUtil.h"
#include "shell/framework/ManagerFacade.h"

namespace {

std::string Lower(std::string text) {
    // The parameter is unsigned char because tolower is undefined for negative values, which a
    // plain char can hold for non-ASCII bytes.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

}  // namespace

// Indexed by the value of VoiceType, so the order here must follow the enum: SKILL_01 is 6, and
// slot 6 holds "_skill_01".
const std::array<std::string, kVoiceTypeCount> AudioCtrl::VoiceSubfix = {
    "",          "_idle_01",  "_idle_02",  "_die",      "_evo_front", "_evo_after", "_skill_01", "_skill_02",
    "_skill_03", "_skill_04", "_skill_05", "_skill_06", "_skill_07",  "_skill_08",  "_skill_09", "_skill_10",
};

const char* AudioCtrl::KindName(VoiceType kind) {
    static const std::array<const char*, kVoiceTypeCount> names = {
        "NONE",     "IDLE_01",  "IDLE_02",  "DIE",      "EVO_FRONT", "EVO_AFTER", "SKILL_01", "SKILL_02",
        "SKILL_03", "SKILL_04", "SKILL_05", "SKILL_06", "SKILL_07",  "SKILL_08",  "SKILL_09", "SKILL_10",
    };
    const int32_t v = static_cast<int32_t>(kind);
    return v >= 0 && v < kVoiceTypeCount ? names[static_cast<size_t>(v)] : "?";
}

void AudioCtrl::InitAudio() {
    m_kAudioMgr.Reset(GameFacade::Instance().LookupManager<AudioManager>("AudioMgr"));
    std::string model;
    for (const auto& clip : Clips) {
        if (!clip) continue;
        const std::string name = Lower(clip->GetName());
        if (model.empty()) {
            // The model name comes from the first clip that yields one: "VO_Hero_Die" is lowered
            // to "vo_hero_die", loses the three characters of AudioPrefix, then the suffix, and
            // leaves "hero". Clips named after another model match no kind below and stay out of
            // the map.
            model = name.starts_with(AudioPrefix) ? name.substr(3) : name;
            for (int32_t i = 1; i < kVoiceTypeCount; ++i)
                model = engine::ReplaceAll(model, VoiceSubfix[static_cast<size_t>(i)], "");
        }
        for (int32_t i = 1; i < kVoiceTypeCount; ++i) {
            if (name != AudioPrefix + model + VoiceSubfix[static_cast<size_t>(i)]) continue;
            const auto kind = static_cast<VoiceType>(i);
            // emplace refuses a kind that is already filled. The map is not cleared beforehand, so
            // a second InitAudio over the same clips throws as well.
            if (!m_kVoiceClips.emplace(kind, clip).second)
                throw engine::Error(std::string("AudioCtrl.InitAudio: two clips for ") + KindName(kind));
            break;
        }
    }
}

std::shared_ptr<engine::AudioClip> AudioCtrl::GetClip(VoiceType kind, bool quiet) const {
    // NONE means that no voice is wanted, so it gives null without the warning, even when quiet is
    // false.
    if (kind == VoiceType::NONE) return nullptr;
    auto it = m_kVoiceClips.find(kind);
    if (it != m_kVoiceClips.end()) return it->second;
    if (!quiet) engine::Log::Warning(std::string("找不到声音内容：") + KindName(kind));
    return nullptr;
}

engine::AudioSource* AudioCtrl::Play(VoiceType kind) {
    return Play(kind, engine::Vector3::zero, false, nullptr, false);
}

engine::AudioSource* AudioCtrl::Play(VoiceType kind, const engine::Vector3& position, bool loop,
                                     const SoundConfig::VolumeCtrl* volumeCtrl, bool quiet) {
    auto clip = GetClip(kind, quiet);
    if (!clip) return nullptr;
    AudioManager* manager = m_kAudioMgr.Get();
    if (!manager) return nullptr;
    return manager->Play(SoundType::SKILL, clip, position, loop, volumeCtrl);
}
