/*
 * Registers CmtBase by name with its Start and End times; the offer object at the end carries the
 * registration function, which runs when called with a registry.
 */
#include "battle/cutscene/CmtBase.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "shell/ClassOffer.h"

namespace cmt_base_fields {

void RegisterCmtBaseComponents(engine::ComponentRegistry& registry) {
    using namespace engine::fields;
    registry.Register<CmtBase>("CmtBase")
        .Field(Member("Start", &CmtBase::Start))
        .Field(Member("End", &CmtBase::End));
}

const shell::ClassOffer kCmtBaseOffer{"battle", nullptr, RegisterCmtBaseComponents};

}  // namespace cmt_base_fields
