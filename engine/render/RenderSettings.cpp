#include "engine/render/RenderSettings.h"

#include "engine/base/Log.h"
#include "engine/render/RenderSystem.h"

namespace engine {

RenderSettings& RenderSettings::Current() {
    return RenderSystem::Current().Settings();
}

namespace {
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
    if (level < 0 || level >= static_cast<int>(Names().size())) {
        Log::Warning("[QualitySettings] there is no quality level " + std::to_string(level));
        return;
    }
    g_level = level;
}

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
