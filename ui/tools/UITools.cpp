/*
 * Carries out UI operations on images, buttons and scene objects, most of them static and working
 * on state shared by the whole class. Sprite requests are recorded in a pending map before the
 * load starts, and a completion applies its sprite only if the map still holds the same request,
 * so late results are dropped. Gray looks share materials cached in two slots. Captures read the
 * active render target into a texture and then write it to one fixed file. A missing object is
 * ignored, logged or thrown as an error, depending on the operation.
 */
#include "ui/tools/UITools.h"

#include <cmath>
#include <filesystem>

#include "engine/app/Application.h"
#include "engine/assets/BuiltInResources.h"
#include "engine/assets/Material.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/Texture.h"
#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/base/StaticState.h"
#include "engine/input/GestureKit.h"
#include "engine/input/InputSystem.h"
#include "engine/io/Files.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Runtime.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"
#include "resources/bundles/AssetBundleModule.h"
#include "shell/LuaHelper.h"
#include "shell/Port.h"
#include "shell/ShellPorts.h"
#include "shell/Util.h"
#include "ui/UiPorts.h"
#include "ui/atlas/UIRuntimeAtlas.h"
#include "ui/root/UIManager.h"
#include "ui/widgets/UiHolders.h"

using namespace engine;

bool UITools::IsPassedEvent = false;
std::vector<std::string> UITools::usedSpriteNames;
// Keyed by instance id and not by pointer, so an entry that outlives its image never dangles.
std::unordered_map<int32_t, UITools::PendingSprite> UITools::pendingImageSprites;
std::unordered_map<int32_t, UITools::PendingSprite> UITools::pendingButtonSprites;
std::shared_ptr<Material> UITools::grayMaterial;
std::shared_ptr<Material> UITools::customGrayMaterial;
Handle<UIRuntimeAtlas> UITools::HookAtlas;

namespace {

// The object itself for an empty path, else its descendant at the path.
SceneObject& AtChildPath(SceneObject* go, const std::string& childPath, const char* operation) {
    // Both failures throw with the caller's operation name in the message, so callers that
    // tolerate a missing object must test for it before calling.
    if (!go) throw Error(std::string(operation) + ": the game object is missing");
    if (childPath.empty()) return *go;
    Transform* child = go->GetTransform().FindChildPath(childPath);
    if (!child) throw Error(std::string(operation) + ": " + go->GetName() + " has no child " + childPath);
    return child->Owner();
}

// The gray material of a slot: loaded from the built-in resources until a load succeeds.
bool PutGray(Graphic& graphic, bool gray, std::shared_ptr<Material>& slot, const std::string& path) {
    // The result tells whether the gray material is now on the graphic, not whether the call
    // worked: switching gray off succeeds and still returns false.
    if (!gray) {
        graphic.SetMaterial(nullptr);
        return false;
    }
    // The path counts only while the slot is empty. A failed load leaves the slot empty and the
    // graphic's material as it was, and the next gray call tries again.
    if (!slot) slot = BuiltInResources::Load<Material>(path);
    if (!slot) return false;
    graphic.SetMaterial(slot);
    return true;
}

}  // namespace

void UITools::SetImageSprite(Image* image, int32_t type, int32_t id) {
    if (UIRuntimeAtlas* atlas = HookAtlas.Get()) {
        // Requests handed to the atlas make no entry in pendingImageSprites; that bookkeeping
        // belongs to the fallback below.
        atlas->SetSprite(image, type, id);
        return;
    }
    SetImageSpriteWithCallback(image, type, id, nullptr);
}

