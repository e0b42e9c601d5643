#include "login/LoginComponents.h"

#include "engine/world/ComponentRegistry.h"
#include "login/LoginManager.h"
#include "login/panels/FloatDelayCtrl.h"

void RegisterLoginComponents(engine::ComponentRegistry& registry) {
    registry.Register<LoginManager>("LoginManager").Base("Manager");
    registry.Register<FloatDelayCtrl>("FloatDelayCtrl");
}
