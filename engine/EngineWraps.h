#pragma once
namespace engine::lua {
class ScriptTypeTable;
}

// The engine's classes that scripts see, offered under the module "ZarvoEngine" (the binding
// layer's profiler in the global module); the module tree orders them.
void AddEngineWraps(engine::lua::ScriptTypeTable& types);
