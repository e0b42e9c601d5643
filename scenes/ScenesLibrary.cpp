/*
 * Describes the scenes library as one constant: its name and its service, component and wrap
 * functions.
 */
#include "scenes/ScenesComponents.h"
#include "scenes/ScenesServices.h"
#include "scenes/ScenesWraps.h"
#include "shell/ClientLibrary.h"

// constinit guarantees constant initialization, so other static initializers can already read it;
// extern gives the const external linkage.
extern constinit const ClientLibrary kScenesLibrary{"scenes", InstallScenesServices, RegisterScenesComponents,
                                                    AddScenesWraps};
