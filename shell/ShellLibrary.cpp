/*
 * Publishes the shell's name and registration functions as constant-initialised data.
 */
#include "shell/ClientLibrary.h"
#include "shell/ShellComponents.h"
#include "shell/ShellWraps.h"

extern constinit const ClientLibrary kShellLibrary{"shell", nullptr, RegisterShellComponents, AddShellWraps};
