#pragma once
namespace engine {
class ComponentRegistry;
}
namespace engine::lua {
class ScriptTypeTable;
}

// The engine's component types (every object has its one transform from creation: by name it is
// found, never added) and the asset kinds bundles and templates carry (curves, clips, controllers).
void RegisterEngineComponents(engine::ComponentRegistry& registry);

// The engine's services the composition installs: the GL backend the passes draw through (its
// context made only when pixels are first needed).
void InstallEngineServices();

// The engine's classes that scripts see, offered under the module "ZarvoEngine" (the binding
// layer's profiler in the global module); the module tree orders them.
void AddEngineWraps(engine::lua::ScriptTypeTable& types);
