#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

class Material;
class Texture;

enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

// One baked lightmap: its colour and direction textures.
struct LightmapData {
    std::shared_ptr<Texture> lightmapColor;
    std::shared_ptr<Texture> lightmapDir;
};

// The scene lighting of the current runtime, recorded: fog, the ambient light, the sky material,
// how often the environment lighting was asked to update, and the baked lightmaps that renderers
// name by index. Each frame's record copies it (FrameRecord::settings).
struct RenderSettings {
    bool fog = false;
    FogMode fogMode = FogMode::ExponentialSquared;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float fogDensity = 0.01f;
    float fogStartDistance = 0.0f;
    float fogEndDistance = 300.0f;
    Color ambientLight{0.212f, 0.227f, 0.259f, 1.0f};
    float ambientIntensity = 1.0f;
    std::shared_ptr<Material> skybox;
    int environmentUpdates = 0;
    std::vector<LightmapData> lightmaps;

    // The current runtime's settings.
    static RenderSettings& Current();
    // Asks for the environment lighting to be worked out again (counted).
    static void UpdateEnvironment() { ++Current().environmentUpdates; }

    // A scene's "renderSettings" ({"skybox": material reference, "ambientLight", "ambientIntensity",
    // "fog", "fogMode", "fogColor", "fogDensity", "fogStartDistance", "fogEndDistance"}): what they
    // leave out takes its default. Throws std::invalid_argument on a key or value they do not take
    // (AssetReferenceError on a sky that names nothing); applied, they replace the current runtime's
    // (its lightmaps and update count stay).
    static RenderSettings FromSceneJson(const nlohmann::json& value);
    // Registers the reader of scenes' "renderSettings".
    static void RegisterSceneReader();
};

// The quality settings, process-wide and recorded: the named levels and the current one, and the
// values the game sets and logs.
struct QualitySettings {
    static const std::vector<std::string>& Names();
    static int Level();
    // Levels outside the names are refused (logged).
    static void SetLevel(int level, bool applyExpensiveChanges = true);

    static inline int antiAliasing = 0;  // MSAA samples: 0, 2, 4 or 8
    static inline int masterTextureLimit = 0;
    static inline float lodBias = 1.0f;
    static inline int pixelLightCount = 4;
    static inline float shadowDistance = 150.0f;
    static inline int vSyncCount = 1;
    // The graphics tier (1–3) the shaders see.
    static inline int graphicsTier = 3;
    static void Reset();
};

}  // namespace engine
