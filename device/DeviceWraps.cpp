#include "device/DeviceWraps.h"

#include "engine/lua/ScriptTypes.h"

void AddDeviceWraps(engine::lua::ScriptTypeTable& types) {
    types.Add("PlayerPrefsX", PlayerPrefsXWrap);
    types.Add("DailyFlag", DailyFlagWrap);
    types.Add("DeviceTool", DeviceToolWrap);
    types.Add("DeviceLevel", DeviceLevelWrap);
    types.Add("DynamicResolution", DynamicResolutionWrap);
    types.Add("DMProfiler", DMProfilerWrap);
    types.Add("MaterialTool", MaterialToolWrap);
    types.Add("MaterialHolder", MaterialHolderWrap);
    types.Add("MatExcept", MatExceptWrap);
    types.Add("FTPTool", FTPToolWrap);
}
