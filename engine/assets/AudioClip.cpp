/*
 * Registers how an audio clip is built from a bundle record. An "encoding" in the metadata means
 * that the payload is a sound file, which is probed and then decoded or kept for streaming;
 * without it, the metadata gives the shape and the payload, if there is one, is raw float samples.
 * A failed build returns null with the reason in why.
 */
#include "engine/assets/AudioClip.h"

#include <cstring>

#include "engine/assets/AssetKinds.h"
#include "engine/assets/AssetReference.h"

namespace engine {

namespace {

// An Ogg Vorbis or WAV file: short clips decoded now, longer ones kept for streaming.
std::shared_ptr<Asset> BuildFromFile(const AssetSource& source, const std::string& encodingName,
                                     std::string& why) {
    audio_file::Encoding encoding;
    if (!audio_file::EncodingFromName(encodingName, encoding)) {
        why = "its encoding \"" + encodingName + "\" is not \"ogg\" or \"wav\"";
        return nullptr;
    }
    if (!source.payload) {
        why = "its sound file is missing";
        return nullptr;
    }
    auto info = audio_file::Probe(*source.payload, encoding, why);
    if (!info) return nullptr;
    // A clip of exactly kDecodeOnceSeconds is still decoded here; only a longer one is streamed.
    if (info->Seconds() > audio_file::kDecodeOnceSeconds) {
        // The bytes are moved, not copied, into the clip, which shares them with whatever plays
        // it. The reset leaves the source with no payload instead of an emptied string.
        auto file = std::make_shared<const std::string>(std::move(*source.payload));
        source.payload.reset();
        return std::make_shared<AudioClip>(source.name, *info, encoding, std::move(file));
    }
    // DecodeAll fills info again from its own reader, so the shape passed on below is that of the
    // decoded samples.
    auto samples = audio_file::DecodeAll(*source.payload, encoding, *info, why);
    if (!samples) return nullptr;
    return std::make_shared<AudioClip>(source.name, static_cast<float>(info->Seconds()), info->channels,
                                       info->rate, std::move(*samples));
}

}  // namespace

void RegisterAudioClipKind() {
    AssetLoader loader;
    // The samples are optional: a clip may be metadata alone.
    loader.check = [](const nlohmann::json&, bool, const AssetLoader::RefersTo&) { return true; };
    loader.build = [](const AssetSource& source, std::string& why) -> std::shared_ptr<Asset> {
        const auto& m = source.meta;
        if (m.contains("encoding")) {
            if (!m["encoding"].is_string()) {
                why = "its metadata is malformed";
                return nullptr;
            }
            auto clip = BuildFromFile(source, m["encoding"].get<std::string>(), why);
            // Puts the general message before the detail BuildFromFile left in why, so why must
            // not be cleared in between.
            if (!clip) why = "its sound file cannot be read: " + why;
            return clip;
        }
        if (!m.contains("length") || !m["length"].is_number() || !m.contains("channels") ||
            !m["channels"].is_number_integer() || !m.contains("frequency") ||
            !m["frequency"].is_number_integer()) {
            why = "its metadata is malformed";
            return nullptr;
        }
        std::vector<float> samples;
        if (source.payload) {
            // The payload must be whole floats: 8 bytes make 2 samples, 10 bytes are refused. They
            // are copied as they lie, in the machine's own byte order.
            if (source.payload->size() % sizeof(float) != 0) {
                why = "its samples are truncated";
                return nullptr;
            }
            samples.resize(source.payload->size() / sizeof(float));
            std::memcpy(samples.data(), source.payload->data(), source.payload->size());
        }
        return std::make_shared<AudioClip>(source.name, m["length"].get<float>(), m["channels"].get<int>(),
                                           m["frequency"].get<int>(), std::move(samples));
    };
    AssetKinds::Register(AssetKind::AudioClip, std::move(loader));
    // Registered without a picker: a field gets the clip itself, and a reference that names a part
    // is refused.
    AssetReferences::Provide<AudioClip>(AssetKind::AudioClip);
}

}  // namespace engine
