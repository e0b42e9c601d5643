#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/world/Component.h"

namespace engine {
class Camera;
class Texture;
}  // namespace engine

// Class-wide UI operations that scripts and native panels call. It is a component class, but only
// the camera capture needs an instance. This part: screen captures, the pass-through flag and the
// used-sprite file.
class UITools : public engine::Component {
  public:
    // True only while a click forwarded by a pass-through component is being delivered.
    static bool IsPassedEvent;
    // Names that OutputUsedSprites adds to its file; nothing here adds to it.
    static std::vector<std::string> usedSpriteNames;

    // The rect (pixels from the bottom left; the size's fractions dropped) of the active target,
    // the screen when no render texture is active, into a new RGB24 texture, also written as PNG to
    // the capture file. engine::Error when the file cannot be written (after the texture is made).
    static std::shared_ptr<engine::Texture> CaptureScreen(const engine::Rect& rect);
    // The camera rendered once into a render texture of the rect's size, then read as above; the
    // camera is left with no target and no render texture is active after it. engine::Error for a
    // missing camera and for a file that cannot be written.
    std::shared_ptr<engine::Texture> CaptureScreen(engine::Camera* camera, const engine::Rect& rect);
    // The capture file: "/ScreenShot.png" under the application data path, overwritten each time.
    static std::string CaptureFilePath();

    // Appends each used name that the file does not hold yet, each followed by "<br>", to
    // "usedSprites.html" in the current folder; a missing file is logged and not created.
    // engine::Error when the file cannot be read or written.
    static void OutputUsedSprites();
};
