/*
 * Describes the effects' components to the component registry: each is registered under a string
 * name, with its settings listed as name and member pointer pairs. The members listed are public
 * configuration; running state such as the play flags, live particles and trail points stays out.
 */
#include "engine/fx/FxComponents.h"

#include "engine/fx/ParticleSystem.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/world/ComponentFields.h"

namespace engine {

void RegisterFxComponents(ComponentRegistry& registry) {
    using fields::Member;
    // The strings are separate from the C++ member names, and templates refer to the strings.
    // Renaming a member therefore leaves its string as it is, or existing templates no longer
    // match.
    registry.Register<ParticleSystem>("ParticleSystem")
        .Field(Member("duration", &ParticleSystem::duration))
        .Field(Member("loop", &ParticleSystem::loop))
        .Field(Member("startLifetime", &ParticleSystem::startLifetime))
        .Field(Member("simulationSpeed", &ParticleSystem::simulationSpeed))
        .Field(Member("playOnAwake", &ParticleSystem::playOnAwake))
        .Field(Member("startSpeed", &ParticleSystem::startSpeed))
        .Field(Member("startSize", &ParticleSystem::startSize))
        .Field(Member("startColor", &ParticleSystem::startColor))
        .Field(Member("rateOverTime", &ParticleSystem::rateOverTime))
        .Field(Member("burstCount", &ParticleSystem::burstCount))
        .Field(Member("maxParticles", &ParticleSystem::maxParticles))
        .Field(Member("coneAngle", &ParticleSystem::coneAngle))
        .Field(Member("gravityModifier", &ParticleSystem::gravityModifier));
    // It adds no settings of its own; the base is given by name.
    registry.Register<ParticleSystemRenderer>("ParticleSystemRenderer").Base("Renderer");
    registry.Register<TrailRenderer>("TrailRenderer")
        .Base("Renderer")
        .Field(Member("time", &TrailRenderer::time))
        .Field(Member("emitting", &TrailRenderer::emitting))
        .Field(Member("startWidth", &TrailRenderer::startWidth))
        .Field(Member("endWidth", &TrailRenderer::endWidth));
}

}  // namespace engine
