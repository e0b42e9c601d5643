/*
 * Describes the engine to the library table, with all three hooks filled in.
 */
#include "engine/EngineComponents.h"
#include "engine/EngineServices.h"
#include "engine/EngineWraps.h"
#include "shell/ClientLibrary.h"

extern constinit const ClientLibrary kEngineLibrary{"engine", InstallEngineServices, RegisterEngineComponents,
                                                    AddEngineWraps};