void UITools::SetImageSpriteWithCallback(Image* image, int32_t type, int32_t id,
                                         std::function<void()> callback) {
    if (!image) {
        Log::Error("ChangeImageSprite error: image is null");
        ClientFramework::LuaHelper::LogScriptTraceback();
        return;
    }
    const int32_t key = image->GetInstanceID();
    // The entry must be in place before the load starts, because LoadSpriteAsync can call back
    // before it returns. With requests (1, 10) and then (1, 20) on one image, the entry reads (1,
    // 20); when 10 arrives it does not match and is dropped, and when 20 arrives it is shown.
    pendingImageSprites[key] = {type, id};
    Handle<Image> target(image);
    LoadSpriteAsync(
        type, id,
        [target, key, type, id, callback = std::move(callback)](std::shared_ptr<Sprite> sprite) {
            Image* image = target.Get();
            // A failed load or a vanished image ends here without the callback, and its entry
            // stays in the map.
            if (!image || !sprite) return;
            // Two identical requests share one entry: the first completion takes it, and the
            // second finds none and ends without running its callback.
            auto it = pendingImageSprites.find(key);
            if (it == pendingImageSprites.end()) return;
            // A newer request owns the image.
            if (it->second.type != type || it->second.id != id) return;
            image->SetSprite(std::move(sprite));
            // Erased before the callback runs, so that a callback which requests another sprite
            // for this image does not have its new entry removed.
            pendingImageSprites.erase(it);
            if (callback) callback();
        },
        true);
}

void UITools::SetImageSpriteGo(SceneObject* go, int32_t type, int32_t id, int32_t,
                               const std::string& childPath) {
    SceneObject& at = AtChildPath(go, childPath, "SetImageSpriteGo");
    // An object without an image passes null on, which is logged there and not thrown.
    SetImageSpriteWithCallback(at.Get<Image>(), type, id, nullptr);
}

namespace {
UITools::SpriteLoader& SpriteLoaderOverride() {
    // A local static is built on first use, so it is ready even when code running during static
    // initialisation reaches it.
    static UITools::SpriteLoader loader;
    return loader;
}
}  // namespace

void UITools::SetSpriteLoaderForTesting(SpriteLoader loader) {
    SpriteLoaderOverride() = std::move(loader);
}

void UITools::LoadSpriteAsync(int32_t type, int32_t id, SpriteCallback callback, bool unload) {
    // A loader set by a test takes over the whole request, including when and whether the callback
    // runs.
    if (SpriteLoaderOverride()) return SpriteLoaderOverride()(type, id, std::move(callback), unload);
    // Configured sprites load through the bundle module; without it there is none, at once.
    AssetBundleModule* module = AssetBundleModule::GetInst();
    if (!module) {
        // The callback runs inside this call, so callers must have their own state ready before
        // they ask for a sprite.
        if (callback) callback(nullptr);
        return;
    }
    module->LoadSprite(
        type, id,
        [callback = std::move(callback)](std::shared_ptr<engine::Asset> asset) {
            // An asset of another kind becomes null in the cast, so callers see it just like a
            // failed load.
            if (callback) callback(std::dynamic_pointer_cast<Sprite>(std::move(asset)));
        },
        unload);
}

void UITools::SetImageSpriteFromResources(Image* image, const std::string& path) {
    // A path without a sprite puts null on the image, so the old sprite does not stay.
    if (image) image->SetSprite(BuiltInResources::Load<Sprite>(path));
}

void UITools::SetImageSpriteFromResources(Image* image, const std::string& path, int32_t index) {
    if (!image) return;
    const auto all = BuiltInResources::LoadAll(path, AssetKind::Sprite);
    // An index outside the list clears the sprite too: with three sprites, both 3 and -1 give
    // null.
    image->SetSprite(index >= 0 && size_t(index) < all.size()
                         ? std::dynamic_pointer_cast<Sprite>(all[size_t(index)])
                         : nullptr);
}

bool UITools::SetGrayImageType(Image* image, bool gray) {
    return image && PutGray(*image, gray, grayMaterial, "Material/DefaultGray");
}

bool UITools::SetGrayImageType(Image* image, bool gray, const std::string& materialPath) {
    // This slot is separate from the default gray's, so a custom material never replaces the one
    // the two-argument form uses.
    return image && PutGray(*image, gray, customGrayMaterial, materialPath);
}

void UITools::UseOverlayMat(Image* image) {
    if (image) image->SetMaterial(shell::Port<OverlayMaterialPort>::Get().MatOverlay());
}

