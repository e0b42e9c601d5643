/*
 * Registers the command that hides actors and sides, with HideType as the one field it adds to its
 * base, and offers the registration function under "battle".
 */
#include "battle/cutscene/CmtHideCritters.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "shell/ClassOffer.h"

namespace cmt_hide_critters_fields {

void RegisterCmtHideCrittersComponents(engine::ComponentRegistry& registry) {
    using namespace engine::fields;
    registry.Register<CmtHideCritters>("CmtHideCritters")
        .Base("CmtBase")
        .Field(Member("HideType", &CmtHideCritters::HideType));
}

const shell::ClassOffer kCmtHideCrittersOffer{"battle", nullptr, RegisterCmtHideCrittersComponents};

}  // namespace cmt_hide_critters_fields
