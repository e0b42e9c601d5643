/*
 * Makes DebugLog a component type the registry knows and exposes its on-screen switch as a field
 * under the member's own name.
 */
#include "engine/world/ComponentRegistry.h"
#include "shell/ClassOffer.h"
#include "shell/DebugLog.h"

namespace debug_log_fields {

void RegisterDebugLogComponents(engine::ComponentRegistry& registry) {
    registry.Register<DebugLog>("DebugLog").Field("isShowMessageOnScreen", &DebugLog::isShowMessageOnScreen);
}

const shell::ClassOffer kDebugLogOffer{"shell", nullptr, RegisterDebugLogComponents};

}  // namespace debug_log_fields
