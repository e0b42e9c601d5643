#include <memory>

#include "battle/BattleServices.h"
#include "boot/ClientBoot.h"
#include "boot/ScriptBinder.h"
#include "config/ConfigServices.h"
#include "device/DeviceServices.h"
#include "login/LoginServices.h"
#include "net/NetServices.h"
#include "resources/ResourcesServices.h"
#include "scenes/ScenesServices.h"
#include "script/ScriptPorts.h"
#include "script/ScriptServices.h"
#include "shell/Port.h"
#include "ui/UiServices.h"

namespace boot {

namespace {

class Binder : public ScriptBinderPort {
  public:
    void Bind(lua_State* L) override { ScriptBinder::Bind(L); }
};

}  // namespace

void InstallScriptBinding() {
    shell::Port<ScriptBinderPort>::Set(std::make_shared<Binder>());
}

void InstallServices() {
    // Each library fills the slots of the libraries below it, lowest first.
    InstallConfigServices();
    InstallDeviceServices();
    InstallNetServices();
    InstallResourcesServices();
    InstallUiServices();
    InstallScriptServices();
    InstallLoginServices();
    InstallScenesServices();
    InstallBattleServices();
    InstallScriptBinding();
}

}  // namespace boot
