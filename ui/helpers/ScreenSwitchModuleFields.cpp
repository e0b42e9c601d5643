/*
 * Describes ScreenSwitchModule to the component registry by name, exposing its size and rectangle
 * members but not the effect object, which the component makes for itself in OnCreate, and offers
 * this registration to the shell under "ui".
 */
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "shell/ClassOffer.h"
#include "ui/helpers/ScreenSwitchModule.h"

namespace screen_switch_module_fields {

void RegisterScreenSwitchModuleComponents(engine::ComponentRegistry& registry) {
    using engine::fields::Member;
    registry.Register<ScreenSwitchModule>("ScreenSwitchModule")
        .Field(Member("m_Width", &ScreenSwitchModule::m_Width))
        .Field(Member("m_Height", &ScreenSwitchModule::m_Height))
        .Field(Member("m_TestRect", &ScreenSwitchModule::m_TestRect));
}

const shell::ClassOffer kScreenSwitchModuleOffer{"ui", nullptr, RegisterScreenSwitchModuleComponents};

}  // namespace screen_switch_module_fields
