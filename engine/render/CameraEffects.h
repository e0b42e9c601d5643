#pragma once
#include <memory>

#include "engine/world/Component.h"

namespace engine {

class Material;

// Effects a camera's object carries. They draw nothing here: a camera's draw in the rendering
// record lists the names of the enabled ones (CameraDraw::effects), which is what the game changes
// and what tests read.
class CameraEffect : public Component {
  public:
    virtual const char* EffectName() const = 0;
};

class Bloom : public CameraEffect {
  public:
    float intensity = 1.0f;
    float threshold = 1.0f;
    const char* EffectName() const override { return "Bloom"; }
};

class PostProcessLayer : public CameraEffect {
  public:
    const char* EffectName() const override { return "PostProcessLayer"; }
};

class LensFlare : public CameraEffect {
  public:
    float brightness = 1.0f;
    const char* EffectName() const override { return "LensFlare"; }
};

// Lets the scene's lens flares show in this camera's picture.
class FlareLayer : public CameraEffect {
  public:
    const char* EffectName() const override { return "FlareLayer"; }
};

// A camera's own sky (its material replaces the scene's sky for that camera).
class Skybox : public CameraEffect {
  public:
    std::shared_ptr<Material> material;
    const char* EffectName() const override { return "Skybox"; }
};

}  // namespace engine
