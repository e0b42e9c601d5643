#include "shell/ShellComponents.h"

#include "engine/world/ComponentRegistry.h"
#include "shell/DebugLog.h"

void RegisterShellComponents(engine::ComponentRegistry& registry) {
    registry.Register<DebugLog>("DebugLog").Field("isShowMessageOnScreen", &DebugLog::isShowMessageOnScreen);
}
