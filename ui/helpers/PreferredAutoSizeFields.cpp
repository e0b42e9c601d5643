/*
 * Registers the public settings of PreferredAutoSize as component fields and offers that
 * registration to the shell.
 */
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "shell/ClassOffer.h"
#include "ui/helpers/PreferredAutoSize.h"

namespace preferred_auto_size_fields {

void RegisterPreferredAutoSizeComponents(engine::ComponentRegistry& registry) {
    using engine::fields::Member;
    // The gathered handles are left out, since Gather rebuilds them when the component is created.
    registry.Register<PreferredAutoSize>("PreferredAutoSize")
        .Field(Member("FindImage", &PreferredAutoSize::FindImage))
        .Field(Member("FindText", &PreferredAutoSize::FindText))
        .Field(Member("DefaultSize", &PreferredAutoSize::DefaultSize))
        .Field(Member("Offset", &PreferredAutoSize::Offset))
        .Field(Member("ApplyWidth", &PreferredAutoSize::ApplyWidth))
        .Field(Member("ApplyHeight", &PreferredAutoSize::ApplyHeight))
        .Field(Member("NeedUpdate", &PreferredAutoSize::NeedUpdate))
        .Field(Member("DelayUpdate", &PreferredAutoSize::DelayUpdate));
}

// Carries a component registration only; no Lua wrap function is passed.
const shell::ClassOffer kPreferredAutoSizeOffer{"ui", nullptr, RegisterPreferredAutoSizeComponents};

}  // namespace preferred_auto_size_fields
