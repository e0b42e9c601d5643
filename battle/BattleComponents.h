#pragma once

namespace engine {
class ComponentRegistry;
}

// The battle, actor and cut-scene library's component types: the audio manager and the click
// sound component.
void RegisterBattleComponents(engine::ComponentRegistry& registry);
