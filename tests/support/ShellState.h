#pragma once
#include "tween/TweenPorts.h"
#include "engine/tween/TweenRunner.h"
#include "shell/DebugLog.h"
#include "shell/files/SharedStreamBuffer.h"
#include "shell/framework/ManagerFacade.h"
#include "shell/game/GameManager.h"
#include "shell/game/GameModule.h"
#include "shell/notice/NoticeConfig.h"
#include "shell/package/PackageCustomCfgMgr.h"
#include "shell/ports/ClientConfigPorts.h"
#include "shell/ports/ConfigPorts.h"
#include "shell/ports/DevicePorts.h"
#include "shell/ports/LoginPorts.h"
#include "shell/ports/NetPorts.h"
#include "shell/ports/Port.h"
#include "shell/ports/PresentationPorts.h"
#include "shell/ports/ResourcePorts.h"
#include "shell/ports/ScriptHostPorts.h"
#include "shell/timers/DelayLuaFun.h"

namespace testing_support {

// The shell's class-wide state, registry, factories and ports as at the start of a run.
inline void ResetShellState() {
    GameFacade::ResetInstance();
    ManagerFactories::Clear();
    GameModuleFactories::Clear();
    ClientFramework::GameManager::ResetClassState();
    GameNoticeInfo::NoticeConfig::ResetInstance();
    PackageCustomSystem::PackageCustomCfgMgr::ResetInstance();
    DelayLuaFun::ClearTime();
    SharedStreamBuffer::Release();
    DebugLog::Reset();
    ITickTimerModule::TimerCallBack() = nullptr;
    using namespace shell;
    Port<ResourceManagerPort>::Set(nullptr);
    Port<BundleModulePort>::Set(nullptr);
    Port<ResourceUpdatePort>::Set(nullptr);
    Port<LoginManagerPort>::Set(nullptr);
    Port<WaitingPanelPort>::Set(nullptr);
    Port<FadePort>::Set(nullptr);
    Port<MessageBoxPort>::Set(nullptr);
    Port<PanelManagerPort>::Set(nullptr);
    Port<LanguagePort>::Set(nullptr);
    Port<WordFilterPort>::Set(nullptr);
    Port<ServerConfigPort>::Set(nullptr);
    Port<ClientConfigPort>::Set(nullptr);
    Port<UiImagePort>::Set(nullptr);
    Port<ServerClockPort>::Set(nullptr);
    Port<SdkPort>::Set(nullptr);
    Port<HttpDownloaderPort>::Set(nullptr);
    Port<DeviceToolPort>::Set(nullptr);
    Port<PlayerPrefsXPort>::Set(nullptr);
    engine::TweenDefaults::Reset();
    Port<PresentationPort>::Set(nullptr);
    Port<Brenlow::TweenUiPort>::Set(nullptr);
    Port<AmbientLightPort>::Set(nullptr);
}

}  // namespace testing_support
