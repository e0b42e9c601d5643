/*
 * The default re-check passes and ends without suspending; co_return makes the body a coroutine.
 */
#include "login/LoginPorts.h"

engine::Routine LoginLauncherPort::ResourceRecheck(bool& passed) {
    passed = true;
    co_return;
}
