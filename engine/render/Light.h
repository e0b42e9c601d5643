#pragma once
#include <cstdint>
#include <memory>

#include "engine/math/Color.h"
#include "engine/world/Component.h"

namespace engine {

class Material;

enum class LightType { Spot = 0, Directional = 1, Point = 2 };

// A light, recorded: while enabled on an active object it is listed in each frame's record
// (FrameRecord::lights) with its settings and its object's direction.
class Light : public Component {
  public:
    LightType type = LightType::Point;
    Color color = Color::white;
    float intensity = 1.0f;
    float bounceIntensity = 1.0f;
    float range = 10.0f;
    float spotAngle = 30.0f;
    uint32_t cullingMask = 0xFFFFFFFFu;

    void OnEnable() override;
    void OnDisable() override;
};

// A projector, recorded like a light: its frustum (near, far, field of view or orthographic size,
// aspect), the material it projects and the layers it leaves out.
class Projector : public Component {
  public:
    float nearClipPlane = 0.1f;
    float farClipPlane = 100.0f;
    float fieldOfView = 60.0f;
    float aspectRatio = 1.0f;
    bool orthographic = false;
    float orthographicSize = 10.0f;
    std::shared_ptr<Material> material;
    uint32_t ignoreLayers = 0;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
