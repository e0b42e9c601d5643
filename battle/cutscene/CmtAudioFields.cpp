#include <string>

#include "battle/cutscene/CmtAudio.h"
#include "engine/assets/AssetFields.h"
#include "engine/assets/AudioClip.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "shell/ClassOffer.h"

namespace cmt_audio_fields {

// The command's clip: an asset reference to a sound of any bundle, or the name of a sound effect
// of se.vbdl (the older form, kept for templates that use it); written back the way it came.
engine::ComponentField AudioClipField() {
    engine::ComponentField f;
    f.name = "Audio";
    f.read = [](engine::Component& c, const nlohmann::json& j) {
        auto& audio = static_cast<CmtAudio&>(c);
        if (j.is_string())
            audio.SetAudioPath(j.get<std::string>());
        else
            audio.SetAudio(engine::fields::ReadAsset<engine::AudioClip>(j, "Audio"));
    };
    f.write = [](const engine::Component& c) {
        const auto& audio = static_cast<const CmtAudio&>(c);
        if (!audio.AudioPath().empty()) return nlohmann::json(audio.AudioPath());
        return engine::fields::WriteAsset(audio.Audio);
    };
    return f;
}

void RegisterCmtAudioComponents(engine::ComponentRegistry& registry) {
    using namespace engine::fields;
    registry.Register<CmtAudio>("CmtAudio")
        .Base("CmtBase")
        .Field(Member("PosType", &CmtAudio::PosType))
        .Field(AudioClipField())
        .Field(Member("Voice", &CmtAudio::Voice))
        .Field(Member("RandomVoice", &CmtAudio::RandomVoice))
        .Field(Member("IsLoop", &CmtAudio::IsLoop))
        .Field(Member("TimeScaleState", &CmtAudio::TimeScaleState));
}

const shell::ClassOffer kCmtAudioOffer{"battle", nullptr, RegisterCmtAudioComponents};

}  // namespace cmt_audio_fields
