#include "engine/lua/LuaDelegate.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/world/ComponentRegistry.h"
#include "shell/ClassOffer.h"
#include "shell/download/DownloadManager.h"

using namespace engine::lua;
using ClientFramework::DownloadManager;

// The callback of a script is called with the text, or with nil when the request failed without
// asking the player.
namespace download_manager_wrap {

void DownloadManagerWrap(Registrar& r) {
    r.BeginClass<DownloadManager, Manager>("DownloadManager");
    r.Function("CloseCallBack", Function<&DownloadManager::CloseCallBack>);
    r.Function("HttpDownload", Function<&DownloadManager::HttpDownload>);
    r.EndClass();
}

void RegisterDownloadManagerComponents(engine::ComponentRegistry& registry) {
    registry.Register<DownloadManager>("DownloadManager").Base("Manager");
}

const shell::ClassOffer kDownloadManagerOffer{"shell", "ClientFramework.DownloadManager", DownloadManagerWrap,
                                              RegisterDownloadManagerComponents};

}  // namespace download_manager_wrap
