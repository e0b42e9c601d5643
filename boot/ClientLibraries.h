#pragma once
#include <span>

#include "shell/ClientLibrary.h"

namespace boot {

// The faces of the client's libraries, lowest first as the build lists them: the engine's part,
// the program libraries, and boot's own (the binder, the base library's module). Installing the
// services, registering the component types and gathering the script registrations walk it.
std::span<const ClientLibrary* const> ClientLibraries();

}  // namespace boot
