/*
 * Turns a scene's JSON into render settings and holds the process-wide quality level. A scene's
 * value is first parsed into a fresh local object, and only a fully valid one takes the place of
 * the current runtime's settings, so a bad key or value leaves those untouched. The quality part
 * is separate: its level is an index into a fixed list of names, kept in static state that no
 * scene value here changes.
 */
#include "engine/render/RenderSettings.h"

#include <stdexcept>

#include "engine/assets/AssetFields.h"
#include "engine/assets/Material.h"
#include "engine/assets/SceneSettings.h"
#include "engine/base/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/world/ComponentFields.h"

namespace engine {

RenderSettings& RenderSettings::Current() {
    return RenderSystem::Current().Settings();
}

RenderSettings RenderSettings::FromSceneJson(const nlohmann::json& value) {
    if (!value.is_object()) throw std::invalid_argument("the render settings are an object");
    RenderSettings s;
    for (const auto& [key, v] : value.items()) {
        try {
            if (key == "skybox") {
                s.skybox = fields::ReadAsset<Material>(v, key);
            } else if (key == "ambientLight") {
                fields::Read(v, s.ambientLight);
            } else if (key == "ambientIntensity") {
                fields::Read(v, s.ambientIntensity);
            } else if (key == "fog") {
                fields::Read(v, s.fog);
            } else if (key == "fogMode") {
                // Read as a plain int so that the range is checked before the cast: 0 or 4 throws
                // here, and 2 becomes FogMode::Exponential.
                int mode = 0;
                fields::Read(v, mode);
                if (mode < 1 || mode > 3)
                    throw std::invalid_argument("1 linear, 2 exponential or 3 exponential squared");
                s.fogMode = static_cast<FogMode>(mode);
            } else if (key == "fogColor") {
                fields::Read(v, s.fogColor);
            } else if (key == "fogDensity") {
                fields::Read(v, s.fogDensity);
            } else if (key == "fogStartDistance") {
                fields::Read(v, s.fogStartDistance);
            } else if (key == "fogEndDistance") {
                fields::Read(v, s.fogEndDistance);
            } else {
                throw std::invalid_argument(
                    "it is none of the render settings (skybox, ambientLight, ambientIntensity, fog, "
                    "fogMode, "
                    "fogColor, fogDensity, fogStartDistance, fogEndDistance)");
            }
        } catch (const AssetReferenceError& e) {
            // Rethrown as its own type, so callers can still tell a bad reference from a bad
            // value, with the key put in front.
            throw AssetReferenceError("\"" + key + "\": " + e.what());
        } catch (const std::invalid_argument& e) {
            throw std::invalid_argument("\"" + key + "\": " + e.what());
        }
    }
    return s;
}

void RenderSettings::RegisterSceneReader() {
    SceneSettings::Register("renderSettings", [](const nlohmann::json& value, bool apply) {
        RenderSettings read = FromSceneJson(value);
        // Parsing comes before this test, so a call that does not apply still throws on bad
        // settings.
        if (!apply) return;
        RenderSettings& current = Current();
        // The assignment below replaces the whole object; without these two lines the count would
        // fall to 0 and the lightmaps would be lost.
        read.environmentUpdates = current.environmentUpdates;
        read.lightmaps = std::move(current.lightmaps);
        current = std::move(read);
    });
}

namespace {
// Index into Names(), 0 to 5; 5 is "Ultra".
int g_level = 5;
}  // namespace

const std::vector<std::string>& QualitySettings::Names() {
    static const std::vector<std::string> names{"Very Low", "Low", "Medium", "High", "Very High", "Ultra"};
    return names;
}

int QualitySettings::Level() {
    return g_level;
}

void QualitySettings::SetLevel(int level, bool) {
    // With six names, -1 and 6 are refused and the former level stays.
    if (level < 0 || level >= static_cast<int>(Names().size())) {
        Log::Warning("[QualitySettings] there is no quality level " + std::to_string(level));
        return;
    }
    g_level = level;
}

// Repeats the initial values of g_level and the header's fields, so a default changed there must
// change here too.
void QualitySettings::Reset() {
    g_level = 5;
    antiAliasing = 0;
    masterTextureLimit = 0;
    lodBias = 1.0f;
    pixelLightCount = 4;
    shadowDistance = 150.0f;
    vSyncCount = 1;
    graphicsTier = 3;
}

}  // namespace engine
