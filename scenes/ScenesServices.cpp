#include "scenes/ScenesServices.h"

#include <memory>

#include "scenes/effects/AddGUIOverlayShader.h"
#include "scenes/effects/BlurShotManager.h"
#include "shell/Port.h"
#include "ui/UiPorts.h"

namespace {

class SharedOverlayMaterial : public OverlayMaterialPort {
  public:
    std::shared_ptr<engine::Material> MatOverlay() override { return AddGUIOverlayShader::MatOverlay(); }
};

}  // namespace

void InstallScenesServices() {
    shell::Port<OverlayMaterialPort>::Set(std::make_shared<SharedOverlayMaterial>());
    BlurShotManager::RegisterBlurPasses();
}
