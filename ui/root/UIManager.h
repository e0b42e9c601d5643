#pragma once
#include <string>

#include "engine/base/Object.h"
#include "engine/world/Component.h"
#include "ui/root/UIAssetConfig.h"

namespace engine {
class Camera;
class Canvas;
class CanvasScaler;
class EventSystem;
class SceneObject;
}  // namespace engine

// The UI root of the whole client: the canvas "UICanvas" (scaled from 1334 x 750), the UI camera,
// the black backdrop camera "SafeCamera", the panel root "GUIRoot" (which carries this component)
// and the event system. GetInst builds the tree, or finds the one a scene supplies; the canvas
// survives scene loads. The component also holds the UI asset tables.
class UIManager : public engine::Component {
  public:
    static constexpr int ManualWidth = 1334;
    static constexpr int ManualHeight = 750;

    // The component on "GUIRoot", building or finding the root on first use; none while a scene
    // supplies "UICanvas" without "GUIRoot".
    static UIManager* GetInst();

    engine::Camera* UICamera() const;
    static engine::SceneObject* UICanvasObj();
    static engine::EventSystem* UIEventSystem();
    static float ScreenWidthScale();
    static float ScreenHeightScale();

    // Forgets the component and the camera and finds them again (after a scene switch), then
    // restores the camera's size.
    void Reset();
    // Publishes "_PerspCamProj" (from the camera's size before the reset) and "_GlobalCharLight",
    // then sets the camera's size back to 375 / the scaler's reference pixels per unit.
    static void ResetUICameraOrthographicSize();
    static void SetUICameraOrthographicSize(float size);

    // The UI asset tables, read through the configuration source.
    bool LoadUIConfig();  // false when a table could not be read (logged)
    UIAssetConfig::Entry GetUIConfig(int32_t kind, int32_t id) const {
        return assetConfig_.GetUIConfig(kind, id);
    }
    UIAssetConfig::Entry GetUIConfig(UIConfigType kind, int32_t id) const {
        return assetConfig_.GetUIConfig(kind, id);
    }
    UIAssetConfig::Entry GetUIConfig(const std::string& assetName) const {
        return assetConfig_.GetUIConfig(assetName);
    }
    std::string GetUIConfigName(int32_t kind, int32_t id) const {
        return assetConfig_.GetUIConfigName(kind, id);
    }
    void Clear() { assetConfig_.Clear(); }

    UIManager();
    void OnStart() override;

    // The class-wide references and scales back to their initial values (a new runtime).
    static void ResetClassState();

  private:
    void ComputeScreenScale();
    static void FindRoot(engine::SceneObject& canvasObj);
    static void BuildRoot();

    UIAssetConfig assetConfig_;
};
