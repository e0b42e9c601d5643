/*
 * Describes the configuration library by its name, service installer and script wraps.
 */
#include "config/ConfigServices.h"
#include "config/ConfigWraps.h"
#include "shell/ClientLibrary.h"

extern constinit const ClientLibrary kConfigLibrary{"config", InstallConfigServices, nullptr, AddConfigWraps};
