/*
 * Describes the reference size and the driving side to the component registry, and offers that
 * registration to the shell.
 */
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "shell/ClassOffer.h"
#include "ui/widgets/display/RectFixedScale.h"

namespace rect_fixed_scale_fields {

void RegisterRectFixedScaleComponents(engine::ComponentRegistry& registry) {
    using engine::fields::Member;
    registry.Register<RectFixedScale>("RectFixedScale")
        .Field(Member("StandSize", &RectFixedScale::StandSize))
        .Field(Member("BaseOnWidth", &RectFixedScale::BaseOnWidth));
}

// Null in place of a script name: this offer carries a component registration only.
const shell::ClassOffer kRectFixedScaleOffer{"ui", nullptr, RegisterRectFixedScaleComponents};

}  // namespace rect_fixed_scale_fields
