/*
 * Registers the three actor commands as components, naming the fields that can be set from data
 * and tying each name to its member.
 */
#include "battle/cutscene/CmtActorCommands.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "shell/ClassOffer.h"

namespace cmt_actor_commands_fields {

void RegisterCmtActorCommandsComponents(engine::ComponentRegistry& registry) {
    using namespace engine::fields;
    // Each command names CmtBase as its base, so only its own fields are listed.
    registry.Register<CmtAnimation>("CmtAnimation")
        .Base("CmtBase")
        .Field(Member("m_Anim", &CmtAnimation::m_Anim))
        .Field(Member("FadeToNone", &CmtAnimation::FadeToNone))
        .Field(Member("PlayForTarget", &CmtAnimation::PlayForTarget));
    registry.Register<CmtPauseAnimation>("CmtPauseAnimation")
        .Base("CmtBase")
        .Field(Member("m_Anim", &CmtPauseAnimation::m_Anim));
    registry.Register<CmtEmotion>("CmtEmotion")
        .Base("CmtBase")
        .Field(Member("Type", &CmtEmotion::Type))
        .Field(Member("Index", &CmtEmotion::Index));
}

// The null sits where the battle engine's delegate offer passes its script type function; these
// commands offer components only.
const shell::ClassOffer kCmtActorCommandsOffer{"battle", nullptr, RegisterCmtActorCommandsComponents};

}  // namespace cmt_actor_commands_fields
