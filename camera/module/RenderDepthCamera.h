#pragma once
#include <memory>

#include "engine/world/Component.h"

namespace engine {
class Shader;
}

// Makes its camera render a depth texture into a quarter-size pixel rectangle at the corner, with
// a replacement shader matched by "RenderType" when one is set; the depth texture is switched off
// again when the component goes.
class RenderDepthCamera : public engine::Component {
  public:
    std::shared_ptr<engine::Shader> replaceShader;

    void OnStart() override;
    void OnDestroy() override;
};
