/*
 * Defines the constant that bundles this library's name with its three installers for services,
 * components and script wraps.
 */
#include "resources/ResourcesComponents.h"
#include "resources/ResourcesServices.h"
#include "resources/ResourcesWraps.h"
#include "shell/ClientLibrary.h"

extern constinit const ClientLibrary kResourcesLibrary{"resources", InstallResourcesServices,
                                                       RegisterResourcesComponents, AddResourcesWraps};
