#include "shell/ShellComponents.h"

#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "shell/DebugLog.h"
#include "shell/display/DisplayHelpers.h"
#include "shell/download/DownloadManager.h"
#include "shell/files/SoundID.h"
#include "shell/framework/AppView.h"
#include "shell/framework/Base.h"
#include "shell/framework/Main.h"
#include "shell/framework/MyComponentCtrl.h"
#include "shell/game/GameManager.h"
#include "shell/input/InputManager.h"
#include "shell/timers/TimerManager.h"

void RegisterShellComponents(engine::ComponentRegistry& registry) {
    using namespace ClientFramework;
    registry.Register<DebugLog>("DebugLog").Field("isShowMessageOnScreen", &DebugLog::isShowMessageOnScreen);
    registry.Register<Base>("Base");
    registry.Register<Manager>("Manager").Base("Base");
    registry.Register<View>("View").Base("Base");
    registry.Register<AppView>("AppView").Base("View");
    registry.Register<Main>("Main");
    registry.Register<LazyMain>("LazyMain")
        .Ref("gameManager", &LazyMain::gameManager)
        .Ref("skillObj", &LazyMain::skillObj);
    registry.Register<MyComponentCtrl>("MyComponentCtrl");
    registry.Register<GameManager>("GameManager").Base("Manager");
    registry.Register<TimerManager>("TimerManager").Base("Manager");
    registry.Register<InputManager>("InputManager").Base("Manager");
    registry.Register<DownloadManager>("DownloadManager").Base("Manager");
    registry.Register<SoundID>("SoundID").Field("soundID", &SoundID::soundID);
    registry.Register<Clock>("Clock");
    registry.Register<EnvLightingUpdater>("EnvLightingUpdater")
        .Field(engine::fields::Member("AmbientColor", &EnvLightingUpdater::AmbientColor))
        .Field("ResetWhenDisable", &EnvLightingUpdater::ResetWhenDisable);
    registry.Register<HighLightHelper>("HighLightHelper")
        .Ref("highlight_obj", &HighLightHelper::highlight_obj);
}
