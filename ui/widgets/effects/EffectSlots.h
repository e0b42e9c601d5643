#pragma once
#include "engine/base/Object.h"
#include "engine/math/Vector3.h"

namespace engine {
class ParticleSystem;
class SceneObject;
class Transform;
}  // namespace engine

// What both effect attachers do with one copy of an effect.
namespace effect_slots {

// The copy of the template under the parent, named like the template and, when asked, placed
// and scaled; none when the template cannot be copied.
engine::SceneObject* MakeCopy(engine::Object* prefab, engine::Transform& parent, bool changeTransform,
                              const engine::Vector3& position, const engine::Vector3& scale);
// The first particle system on the copy or below it (depth first, inactive ones included).
engine::ParticleSystem* FirstParticles(engine::SceneObject* copy);
// Plays one copy: off and on again (whole-copy mode), or its particles with their children.
void Play(bool objectMode, engine::SceneObject* copy, engine::ParticleSystem* particles);
// Stops one copy: off (whole-copy mode), or stops emitting with the children.
void Stop(bool objectMode, engine::SceneObject* copy, engine::ParticleSystem* particles);

}  // namespace effect_slots
