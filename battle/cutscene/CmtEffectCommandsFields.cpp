/*
 * Registers the four effect commands with the names their fields go by in data. Each registration
 * names CmtBase as its base and not the C++ class CmtEffectBase between them, so the inherited
 * Prefab has to be listed again for every command.
 */
#include "battle/cutscene/CmtClipField.h"
#include "battle/cutscene/CmtEffectCommands.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "shell/ClassOffer.h"

namespace cmt_effect_commands_fields {

void RegisterCmtEffectCommandsComponents(engine::ComponentRegistry& registry) {
    using namespace cmt_clip_field;
    using namespace engine::fields;
    registry.Register<CmtEffectOnNode>("CmtEffectOnNode")
        .Base("CmtBase")
        .Field(Member("Prefab", &CmtEffectOnNode::Prefab))
        .Field(Member("EffectTarget", &CmtEffectOnNode::EffectTarget))
        .Field(Member("EffectNode", &CmtEffectOnNode::EffectNode))
        .Field(Member("IsFollow", &CmtEffectOnNode::IsFollow))
        .Field(Member("IsResetRot", &CmtEffectOnNode::IsResetRot))
        .Field(Member("DelayReleaseTime", &CmtEffectOnNode::DelayReleaseTime));
    registry.Register<CmtEffectOnPos>("CmtEffectOnPos")
        .Base("CmtBase")
        .Field(Member("Prefab", &CmtEffectOnPos::Prefab))
        .Field(Member("PosType", &CmtEffectOnPos::PosType))
        .Field(Member("DelayReleaseTime", &CmtEffectOnPos::DelayReleaseTime))
        .Field(Member("IsScale", &CmtEffectOnPos::IsScale));
    registry.Register<CmtUIEffect>("CmtUIEffect")
        .Base("CmtBase")
        .Field(Member("Prefab", &CmtUIEffect::Prefab));
    // The clip field receives AnimName, so an inline clip is parsed with "TrackAnim", the same
    // name SetTrackAnim uses to add, play and remove it.
    registry.Register<CmtTrack>("CmtTrack")
        .Base("CmtBase")
        .Field(Member("Mode", &CmtTrack::Mode))
        .Field(Member("Prefab", &CmtTrack::Prefab))
        .Field(Member("SelfNode", &CmtTrack::SelfNode))
        .Field(Member("TargetNode", &CmtTrack::TargetNode))
        .Field(Member("DelayReleaseTime", &CmtTrack::DelayReleaseTime))
        .Field(Member("Acceleration", &CmtTrack::Acceleration))
        .Field(ClipField(&CmtTrack::m_kAnimClip, CmtTrack::AnimName));
}

// Passes the function itself, not the result of a call: the registrations run when it is invoked
// with a registry.
const shell::ClassOffer kCmtEffectCommandsOffer{"battle", nullptr, RegisterCmtEffectCommandsComponents};

}  // namespace cmt_effect_commands_fields
