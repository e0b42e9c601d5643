#include "engine/fx/FxComponents.h"

#include "engine/fx/ParticleSystem.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/world/ComponentFields.h"

namespace engine {

void RegisterFxComponents(ComponentRegistry& registry) {
    using fields::Member;
    registry.Register<ParticleSystem>("ParticleSystem")
        .Field(Member("duration", &ParticleSystem::duration))
        .Field(Member("loop", &ParticleSystem::loop))
        .Field(Member("startLifetime", &ParticleSystem::startLifetime))
        .Field(Member("simulationSpeed", &ParticleSystem::simulationSpeed))
        .Field(Member("playOnAwake", &ParticleSystem::playOnAwake));
    registry.Register<ParticleSystemRenderer>("ParticleSystemRenderer").Base("Renderer");
    registry.Register<TrailRenderer>("TrailRenderer")
        .Base("Renderer")
        .Field(Member("time", &TrailRenderer::time))
        .Field(Member("emitting", &TrailRenderer::emitting));
}

}  // namespace engine
