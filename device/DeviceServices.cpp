#include "device/DeviceServices.h"

#include <memory>

#include "device/timers/ScaledTickTimer.h"
#include "device/timers/UnscaledTickTimer.h"

void InstallDeviceServices() {
    GameModuleFactories::Install("ScalableScriptTimer", [] { return std::make_shared<ScaledTickTimer>(); });
    GameModuleFactories::Install("NormalScriptTimer", [] { return std::make_shared<UnscaledTickTimer>(); });
}
