/*
 * Passes the script type table to the shell with the key "camera", the same key the class offers
 * in this library carry.
 */
#include "camera/CameraWraps.h"

#include "shell/ClassOffer.h"

void AddCameraWraps(engine::lua::ScriptTypeTable& types) {
    shell::AddOfferedWraps("camera", types);
}
