#pragma once
#include <memory>

namespace engine {
class Material;
}

// The render effects' shared overlay material, as the UI tools hand it to single images. The render
// effects library installs the real one through shell::Port; without it there is no overlay
// material, and an image given none draws with the default UI material.
class OverlayMaterialPort {
  public:
    virtual ~OverlayMaterialPort() = default;
    virtual std::shared_ptr<engine::Material> MatOverlay() { return nullptr; }
};
