/*
 * Registers ResetWidth with the component registry under that name, tying four of its members to
 * string names, and publishes the registering function as a "ui" class offer held in a
 * namespace-scope constant.
 */
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "shell/ClassOffer.h"
#include "ui/helpers/ResetWidth.h"

namespace reset_width_fields {

void RegisterResetWidthComponents(engine::ComponentRegistry& registry) {
    using engine::fields::Member;
    registry.Register<ResetWidth>("ResetWidth")
        .Field(Member("m_Offset", &ResetWidth::m_Offset))
        .Field(Member("m_High", &ResetWidth::m_High))
        .Field(Member("m_SetHeight", &ResetWidth::m_SetHeight))
        .Field(Member("m_IsMutil", &ResetWidth::m_IsMutil));
}

const shell::ClassOffer kResetWidthOffer{"ui", nullptr, RegisterResetWidthComponents};

}  // namespace reset_width_fields
