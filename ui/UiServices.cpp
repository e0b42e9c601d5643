#include "ui/UiServices.h"

#include <memory>

#include "engine/render/Camera.h"
#include "resources/ResourcesPorts.h"
#include "shell/Port.h"
#include "shell/ShellPorts.h"
#include "tween/TweenPorts.h"
#include "ui/root/UIManager.h"

namespace {

class UiRootCamera : public shell::UiCameraPort {
  public:
    engine::Object* GetUICamera() override {
        UIManager* manager = UIManager::GetInst();
        return manager ? manager->UICamera() : nullptr;
    }
};

// Once the bundle system is ready the resource facade has the UI root read its asset tables.
class UiRootConfig : public UiConfigPort {
  public:
    void ReloadUIConfig() override {
        if (UIManager* manager = UIManager::GetInst()) manager->LoadUIConfig();
    }
};

// The scales from screen pixels to reference canvas units, for the tween components.
class UiRootScales : public Brenlow::TweenUiPort {
  public:
    float ScreenWidthScale() override { return UIManager::ScreenWidthScale(); }
    float ScreenHeightScale() override { return UIManager::ScreenHeightScale(); }
};

}  // namespace

void InstallUiServices() {
    shell::Port<Brenlow::TweenUiPort>::Set(std::make_shared<UiRootScales>());
    shell::Port<shell::UiCameraPort>::Set(std::make_shared<UiRootCamera>());
    shell::Port<UiConfigPort>::Set(std::make_shared<UiRootConfig>());
}
