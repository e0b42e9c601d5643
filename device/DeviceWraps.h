#pragma once
namespace engine::lua {
class Registrar;
class ScriptTypeTable;
}  // namespace engine::lua

// The script registrations of the device tools.
void AddDeviceWraps(engine::lua::ScriptTypeTable& types);

void PlayerPrefsXWrap(engine::lua::Registrar& r);
void DailyFlagWrap(engine::lua::Registrar& r);
void DeviceToolWrap(engine::lua::Registrar& r);
void DeviceLevelWrap(engine::lua::Registrar& r);
void DynamicResolutionWrap(engine::lua::Registrar& r);
void DMProfilerWrap(engine::lua::Registrar& r);
void MaterialToolWrap(engine::lua::Registrar& r);
void MaterialHolderWrap(engine::lua::Registrar& r);
void MatExceptWrap(engine::lua::Registrar& r);
void FTPToolWrap(engine::lua::Registrar& r);
