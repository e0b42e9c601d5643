#pragma once

namespace engine {
class Camera;
}

namespace Brenlow {

// What the tween components ask of the UI root, which sits above them: the scales that turn
// screen pixels into reference canvas units (0 until the UI root has set them up) and the camera
// that draws the UI. The UI library installs it (InstallUiServices); the default has no UI root.
class TweenUiPort {
  public:
    virtual ~TweenUiPort() = default;
    virtual float ScreenWidthScale() { return 0; }
    virtual float ScreenHeightScale() { return 0; }
    virtual engine::Camera* UICamera() { return nullptr; }
};

}  // namespace Brenlow
