/*
 * Registers WaterGrid with its size, cell and colour as fields and offers that to the shell under
 * "demo". Size is stored as given and is limited only when the grid is built.
 */
#include "demo/scenes/WaterGrid.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "shell/ClassOffer.h"

namespace water_grid_fields {

void RegisterWaterGridComponents(engine::ComponentRegistry& registry) {
    using engine::fields::Member;
    registry.Register<WaterGrid>("WaterGrid")
        .Field(Member("size", &WaterGrid::size))
        .Field(Member("cell", &WaterGrid::cell))
        .Field(Member("color", &WaterGrid::color));
}

const shell::ClassOffer kWaterGridOffer{"demo", nullptr, RegisterWaterGridComponents};

}  // namespace water_grid_fields
