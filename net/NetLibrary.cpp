/*
 * Describes the network library by name, service installer and component registration.
 */
#include "net/NetComponents.h"
#include "net/NetServices.h"
#include "shell/ClientLibrary.h"

extern constinit const ClientLibrary kNetLibrary{"net", InstallNetServices, RegisterNetComponents, nullptr};
