#pragma once

namespace engine {
class ComponentRegistry;
}

// The component types of the test and demo scenes, by name.
void RegisterDemoComponents(engine::ComponentRegistry& registry);
