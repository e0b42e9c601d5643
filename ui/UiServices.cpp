#include "ui/UiServices.h"

#include <memory>

#include "shell/ports/Port.h"
#include "tween/TweenPorts.h"
#include "ui/root/UIManager.h"

namespace {

class UiRootForTweens : public Brenlow::TweenUiPort {
  public:
    float ScreenWidthScale() override { return UIManager::ScreenWidthScale(); }
    float ScreenHeightScale() override { return UIManager::ScreenHeightScale(); }
    engine::Camera* UICamera() override {
        UIManager* manager = UIManager::GetInst();
        return manager ? manager->UICamera() : nullptr;
    }
};

}  // namespace

void InstallUiServices() { shell::Port<Brenlow::TweenUiPort>::Set(std::make_shared<UiRootForTweens>()); }
