#pragma once

namespace engine {
class ComponentRegistry;
}

// The tween components and the drag object for templates and scenes, with their settings.
void RegisterTweenComponents(engine::ComponentRegistry& registry);
