/*
 * Makes the slow-motion command known to the component registry; its three fields are listed again
 * in RegisterCutsceneComponents, and both lists have to match.
 */
#include "battle/cutscene/CmtTimeScale.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "shell/ClassOffer.h"

namespace cmt_time_scale_fields {

void RegisterCmtTimeScaleComponents(engine::ComponentRegistry& registry) {
    using namespace engine::fields;
    registry.Register<CmtTimeScale>("CmtTimeScale")
        .Base("CmtBase")
        .Field(Member("TimeScaleRate", &CmtTimeScale::TimeScaleRate))
        .Field(Member("FirstTime", &CmtTimeScale::FirstTime))
        .Field(Member("ThirdTime", &CmtTimeScale::ThirdTime));
}

const shell::ClassOffer kCmtTimeScaleOffer{"battle", nullptr, RegisterCmtTimeScaleComponents};

}  // namespace cmt_time_scale_fields
