#pragma once
#include <memory>

#include "engine/base/Object.h"
#include "engine/world/Component.h"

namespace engine {
class Camera;
class RenderTexture;
}  // namespace engine

// Shows what one camera sees in the raw image of its own object: a full-HD render texture made
// before the first frame, the previewed camera's target. A camera that stops being previewed
// gives the texture up, and the texture goes with the component.
class CameraPreview : public engine::Component {
  public:
    static constexpr int kWidth = 1920;
    static constexpr int kHeight = 1080;

    engine::Handle<engine::Camera> ObjectCamera;

    void SetCamera(engine::Camera* camera);
    const std::shared_ptr<engine::RenderTexture>& Texture() const { return texture_; }

    void OnStart() override;
    void OnDestroy() override;

  private:
    void ShowInImage();
    void Detach(engine::Camera* camera);

    std::shared_ptr<engine::RenderTexture> texture_;
};
