/*
 * Adds the script registrations that classes offer under the name "device".
 */
#include "device/DeviceWraps.h"

#include "shell/ClassOffer.h"

void AddDeviceWraps(engine::lua::ScriptTypeTable& types) {
    shell::AddOfferedWraps("device", types);
}
