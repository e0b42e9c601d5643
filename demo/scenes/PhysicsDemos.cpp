/*
 * Drives small physics and motion demos through component callbacks. Bodies share the static list
 * bodies_; in a physics step each one sums the pull of the others and applies it to its own rigid
 * body only, so the opposite pull comes from the other body's step. Spawning runs as a routine
 * that restarts itself, and the two rotating components work from frame time.
 */
#include "demo/scenes/PhysicsDemos.h"

#include <algorithm>

#include "engine/assets/Instantiate.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/physics/RigidBody.h"
#include "engine/world/Clock.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"

using engine::Vector3;

std::vector<Body*> Body::bodies_;

void Body::Join() {
    // The search keeps a body from being listed twice, which would double its pull.
    if (std::find(bodies_.begin(), bodies_.end(), this) == bodies_.end()) bodies_.push_back(this);
}

void Body::Leave() {
    bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), this), bodies_.end());
}

void Body::OnStart() {
    Join();
    rb = Owner().Get<engine::RigidBody>();
}

void Body::OnEnable() {
    // Enabling before the start does nothing here, as OnStart joins; this brings back a body that
    // was disabled later.
    if (Started()) Join();
}

void Body::OnDisable() {
    Leave();
}
void Body::OnDestroy() {
    Leave();
}

Vector3 Body::Attraction() const {
    Vector3 total;
    if (!rb) return total;
    const Vector3 here = GetTransform().Position();
    for (Body* b : bodies_) {
        if (b == this || !b->rb) continue;
        const float m1 = rb->Mass(), m2 = b->rb->Mass();
        const Vector3 there = b->GetTransform().Position();
        const float d = Vector3::Distance(here, there);
        // Two bodies at one place pull nowhere.
        if (d <= 0.0f) continue;
        const Vector3 u = (there - here).normalized();
        // Masses 2 and 3 at distance 10 give 6 / 100 x 600 = 36 before the fixed-step factor.
        Vector3 F = u * ((m1 * m2 / (d * d)) * AttractionConstant);
        F = F * engine::Clock::FixedStep();
        total += F;
    }
    return total;
}

void Body::OnFixedStep() {
    if (rb) rb->AddForce(Attraction());
}

void Spawner::OnStart() {
    StartRoutine(SpawnLoop());
}

engine::Routine Spawner::SpawnLoop() {
    if (engine::SceneObject* original = obj.Get()) {
        engine::SceneObject* copy =
            engine::Instantiate(*original, GetTransform().Position(), GetTransform().Rotation());
        ++spawned_;
        if (copy) copy->SetActive(true);
        if (copy && !copy->IsDestroyed()) {
            if (auto* body = copy->Get<engine::RigidBody>()) {
                const Vector3 direction = engine::Random::onUnitSphere();
                const float magnitude = engine::Random::Range(forceMultiplier / 3.0f, forceMultiplier);
                body->AddForce(direction * magnitude, engine::ForceMode::Impulse);
            }
        }
    }
    // A rate of zero or below would spawn every frame for ever: the loop stops instead.
    if (!(spawnRate > 0.0f)) co_return;
    engine::WaitSeconds wait(1.0f / spawnRate);
    co_await wait;
    // Each round starts the next one, so spawnRate is read afresh every time: 2 means a wait of
    // 0.5 seconds.
    StartRoutine(SpawnLoop());
}

void StartForce::OnStart() {
    if (auto* body = Owner().Get<engine::RigidBody>()) body->AddForce(force, engine::ForceMode::Impulse);
}

void World::ChangeTime(float scale) {
    engine::Clock::SetTimeScale(scale);
}

void Rotate::OnStart() {
    angles_ = GetTransform().EulerAngles();
}

void Rotate::OnUpdate() {
    // The angles are accumulated here and not read back, so turns made by other code are
    // overwritten.
    angles_.y = angles_.y + engine::Clock::Delta() * 100.0f;
    GetTransform().SetEulerAngles(angles_);
}

void CameraRotate::OnUpdate() {
    if (!target) return;
    targetPoint_ = target->Position();
    engine::Transform& self = GetTransform();
    const Vector3 look = targetPoint_ - self.Position();
    // A zero look vector has no direction, so the old rotation is kept.
    if (look.sqrMagnitude() > 0.0f) self.SetRotation(engine::Quaternion::LookRotation(look, Vector3::up));
    const engine::Quaternion turn =
        engine::Quaternion::AngleAxis(engine::Clock::Delta() * 20.0f * speedMod, Vector3::up);
    // Turning the offset and the rotation by the same amount keeps both the distance and the aim;
    // the default speedMod of 0.1 gives 2 degrees a second.
    self.SetPosition(targetPoint_ + turn * (self.Position() - targetPoint_));
    self.SetRotation(turn * self.Rotation());
}
