#pragma once
#include <memory>
#include <vector>

#include "engine/base/Object.h"
#include "engine/math/Vector3.h"
#include "engine/world/Component.h"
#include "engine/world/Routine.h"

namespace engine {
class RigidBody;
class SceneObject;
class Transform;
}  // namespace engine

// Every body pulls every other with a force that grows with both masses and falls with the square
// of the distance. A body is listed from its start while it is enabled: one that is disabled or
// destroyed leaves the list, so no step reads a body that is gone.
class Body : public engine::Component {
  public:
    static constexpr float AttractionConstant = 600.0f;
    static const std::vector<Body*>& Bodies() { return bodies_; }
    engine::RigidBody* rb = nullptr;

    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnFixedStep() override;
    // The pull of every other listed body, as added in one physics step.
    engine::Vector3 Attraction() const;

  private:
    void Join();
    void Leave();
    static std::vector<Body*> bodies_;
};

// Places a copy of its template at its position every 1 / spawnRate seconds and throws it in a
// random direction with a random push between a third of forceMultiplier and forceMultiplier.
// The template is an object of the scene, usually kept inactive; each copy is made active.
class Spawner : public engine::Component {
  public:
    engine::Handle<engine::SceneObject> obj;
    float spawnRate = 2.0f;
    float forceMultiplier = 1.0f;
    void OnStart() override;
    int Spawned() const { return spawned_; }

  private:
    engine::Routine SpawnLoop();
    int spawned_ = 0;
};

// One push of its object's rigid body at start.
class StartForce : public engine::Component {
  public:
    engine::Vector3 force;
    void OnStart() override;
};

// Sets the global time scale.
class World : public engine::Component {
  public:
    void ChangeTime(float scale);
};

// Spins its object about the vertical axis at 100 degrees a second.
class Rotate : public engine::Component {
  public:
    void OnStart() override;
    void OnUpdate() override;
    engine::Vector3 Angles() const { return angles_; }

  private:
    engine::Vector3 angles_;
};

// Aims its object at a target and carries it around the target on a horizontal circle.
class CameraRotate : public engine::Component {
  public:
    engine::Handle<engine::Transform> target;
    float speedMod = 0.1f;
    void OnUpdate() override;

  private:
    engine::Vector3 targetPoint_;
};
