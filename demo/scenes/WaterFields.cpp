/*
 * Registers Water with its five public settings as fields and offers that registration to the
 * shell under "demo". The wave centre and the mesh copy are private and are not registered, so
 * they cannot be set as fields.
 */
#include "demo/scenes/Water.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "shell/ClassOffer.h"

namespace water_fields {

void RegisterWaterComponents(engine::ComponentRegistry& registry) {
    using engine::fields::Member;
    registry.Register<Water>("Water")
        .Field(Member("waveFrequency", &Water::waveFrequency))
        .Field(Member("waveHeight", &Water::waveHeight))
        .Field(Member("waveLength", &Water::waveLength))
        .Field(Member("edgeBlend", &Water::edgeBlend))
        .Field(Member("forceFlatShading", &Water::forceFlatShading));
}

const shell::ClassOffer kWaterOffer{"demo", nullptr, RegisterWaterComponents};

}  // namespace water_fields
