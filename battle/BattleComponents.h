#pragma once

namespace engine {
class ComponentRegistry;
}

// The battle, actor and cut-scene library's component types: the audio manager, the click sound,
// the actor controller and its voice player, the dialogue manager and its actions.
void RegisterBattleComponents(engine::ComponentRegistry& registry);
