/*
 * Registers TextAlphaAdapter as a component without fields and offers it under "ui" with no script
 * binding, hence the null name.
 */
#include "engine/world/ComponentRegistry.h"
#include "shell/ClassOffer.h"
#include "ui/text/TextAlphaAdapter.h"

namespace text_alpha_adapter_fields {

void RegisterTextAlphaAdapterComponents(engine::ComponentRegistry& registry) {
    registry.Register<TextAlphaAdapter>("TextAlphaAdapter");
}

const shell::ClassOffer kTextAlphaAdapterOffer{"ui", nullptr, RegisterTextAlphaAdapterComponents};

}  // namespace text_alpha_adapter_fields
