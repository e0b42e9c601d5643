/*
 * Registers the marker component by name, so layouts that carry it can be loaded.
 */
#include "engine/world/ComponentRegistry.h"
#include "shell/ClassOffer.h"
#include "ui/widgets/display/BackPackItemSaleSelect.h"

namespace back_pack_item_sale_select_fields {

void RegisterBackPackItemSaleSelectComponents(engine::ComponentRegistry& registry) {
    registry.Register<BackPackItemSaleSelect>("BackPackItemSaleSelect");
}

// The null stands where a script class name would go, as no script binding is supplied.
const shell::ClassOffer kBackPackItemSaleSelectOffer{"ui", nullptr, RegisterBackPackItemSaleSelectComponents};

}  // namespace back_pack_item_sale_select_fields
