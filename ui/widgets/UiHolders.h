#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Object.h"
#include "engine/render/Renderer.h"
#include "engine/world/Component.h"

namespace engine {
class Image;
class SceneObject;
class Sprite;
}  // namespace engine

// Moves the renderer of its object into a named sorting layer with an order, so an effect draws
// among UI elements.
class UISetRendererLayerHelper : public engine::Component {
  public:
    // The renderer of the same object, looked up again while none is kept.
    engine::Renderer* Render();
    void SetRenderer(const std::string& layerName, int order);
    void OnStart() override;
    void OnDestroy() override { m_Render.Reset(); }

    std::string sortLayer = "TopLayer";
    int32_t order = 4;
    bool isAutoSetting = true;

  private:
    engine::Handle<engine::Renderer> m_Render;
};

// A button's normal and gray sprites, kept by the gray-button tool.
class UIButtonHelper : public engine::Component {
  public:
    bool TakesHooks() const override { return false; }
    std::shared_ptr<engine::Sprite> normal;
    std::shared_ptr<engine::Sprite> gray;
};

// Named objects of a panel, filled in the panel's data.
class UIExport : public engine::Component {
  public:
    struct ExportInfo {
        engine::Handle<engine::SceneObject> obj;
        std::string name;
        std::string type;
    };
    bool TakesHooks() const override { return false; }
    std::vector<ExportInfo> exportGameobject;
    std::string exportPath;
};
