#pragma once
#include <functional>

#include "engine/world/Routine.h"

// What the login flow needs of libraries that sit beside or above it; the composition layer
// installs the real services, tests install fakes. Each default is the plain behaviour without
// that service.

// The launcher's resource re-check before a login (the configuration loader). The default passes
// at once.
class LoginLauncherPort {
  public:
    virtual ~LoginLauncherPort() = default;
    // The routine sets passed when the re-check found the resources current.
    virtual engine::Routine ResourceRecheck(bool& passed);
    // The resource update module's release before a return to the update check.
    virtual void ReleaseModule() {}
};

// The player session and the role controller.
class LoginPlayerPort {
  public:
    virtual ~LoginPlayerPort() = default;
    // Clears the synchronised value stores of the player data before a login.
    virtual void ClearSynchronisedValues() {}
    // The player scripts' "OnLogout" and then "OnRelease" with the script player.
    virtual void OnLogoutAndRelease() {}
    // RoleController.ListRole: asks the server for the role list.
    virtual void ListRole() {}
};
