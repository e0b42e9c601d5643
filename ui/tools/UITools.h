#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Object.h"
#include "engine/math/Rect.h"
#include "engine/world/Component.h"

namespace engine {
class Camera;
class Graphic;
class Image;
class Material;
class Component;
class SceneObject;
class Sprite;
class Texture;
class Transform;
}  // namespace engine
class UIRuntimeAtlas;

// Class-wide UI operations that scripts and native panels call. It is a component class, but only
// the camera capture needs an instance: sprites by UI configuration key (loaded without blocking,
// the latest request of an image winning), the gray looks, screen captures, the pass-through flag
// and the used-sprite file.
class UITools : public engine::Component {
  public:
    // The configuration key of an image's latest sprite request.
    struct PendingSprite {
        int32_t type = 0;
        int32_t id = 0;
    };
    using SpriteCallback = std::function<void(std::shared_ptr<engine::Sprite>)>;

    // By image instance id, the latest request not completed yet (entries are never purged).
    static std::unordered_map<int32_t, PendingSprite> pendingImageSprites;
    // By button instance id plus state number, the same for the sprites of a button's states.
    static std::unordered_map<int32_t, PendingSprite> pendingButtonSprites;
    // "Material/DefaultGray" of the built-in resources, and the three-argument gray's material,
    // each loaded on first successful use and kept for the run.
    static std::shared_ptr<engine::Material> grayMaterial;
    static std::shared_ptr<engine::Material> customGrayMaterial;
    // While set and alive, SetImageSprite hands its requests to this runtime atlas.
    static engine::Handle<UIRuntimeAtlas> HookAtlas;

    // Through the hooked runtime atlas, else SetImageSpriteWithCallback without a callback.
    static void SetImageSprite(engine::Image* image, int32_t type, int32_t id);
    // Loads the configured sprite and puts it on the image, then calls the callback, only if the
    // image still exists and its latest request is still this one when the load completes. A
    // missing image logs "ChangeImageSprite error: image is null" and the script stack.
    static void SetImageSpriteWithCallback(engine::Image* image, int32_t type, int32_t id,
                                           std::function<void()> callback);
    // The image of the object (empty path) or of its descendant at the path; engine::Error for a
    // missing object or a path that names no descendant.
    static void SetImageSpriteGo(engine::SceneObject* go, int32_t type, int32_t id, int32_t ignored,
                                 const std::string& childPath);
    // The asset bundle module's sprite load.
    static void LoadSpriteAsync(int32_t type, int32_t id, SpriteCallback callback, bool unload = true);
    // Tests of this library alone may stand in for the bundle module's sprite loads; none puts the
    // bundle module back.
    using SpriteLoader = std::function<void(int32_t type, int32_t id, SpriteCallback callback, bool unload)>;
    static void SetSpriteLoaderForTesting(SpriteLoader loader);

    // The built-in sprite at the path (none when it holds none), or the one at the index among the
    // sprites at the path; a missing image is left alone.
    static void SetImageSpriteFromResources(engine::Image* image, const std::string& path);
    static void SetImageSpriteFromResources(engine::Image* image, const std::string& path, int32_t index);

    // Puts the gray material on the image (true) or its default back (false, the result too).
    static bool SetGrayImageType(engine::Image* image, bool gray);
    // The same with the material at path (the first one loaded is kept, whatever later paths say).
    static bool SetGrayImageType(engine::Image* image, bool gray, const std::string& materialPath);
    // The render effects' shared overlay material on the image; a missing image is left alone.
    static void UseOverlayMat(engine::Image* image);
    // The two-argument gray on the image at the child path; a missing object logs "Go为空".
    static void SetGrayImageGo(engine::SceneObject* go, bool gray, const std::string& childPath);
    // The gray material on any graphic at the child path; false for a missing object.
    static bool SetGrayGraphic(engine::SceneObject* go, bool gray, const std::string& childPath);

    // Switches the button's image between its disabled sprite (gray) and the sprite it showed at
    // the first call, both recorded on a UIButtonHelper then; a missing source or disabled sprite
    // is logged with the object's name and leaves the image alone.
    static void SetButtonGray(engine::SceneObject* go, bool gray);
    // Loads the configured sprite into one state of a sprite-swap button (0 highlighted, 1 pressed,
    // 2 disabled), only if it is still the latest request for that button and state.
    static void SetButtonSpriteState(engine::SceneObject* go, int32_t type, int32_t id, int32_t state);

    // Names from the topmost ancestor down, joined by "/"; empty for a missing object.
    static std::string GetTransPath(engine::Transform* transform);
    static std::string GetTransPath(engine::SceneObject* go);
    // The descendant at the path, inactive ones included; without a transform, the scene-wide
    // search for an active object by name or path.
    static engine::SceneObject* GetObjByFindChild(engine::Transform* transform, const std::string& path);
    // The same, and a found object is switched active or inactive as asked.
    static engine::SceneObject* GetObjByFindChild(engine::Transform* transform, const std::string& path,
                                                  bool active);
    // The found object's component of the named class, or none.
    static engine::Component* GetComponentByFindChild(engine::Transform* transform, const std::string& path,
                                                      const std::string& typeName);
    // The first component of the named class on the object or its descendants, pre-order; inactive
    // ones only when asked. None for a missing object.
    static engine::Component* GetComponentInChildren(engine::SceneObject* go, const std::string& typeName,
                                                     bool includeInactive = false);
    // Both sizes of the rect transform, keeping its anchors; engine::Error without one.
    static void SetRectSize(engine::SceneObject* go, float width, float height);
    // The colour of every image on the object and its active descendants.
    static void SetImagesColorInChildren(engine::SceneObject* go, float r, float g, float b, float a);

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

    // Hiding stops the UI camera (Util.GetUICamera) and the UI's input; showing restores both.
    // Without a UI camera nothing happens.
    static void HideAllUI(bool hide);
    // Switches the UI root's event system, or the current one when the root has none of its own.
    static void EnableUIEvent(bool value);
    // Stops or resumes gesture recognition (the input system's gesture kit).
    static void EnableTouchGestures(bool value);

    // Appends each used name that the file does not hold yet, each followed by "<br>", to
    // "usedSprites.html" in the current folder; a missing file is logged and not created.
    // engine::Error when the file cannot be read or written.
    static void OutputUsedSprites();
};
