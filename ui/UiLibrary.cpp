/*
 * Bundles the library's name with its three registration functions in one constant.
 */
#include "shell/ClientLibrary.h"
#include "ui/UiComponents.h"
#include "ui/UiServices.h"
#include "ui/UiWraps.h"

// A const object needs extern for external linkage; constinit has it ready before any dynamic
// initializer runs.
extern constinit const ClientLibrary kUiLibrary{"ui", InstallUiServices, RegisterUiLibraryComponents,
                                                AddUiWraps};
