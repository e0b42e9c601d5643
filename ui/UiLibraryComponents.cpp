/*
 * Registers two component types and the members that can be set on them by name. Each Field call
 * applies to the Register call it is chained to.
 */
#include "ui/UiLibraryComponents.h"

#include "engine/world/ComponentRegistry.h"
#include "ui/helpers/LongPressEventTrigger.h"
#include "ui/screen/AutoAdjustAllScreen.h"

void RegisterUiLibraryComponents(engine::ComponentRegistry& registry) {
    registry.Register<AutoAdjustAllScreen>("AutoAdjustAllScreen").Field("Align", &AutoAdjustAllScreen::Align);
    registry.Register<LongPressEventTrigger>("LongPressEventTrigger")
        .Field("TimeInterval", &LongPressEventTrigger::TimeInterval)
        .Field("TimeDelay", &LongPressEventTrigger::TimeDelay)
        .Field("IsRepeat", &LongPressEventTrigger::IsRepeat);
}
