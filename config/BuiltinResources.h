#pragma once
#include <memory>

#include "config/ConfigSource.h"

// The resources packed with the application (read-only), such as the client resource configuration
// "ClientConfig", read by name like configuration files. The engine's resource loading provides
// them in the client; until it does, and in tests and tools, a FolderConfigSource over the
// package's resource folder serves. None until the client or a test sets them.
IConfigSource* GetBuiltinResources();
void SetBuiltinResources(std::shared_ptr<IConfigSource> resources);
