/*
 * Registers Clock and EnvLightingUpdater as components and offers that registration to the shell;
 * the updater's two public settings are named as fields, while Clock's rect, font size and colour
 * are not.
 */
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "shell/ClassOffer.h"
#include "shell/display/DisplayHelpers.h"

namespace display_helpers_fields {

void RegisterDisplayHelpersComponents(engine::ComponentRegistry& registry) {
    registry.Register<Clock>("Clock");
    registry.Register<EnvLightingUpdater>("EnvLightingUpdater")
        .Field(engine::fields::Member("AmbientColor", &EnvLightingUpdater::AmbientColor))
        .Field("ResetWhenDisable", &EnvLightingUpdater::ResetWhenDisable);
}

const shell::ClassOffer kDisplayHelpersOffer{"shell", nullptr, RegisterDisplayHelpersComponents};

}  // namespace display_helpers_fields
