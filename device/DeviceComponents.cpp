/*
 * Registers the component types that classes offer under the name "device".
 */
#include "device/DeviceComponents.h"

#include "shell/ClassOffer.h"

void RegisterDeviceComponents(engine::ComponentRegistry& registry) {
    shell::RegisterOfferedComponents("device", registry);
}