void UITools::SetGrayImageGo(SceneObject* go, bool gray, const std::string& childPath) {
    if (!go) {
        Log::Error("Go为空");
        return;
    }
    // Only the missing object is tolerated: a child path that leads nowhere throws, while a found
    // object without an image is passed over silently.
    SetGrayImageType(AtChildPath(go, childPath, "SetGrayImageGo").Get<Image>(), gray);
}

bool UITools::SetGrayGraphic(SceneObject* go, bool gray, const std::string& childPath) {
    if (!go) return false;
    SceneObject& at = AtChildPath(go, childPath, "SetGrayGraphic");
    Graphic* graphic = at.Get<Graphic>();
    // Works through the Graphic base, so texts and other graphics turn gray as well as images,
    // sharing the slot of the two-argument image form.
    if (graphic) return PutGray(*graphic, gray, grayMaterial, "Material/DefaultGray");
    // Nothing to put a material on: an error only when there is one to put.
    if (gray && !grayMaterial) grayMaterial = BuiltInResources::Load<Material>("Material/DefaultGray");
    if (gray && grayMaterial) throw Error("SetGrayGraphic: " + at.GetName() + " has no graphic");
    return false;
}

void UITools::SetButtonGray(SceneObject* go, bool gray) {
    if (!go) return;
    Image* image = go->Get<Image>();
    Button* button = go->Get<Button>();
    if (!image || !button) return;
    auto* helper = go->Get<UIButtonHelper>();
    // The helper's presence marks the sprites as already recorded. Recording again on a later call
    // could take the gray sprite for the normal one, since the image may be showing it by then.
    if (!helper) {
        helper = go->Add<UIButtonHelper>();
        std::shared_ptr<Sprite> normal = image->GetSprite();
        std::shared_ptr<Sprite> disabled = button->spriteState.disabledSprite;
        if (!normal) {
            Log::Error("Please Set Source Image for " + go->GetName());
            return;
        }
        if (!disabled) {
            Log::Error("Please Set Disabled Sprite for " + go->GetName());
            return;
        }
        helper->normal = std::move(normal);
        helper->gray = std::move(disabled);
    }
    image->SetSprite(gray ? helper->gray : helper->normal);
}

void UITools::SetButtonSpriteState(SceneObject* go, int32_t type, int32_t id, int32_t state) {
    if (!go) {
        Log::Error("SetButtonSpriteState error: button gameobject is null");
        ClientFramework::LuaHelper::LogScriptTraceback();
        return;
    }
    Button* button = go->Get<Button>();
    // The state sprites filled in below belong to the sprite-swap transition, so a button with any
    // other transition is refused before a load is started.
    if (!button || button->transition != Selectable::Transition::SpriteSwap) {
        Log::Error("SetButtonSpriteState error: button component is null or transition error");
        ClientFramework::LuaHelper::LogScriptTraceback();
        return;
    }
    // A plain sum, as the keys have always been made; wrapping is defined by going through unsigned.
    const int32_t key = int32_t(uint32_t(button->GetInstanceID()) + uint32_t(state));
    // Recorded ahead of the load for the same reason as with images. The state is part of the key,
    // so loads for the pressed and disabled sprites of one button can run side by side without
    // cancelling each other.
    pendingButtonSprites[key] = {type, id};
    Handle<Button> target(button);
    LoadSpriteAsync(
        type, id,
        [target, key, type, id, state](std::shared_ptr<Sprite> sprite) {
            if (!sprite) return;
            auto it = pendingButtonSprites.find(key);
            if (it == pendingButtonSprites.end()) return;
            if (it->second.id != id || it->second.type != type) return;
            // The button is looked up only after the request has matched, so a matching load for a
            // destroyed button still removes its entry.
            if (Button* button = target.Get()) {
                // The whole set is copied, changed in one place and assigned back, which keeps the
                // sprites of the other states. A state outside 0 to 2 changes none of them, yet
                // its entry is still erased.
                SpriteState sprites = button->spriteState;
                if (state == 0)
                    sprites.highlightedSprite = std::move(sprite);
                else if (state == 1)
                    sprites.pressedSprite = std::move(sprite);
                else if (state == 2)
                    sprites.disabledSprite = std::move(sprite);
                button->spriteState = sprites;
            }
            pendingButtonSprites.erase(it);
        },
        true);
}

