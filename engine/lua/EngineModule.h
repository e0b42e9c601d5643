#pragma once

namespace engine::lua {

class Registrar;

// The engine's module "ZarvoEngine": the platform classes scripts use, in registration order.
void EngineModuleWrap(Registrar& r);
// The binding layer's profiler, a static library of the global module.
void LuaProfilerWrap(Registrar& r);

// Registration routines of the platform classes, each beside its class (XWrap.cpp).
void ObjectWrap(Registrar& r);
void SceneObjectWrap(Registrar& r);
void ComponentWrap(Registrar& r);
void TransformWrap(Registrar& r);
void ClockWrap(Registrar& r);
void AsyncOpWrap(Registrar& r);
void ApplicationWrap(Registrar& r);
void PrefsWrap(Registrar& r);
void LogWrap(Registrar& r);

}  // namespace engine::lua
