#include <filesystem>
#include <memory>
#include <system_error>

#include "boot/ClientBoot.h"
#include "boot/ClientLibraries.h"
#include "boot/ScriptBinder.h"
#include "device/transfer/FTPTool.h"
#include "script/ScriptPorts.h"
#include "shell/Port.h"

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
    // Each library fills the slots of the libraries below it, lowest first; boot's own, the binder, last.
    for (const ClientLibrary* library : ClientLibraries())
        if (library->installServices) library->installServices();
}

void LoadDeploymentSettings(const std::string& dataFolder) {
    const std::string ftp = dataFolder + "/ftp.json";
    std::error_code ec;
    if (std::filesystem::exists(ftp, ec)) FTPTool::LoadSettingsFile(ftp);
}

}  // namespace boot
