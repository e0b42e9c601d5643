/*
 * Makes the motion commands known to the component registry, tying the name of each field to the
 * member that holds it. RegisterCutsceneComponents lists the same types and fields, so a field
 * added to one list belongs in the other too.
 */
#include "battle/cutscene/CmtMotionCommands.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "shell/ClassOffer.h"

namespace cmt_motion_commands_fields {

void RegisterCmtMotionCommandsComponents(engine::ComponentRegistry& registry) {
    using namespace engine::fields;
    registry.Register<CmtTurnTo>("CmtTurnTo")
        .Base("CmtBase")
        .Field(Member("FirstTime", &CmtTurnTo::FirstTime))
        .Field(Member("ThirdTime", &CmtTurnTo::ThirdTime));
    registry.Register<CmtMove>("CmtMove")
        .Base("CmtBase")
        .Field(Member("PosType", &CmtMove::PosType))
        .Field(Member("TargetRootType", &CmtMove::TargetRootType))
        .Field(Member("IsMoveTarget", &CmtMove::IsMoveTarget))
        .Field(Member("OffsetPos", &CmtMove::OffsetPos))
        .Field(Member("Acceleration", &CmtMove::Acceleration));
    // Adds no fields of its own and names CmtMove as its base instead of repeating that list.
    registry.Register<CmtMoveCurrent>("CmtMoveCurrent").Base("CmtMove");
    // Both members are declared in CmtMoveBase, which has no entry of its own, so CmtReturn lists
    // them just as CmtMove does.
    registry.Register<CmtReturn>("CmtReturn")
        .Base("CmtBase")
        .Field(Member("Acceleration", &CmtReturn::Acceleration))
        .Field(Member("IsMoveTarget", &CmtReturn::IsMoveTarget));
    registry.Register<CmtRotate>("CmtRotate")
        .Base("CmtBase")
        .Field(Member("RotateSpeed", &CmtRotate::RotateSpeed))
        .Field(Member("Acceleration", &CmtRotate::Acceleration));
    registry.Register<CmtScale>("CmtScale")
        .Base("CmtBase")
        .Field(Member("DstScale", &CmtScale::DstScale))
        .Field(Member("ScaleTime", &CmtScale::ScaleTime))
        .Field(Member("IsSacleTarget", &CmtScale::IsSacleTarget));
}

const shell::ClassOffer kCmtMotionCommandsOffer{"battle", nullptr, RegisterCmtMotionCommandsComponents};

}  // namespace cmt_motion_commands_fields
