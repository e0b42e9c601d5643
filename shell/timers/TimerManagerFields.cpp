/*
 * Registers TimerManager as a component with Manager as its base, through a shell offer that
 * carries no class name.
 */
#include "engine/world/ComponentRegistry.h"
#include "shell/ClassOffer.h"
#include "shell/timers/TimerManager.h"

namespace timer_manager_fields {

void RegisterTimerManagerComponents(engine::ComponentRegistry& registry) {
    registry.Register<ClientFramework::TimerManager>("TimerManager").Base("Manager");
}

const shell::ClassOffer kTimerManagerOffer{"shell", nullptr, RegisterTimerManagerComponents};

}  // namespace timer_manager_fields
