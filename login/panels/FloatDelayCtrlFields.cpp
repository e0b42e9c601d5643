/*
 * Publishes the delay component to the component registry under its class name, with the effect
 * reference and the effect position as the members a panel template can fill in.
 */
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/world/SceneObject.h"
#include "login/panels/FloatDelayCtrl.h"
#include "shell/ClassOffer.h"

namespace float_delay_ctrl_fields {

void RegisterFloatDelayCtrlComponents(engine::ComponentRegistry& registry) {
    registry.Register<FloatDelayCtrl>("FloatDelayCtrl")
        .Ref("effectTemplate", &FloatDelayCtrl::effectTemplate)
        .Field(engine::fields::Member("effectPos", &FloatDelayCtrl::effectPos));
}

const shell::ClassOffer kFloatDelayCtrlOffer{"login", nullptr, RegisterFloatDelayCtrlComponents};

}  // namespace float_delay_ctrl_fields
