#pragma once

namespace engine {
class ComponentRegistry;
}

// The cut-scene timeline and its command kinds, with the settings their templates give.
void RegisterCutsceneComponents(engine::ComponentRegistry& registry);
