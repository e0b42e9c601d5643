#pragma once
// What the resource layer reaches in libraries above it (shell::Port slots, installed by the
// implementing library's Install...Services).
#include <functional>
#include <memory>

namespace engine {
class SceneObject;
}
class PooledActorCtrl;
class ResUpdatePanel;

// Where the update gets its panel when it starts: the login library creates it from the built-in
// resources. Calls back with the panel, or none when it could not be made.
class ResUpdatePanelSource {
  public:
    virtual ~ResUpdatePanelSource() = default;
    virtual void Create(std::function<void(std::shared_ptr<ResUpdatePanel>)> done) { done(nullptr); }
};

// The UI root, which reads its asset tables once the bundle system is ready.
class UiConfigPort {
  public:
    virtual ~UiConfigPort() = default;
    virtual void ReloadUIConfig() {}
};

// The actor presentation's controller, which pooled actor loads add to a copy that has none.
// Without it the copy gets the plain pooled-actor part.
class ActorControllerPort {
  public:
    virtual ~ActorControllerPort() = default;
    // None to let the pooled-actor part be added.
    virtual PooledActorCtrl* AddTo(engine::SceneObject& /*copy*/) { return nullptr; }
    // The actor's death: its death sequence with the usual effect, or with the gold box instead
    // (shown at the actor for 2 seconds); the actor returns to its pool by itself afterwards.
    // False when the actor presentation is not there to play it.
    virtual bool Die(PooledActorCtrl& /*actor*/, bool /*goldBox*/) { return false; }
};
