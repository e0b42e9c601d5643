/*
 * Registers AdjustSplitCamera and its two design sizes as a component; the adjusted flag is left
 * out, as it is run-time state.
 */
#include "camera/adapt/AdjustSplitCamera.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "shell/ClassOffer.h"

namespace adjust_split_camera_fields {

void RegisterAdjustSplitCameraComponents(engine::ComponentRegistry& registry) {
    using engine::fields::Member;
    registry.Register<AdjustSplitCamera>("AdjustSplitCamera")
        .Field(Member("DefaultWidth", &AdjustSplitCamera::DefaultWidth))
        .Field(Member("DefaultHeight", &AdjustSplitCamera::DefaultHeight));
}

// The nullptr stands where a class with a script wrap gives its script name, so this offer brings
// component registration alone. Nothing refers to the constant by name: its construction is what
// counts.
const shell::ClassOffer kAdjustSplitCameraOffer{"camera", nullptr, RegisterAdjustSplitCameraComponents};

}  // namespace adjust_split_camera_fields
