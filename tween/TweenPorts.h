#pragma once

namespace Brenlow {

// What the tween components ask of the UI root, which sits above them: the scales that turn
// screen pixels into reference canvas units (0 until the UI root has set them up). The UI library
// installs it (InstallUiServices); the default has no UI root. The UI camera comes through the
// shell's UiCameraPort.
class TweenUiPort {
  public:
    virtual ~TweenUiPort() = default;
    virtual float ScreenWidthScale() { return 0; }
    virtual float ScreenHeightScale() { return 0; }
};

}  // namespace Brenlow
