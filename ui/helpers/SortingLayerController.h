#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/world/Component.h"

class ConfigTable;
namespace engine {
class ParticleSystem;
class SceneObject;
class TrailRenderer;
}  // namespace engine

// Keeps a piece of UI in drawing order with its panel: takes the sorting layer and order of a
// source (the nearest panel canvas, the nearest canvas above, or a row of the panel table
// "ui/UIPanelConfig"), adds orderOpValue to the order, and writes the result onto a canvas of its
// own or onto the particle and trail renderers below it. It applies before its first frame (unless
// autoSetting is off) and again at each SetLayerSelf.
class SortingLayerController : public engine::Component {
  public:
    enum class LayerSettingType : int32_t {
        PanelCanvas = 0,
        PanelEffect = 1,
        ParentCanvas = 2,
        ParentEffect = 3
    };
    struct LayerInfo {
        std::string layerName;
        int32_t layerOrder = 0;
    };

    LayerSettingType layerSettingType = LayerSettingType::PanelCanvas;
    bool autoSetting = true;
    int32_t fixedPanelId = 0;
    int32_t orderOpValue = 0;

    static constexpr const char* kPanelConfigPath = "ui/UIPanelConfig";

    // Forgets the gathered renderers and applies again.
    void SetLayerSelf();
    void OnStart() override;

    static std::string GetHierarchyPath(const engine::SceneObject& object);
    // The class-wide panel table, once a controller has loaded it.
    static ConfigTable* PanelConfig();
    static void ResetClassState();

  private:
    void ApplyLayer();
    std::optional<LayerInfo> FindLayerInfo() const;
    static std::optional<LayerInfo> GetPanelLayerInfo(int32_t id);
    void SetCanvasLayer(const std::string& layer, int32_t order);
    void SetRendererLayer(const std::string& layer, int32_t order);
    const std::vector<engine::Handle<engine::ParticleSystem>>& GetParticleSystems();
    const std::vector<engine::Handle<engine::TrailRenderer>>& GetTrailRenderers();

    std::vector<engine::Handle<engine::ParticleSystem>> particleSystems;
    std::vector<engine::Handle<engine::TrailRenderer>> trailRenderers;
};
