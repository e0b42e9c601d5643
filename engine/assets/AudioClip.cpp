#include "engine/assets/AudioClip.h"

#include <cstring>

#include "engine/assets/AssetKinds.h"
#include "engine/assets/AssetReference.h"

namespace engine {

void RegisterAudioClipKind() {
    AssetLoader loader;
    // The samples are optional: a clip may be metadata alone.
    loader.check = [](const nlohmann::json&, bool, const AssetLoader::RefersTo&) { return true; };
    loader.build = [](const AssetSource& source, std::string& why) -> std::shared_ptr<Asset> {
        const auto& m = source.meta;
        if (!m.contains("length") || !m["length"].is_number() || !m.contains("channels") ||
            !m["channels"].is_number_integer() || !m.contains("frequency") ||
            !m["frequency"].is_number_integer()) {
            why = "its metadata is malformed";
            return nullptr;
        }
        std::vector<float> samples;
        if (source.payload) {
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
    AssetReferences::Provide<AudioClip>(AssetKind::AudioClip);
}

}  // namespace engine
