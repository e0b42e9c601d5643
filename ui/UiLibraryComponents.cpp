#include "ui/UiLibraryComponents.h"

#include "engine/world/ComponentRegistry.h"
#include "ui/screen/AutoAdjustAllScreen.h"

void RegisterUiLibraryComponents(engine::ComponentRegistry& registry) {
    registry.Register<AutoAdjustAllScreen>("AutoAdjustAllScreen").Field("Align", &AutoAdjustAllScreen::Align);
}
