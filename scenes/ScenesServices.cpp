/*
 * Connects the scene and effect classes to the ports through which other libraries call them. Each
 * small adapter forwards its calls to a static method or shared instance of one class, and
 * InstallScenesServices puts one adapter into each slot. The adapters hold no state of their own,
 * so a fresh one can replace an older one without losing anything. The scene scheduler is reached
 * three ways: as a manager factory, for the loading query and for the bundle layer's clean-up
 * query.
 */
#include "scenes/ScenesServices.h"

#include <memory>
#include <optional>
#include <string>

#include "camera/CameraPorts.h"
#include "resources/bundles/BundleServices.h"
#include "scenes/effects/AddGUIOverlayShader.h"
#include "scenes/effects/ShowCharacterModel.h"
#include "scenes/effects/SubCamera.h"
#include "scenes/scheduler/SceneSchedulerNative.h"
#include "scenes/town/BubbleInfo.h"
#include "scenes/town/GameGuildSceneControl.h"
#include "scenes/town/GameHomeSceneControl.h"
#include "scenes/town/GameTownSceneControl.h"
#include "scenes/town/GameTownShaderControl.h"
#include "shell/Port.h"
#include "shell/ShellPorts.h"
#include "shell/framework/ManagerFacade.h"
#include "ui/UiPorts.h"
#include "ui/root/UIAssetConfig.h"
#include "ui/root/UIManager.h"

namespace {

class SharedOverlayMaterial : public OverlayMaterialPort {
  public:
    std::shared_ptr<engine::Material> MatOverlay() override { return AddGUIOverlayShader::MatOverlay(); }
};

class SubCameras : public SubCameraPort {
  public:
    engine::Component* CreateSubCamera(const std::string& path,
                                       const std::vector<std::string>* layers) override {
        return SubCamera::CreateSubCamera(path, layers);
    }
    // The port passes a plain component, so the cast picks out the real sub camera; a component of
    // another type is left alone.
    void ShowSubCamera(engine::Component& subCamera, bool show) override {
        if (auto* sub = dynamic_cast<SubCamera*>(&subCamera)) sub->ShowSubCamera(show);
    }
};

class BubbleCanvas : public BubbleCanvasPort {
  public:
    void SetUICanvas3DObjShow(bool show) override { BubbleInfo::SetUICanvas3DObjShow(show); }
};

// The walkable scenes' controllers as the shell's accessors give them to scripts.
class SceneControls : public shell::SceneControlsPort {
  public:
    // These four accessors ask GetInst on each call and keep no pointer, so the answer follows the
    // controller's current instance.
    engine::Object* GetGameTownSceneControl() override { return GameTownSceneControl::GetInst(); }
    engine::Object* GetGameTownShaderControl() override { return GameTownShaderControl::GetInst(); }
    engine::Object* GetHomeSceneControl() override { return GameHomeSceneControl::GetInst(); }
    engine::Object* GetGuildSceneControl() override { return GameGuildSceneControl::GetInst(); }
};

class CharacterModels : public shell::CharacterModelPort {
  public:
    // GetInst gives a reference here, unlike the scene controllers' pointers, so this accessor
    // always returns an object.
    engine::Object* GetShowCharacterModel() override { return &ShowCharacterModel::GetInst(); }
};

class SceneLoading : public SceneLoadingPort {
  public:
    bool IsInLoading() override { return SceneSchedulerNative::IsInLoading(); }
};

// The bundle layer removes released bundles at once while a switch cleans up memory, and finds
// a sprite asked for by table and id (an icon of a rich text, a script's LoadSprite) in the UI
// root's asset tables.
class SchedulerBundleServices : public BundleServices {
  public:
    bool IsGCInThisLoading() override { return SceneSchedulerNative::IsGCInThisLoading(); }
    std::optional<UIConfigRow> GetUIConfig(int32_t type, int32_t id) override {
        UIManager* ui = UIManager::GetInst();
        // A missing UI root and a missing row both end as a null row, so the one test below covers
        // both and the caller gets an empty optional.
        UIAssetConfig::Entry row = ui ? ui->GetUIConfig(type, id) : nullptr;
        if (!row) return std::nullopt;
        return UIConfigRow{row->ab_name(), row->asset_name()};
    }
    // The leading :: picks the free function; without it the name would find this member and call
    // itself without end.
    std::string UIConfigTypeName(int32_t type) override { return ::UIConfigTypeName(type); }
};

}  // namespace

void InstallScenesServices() {
    // The manager is installed under "SceneScheduler", while its factory is given the name
    // "SceneSchedulerNative"; the two strings differ and are not interchangeable.
    ManagerFactories::Install("SceneScheduler",
                              ManagerFactoryOf<SceneSchedulerNative>("SceneSchedulerNative"));
    shell::Port<SceneLoadingPort>::Set(std::make_shared<SceneLoading>());
    BundleServices::Set(std::make_shared<SchedulerBundleServices>());
    shell::Port<shell::CharacterModelPort>::Set(std::make_shared<CharacterModels>());
    shell::Port<SubCameraPort>::Set(std::make_shared<SubCameras>());
    shell::Port<OverlayMaterialPort>::Set(std::make_shared<SharedOverlayMaterial>());
    shell::Port<BubbleCanvasPort>::Set(std::make_shared<BubbleCanvas>());
    shell::Port<shell::SceneControlsPort>::Set(std::make_shared<SceneControls>());
}
