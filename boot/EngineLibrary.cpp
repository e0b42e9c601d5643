#include "boot/EngineModule.h"
#include "shell/ClientLibrary.h"

extern constinit const ClientLibrary kEngineLibrary{"engine", InstallEngineServices, RegisterEngineComponents,
                                                    AddEngineWraps};
