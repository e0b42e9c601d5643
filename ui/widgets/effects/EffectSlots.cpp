/*
 * Makes, plays and stops a single effect copy for both attachers, keeping no state of its own.
 * Missing copies and particle systems are passed over quietly, so callers can hand in whatever
 * their handles still hold.
 */
#include "ui/widgets/effects/EffectSlots.h"

#include "engine/fx/ParticleSystem.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"
#include "ui/widgets/WidgetCalls.h"

namespace effect_slots {

engine::SceneObject* MakeCopy(engine::Object* prefab, engine::Transform& parent, bool changeTransform,
                              const engine::Vector3& position, const engine::Vector3& scale) {
    engine::SceneObject* copy = widgets::CopyUnder(prefab, &parent);
    // Position and scale are local to the parent, and are read only when changeTransform is set.
    if (copy && changeTransform) {
        copy->GetTransform().SetLocalPosition(position);
        copy->GetTransform().SetLocalScale(scale);
    }
    return copy;
}

engine::ParticleSystem* FirstParticles(engine::SceneObject* copy) {
    return copy ? copy->FindInChildren<engine::ParticleSystem>(true) : nullptr;
}

void Play(bool objectMode, engine::SceneObject* copy, engine::ParticleSystem* particles) {
    if (objectMode) {
        if (!copy) return;
        // An active copy goes off first, so that the next line is a real change from off to on.
        if (copy->ActiveSelf()) copy->SetActive(false);
        copy->SetActive(true);
    } else if (particles) {
        particles->Play(true);
    }
}

void Stop(bool objectMode, engine::SceneObject* copy, engine::ParticleSystem* particles) {
    if (objectMode) {
        if (copy) copy->SetActive(false);
    } else if (particles) {
        particles->Stop(true, engine::ParticleStopBehavior::StopEmitting);
    }
}

}  // namespace effect_slots
