/*
 * Defines the "login" library's entry: its name and the functions that set it up.
 */
#include "login/LoginComponents.h"
#include "login/LoginServices.h"
#include "login/LoginWraps.h"
#include "shell/ClientLibrary.h"

extern constinit const ClientLibrary kLoginLibrary{"login", InstallLoginServices, RegisterLoginComponents,
                                                   AddLoginWraps};