std::string UITools::GetTransPath(Transform* transform) {
    if (!transform) return "";
    const std::string& name = transform->Owner().GetName();
    if (!transform->Parent()) return name;
    // Recursion climbs to the transform without a parent and adds names on the way back: Icon
    // under Panel under Root gives "Root/Panel/Icon".
    return GetTransPath(transform->Parent()) + "/" + name;
}

std::string UITools::GetTransPath(SceneObject* go) {
    return go ? GetTransPath(&go->GetTransform()) : "";
}

SceneObject* UITools::GetObjByFindChild(Transform* transform, const std::string& path) {
    // Without a transform the path is looked up among active objects only, so the overload that
    // takes a flag cannot switch an inactive object on this way.
    if (!transform) return Runtime::Current().FindActive(path);
    Transform* child = transform->FindChildPath(path);
    return child ? &child->Owner() : nullptr;
}

SceneObject* UITools::GetObjByFindChild(Transform* transform, const std::string& path, bool active) {
    SceneObject* found = GetObjByFindChild(transform, path);
    if (found) found->SetActive(active);
    return found;
}

Component* UITools::GetComponentByFindChild(Transform* transform, const std::string& path,
                                            const std::string& typeName) {
    SceneObject* found = GetObjByFindChild(transform, path);
    // A missing object and a missing component both give null, so the caller cannot tell them
    // apart.
    return found ? found->Get(typeName) : nullptr;
}

Component* UITools::GetComponentInChildren(SceneObject* go, const std::string& typeName,
                                           bool includeInactive) {
    if (!go) return nullptr;
    Component* found = nullptr;
    go->VisitPreOrder(includeInactive, [&](const SceneObject& o) {
        found = o.Get(typeName);
        // Returning true keeps the walk going, so it stops at the first object that has the
        // component and found is not overwritten by later ones.
        return found == nullptr;
    });
    return found;
}

void UITools::SetRectSize(SceneObject* go, float width, float height) {
    if (!go) return;
    // The object's transform may be a plain one, which has no size to set; the cast tells the two
    // kinds apart.
    auto* rect = dynamic_cast<RectTransform*>(&go->GetTransform());
    if (!rect) throw Error("SetRectSize: " + go->GetName() + " has no rect transform");
    rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, width);
    rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, height);
}

void UITools::SetImagesColorInChildren(SceneObject* go, float r, float g, float b, float a) {
    if (!go) return;
    // Replaces the colour outright, alpha included, so differences between the images' earlier
    // colours are lost.
    for (Image* image : go->FindAllInChildren<Image>())
        image->SetColor(Color(r, g, b, a));
}

namespace {

int WholePixels(float size) {
    const float t = std::trunc(size);
    // The limits are tested before the conversion, because casting an out-of-range float to int is
    // undefined. So 12.9 gives 12, 70000 gives 65536, and negative sizes, NaN and infinity give 0.
    return std::isfinite(t) && t > 0 ? (t < 65536.0f ? int(t) : 65536) : 0;
}

// Reads the rect of the active target into a new RGB24 texture and writes the capture file.
std::shared_ptr<Texture> ReadAndSave(const Rect& rect, int w, int h) {
    auto texture = std::make_shared<Texture>("", w, h, TextureFormat::RGB24);
    // Reads from whatever target is active at this moment, so a caller that wants something other
    // than the screen must activate it first.
    Graphics::ReadPixels(rect, *texture, 0, 0);
    texture->Apply();
    return texture;
}

void WriteCapture(const Texture& texture) {
    // Without folders the path would be the file-system root's.
    if (Application::Get().dataPath.empty())
        throw Error("CaptureScreen: the application data path is not set; the capture is not written");
    const std::string path = UITools::CaptureFilePath();
    const std::string png = texture.EncodePng();
    // An empty encoding counts as a failure and is tested first, so it never replaces an earlier
    // capture with an empty file.
    if (png.empty() || !files::WriteAtomic(path, png))
        throw Error("CaptureScreen: the capture file " + path + " could not be written");
}

}  // namespace

