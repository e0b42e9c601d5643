/*
 * Registers MyComponentCtrl with the component registry by its name; a namespace-scope ClassOffer
 * carries the registering function and leaves its second field null.
 */
#include "engine/world/ComponentRegistry.h"
#include "shell/ClassOffer.h"
#include "shell/framework/MyComponentCtrl.h"

namespace my_component_ctrl_fields {

void RegisterMyComponentCtrlComponents(engine::ComponentRegistry& registry) {
    registry.Register<MyComponentCtrl>("MyComponentCtrl");
}

const shell::ClassOffer kMyComponentCtrlOffer{"shell", nullptr, RegisterMyComponentCtrlComponents};

}  // namespace my_component_ctrl_fields
