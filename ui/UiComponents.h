#pragma once
namespace engine {
class ComponentRegistry;
}

// The UI library's component types by name, for templates and scripts, with their settings (with
// those its classes offer beside themselves, shell/ClassOffer.h).
void RegisterUiLibraryComponents(engine::ComponentRegistry& registry);
