/*
 * Registers the grid sizing component with its column and row counts as stored fields. Both
 * default to 0, so an object whose data leaves either one out keeps the cell size its grid already
 * has.
 */
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "shell/ClassOffer.h"
#include "ui/scroll/AutoLayoutGridView.h"

namespace auto_layout_grid_view_fields {

void RegisterAutoLayoutGridViewComponents(engine::ComponentRegistry& registry) {
    using engine::fields::Member;
    registry.Register<AutoLayoutGridView>("AutoLayoutGridView")
        .Field(Member("col", &AutoLayoutGridView::col))
        .Field(Member("row", &AutoLayoutGridView::row));
}

const shell::ClassOffer kAutoLayoutGridViewOffer{"ui", nullptr, RegisterAutoLayoutGridViewComponents};

}  // namespace auto_layout_grid_view_fields
