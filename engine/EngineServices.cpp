#include "engine/EngineServices.h"

#include "engine/render/gl/GlBackend.h"

void InstallEngineServices() {
    engine::InstallGlBackend();
}