std::string UITools::CaptureFilePath() {
    return Application::Get().dataPath + "/ScreenShot.png";
}

std::shared_ptr<Texture> UITools::CaptureScreen(const Rect& rect) {
    auto texture = ReadAndSave(rect, WholePixels(rect.width), WholePixels(rect.height));
    WriteCapture(*texture);
    return texture;
}

std::shared_ptr<Texture> UITools::CaptureScreen(Camera* camera, const Rect& rect) {
    if (!camera) throw Error("CaptureScreen: the camera is missing");
    const int w = WholePixels(rect.width), h = WholePixels(rect.height);
    auto target = std::make_shared<RenderTexture>(w, h, 0);
    // The order matters from here on: the camera has to draw into the target before the target is
    // made active and read, and both the camera and the active slot let go of it before it is
    // released.
    camera->targetTexture = target;
    RenderSystem::Current().RenderCamera(*camera);
    RenderTexture::SetActive(target);
    auto texture = ReadAndSave(rect, w, h);
    camera->targetTexture = nullptr;
    RenderTexture::SetActive(nullptr);
    target->Release();
    // Written last, once the camera and the active target have been put back, so a failed write
    // throws without leaving the camera drawing into the capture target.
    WriteCapture(*texture);
    return texture;
}

void UITools::HideAllUI(bool hide) {
    UIManager* root = UIManager::GetInst();
    Camera* camera = root ? root->UICamera() : nullptr;
    // Leaves before the input is touched, so hiding without a UI camera does not switch off input
    // for a UI that stays visible.
    if (!camera) return;
    // Camera and input change together, so a UI that is no longer drawn does not go on taking
    // clicks.
    camera->SetEnabled(!hide);
    EnableUIEvent(!hide);
}

void UITools::EnableUIEvent(bool value) {
    EventSystem* system = UIManager::UIEventSystem();
    // Else the one the scene supplied; found whether enabled or not, so that it can be switched back on.
    if (!system) system = Runtime::Current().FindFirst<EventSystem>();
    if (system) system->SetEnabled(value);
}

void UITools::EnableTouchGestures(bool value) {
    // Without a current input system the request is dropped and not remembered for one created
    // later.
    if (InputSystem* input = InputSystem::CurrentOrNull()) input->Gestures().SetEnabled(value);
}

void UITools::OutputUsedSprites() {
    std::error_code ec;
    // The error-code form does not throw: if the current folder cannot be determined the result is
    // empty, and the path becomes the bare file name.
    const std::filesystem::path folder = std::filesystem::current_path(ec);
    const std::string path = (folder / "usedSprites.html").string();
    if (!files::Exists(path)) {
        Log::Info("OutputUsedSprites " + path + " do not exist!");
        return;
    }
    std::optional<std::string> text = files::ReadBytes(path);
    if (!text) throw Error("OutputUsedSprites: " + path + " could not be read");
    std::string addition;
    // Each name is looked up in the text as it was read. With a file holding "a<br>" and the names
    // a and b, the addition is "b<br>".
    for (const std::string& name : usedSpriteNames)
        if (text->find(name) == std::string::npos) addition += name + "<br>";
    // The file is rewritten as a whole, old text first, even when there is nothing to add.
    if (!files::WriteAtomic(path, *text + addition))
        throw Error("OutputUsedSprites: " + path + " could not be written");
}

namespace {
// The class-wide state goes back with every other at a reset of the run (tests).
const bool kUIToolsRegistered =
    engine::StaticState::Register("UITools", [] { SpriteLoaderOverride() = nullptr; });
}  // namespace
