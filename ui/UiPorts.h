#pragma once
// What the UI library reaches in libraries above it (shell::Port slots, installed by the
// implementing library's Install...Services).
#include <memory>

namespace engine {
class Material;
}

// What the UI root asks of the world-space bubble service of the scenes: the root of its 3D UI
// canvas is shown whenever the UI root is looked for. Nothing without the scenes.
class BubbleCanvasPort {
  public:
    virtual ~BubbleCanvasPort() = default;
    virtual void SetUICanvas3DObjShow(bool /*show*/) {}
};

// The render effects' shared overlay material, as the UI tools hand it to single images. Without
// it there is no overlay material, and an image given none draws with the default UI material.
class OverlayMaterialPort {
  public:
    virtual ~OverlayMaterialPort() = default;
    virtual std::shared_ptr<engine::Material> MatOverlay() { return nullptr; }
};
