#pragma once
#include <memory>

namespace engine {

class RenderTexture;

// A component that hears when a camera is about to draw its object: a component of an object with
// a renderer that also derives from this interface is called once per camera and frame that draws
// the renderer (and for each on-demand render), before the camera's draw is recorded, with
// Camera::Current() reading that camera. An exception is logged and the draw goes on.
class RenderObjectHandler {
  public:
    virtual ~RenderObjectHandler() = default;
    virtual void OnWillRenderObject() = 0;
};

// An image effect on a camera's object: after the camera's draw it is handed the rendered image
// (`source`, a temporary render texture of the camera's pixel size that the render system gives
// back afterwards) and the image to write (`destination`: the camera's target, or none for the
// screen). Effects run in component order; only while enabled.
class ImageEffect {
  public:
    virtual ~ImageEffect() = default;
    virtual void OnRenderImage(const std::shared_ptr<RenderTexture>& source,
                               const std::shared_ptr<RenderTexture>& destination) = 0;
};

}  // namespace engine
