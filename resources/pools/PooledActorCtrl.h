#pragma once
#include <cstdint>
#include <functional>

#include "resources/pools/PoolCtrl.h"

namespace engine {
class SceneObject;
}

// The part of an actor's controller that the pooled actor loads use: a pooled-object component
// initialised with a formation and a force. The actor presentation's controller derives from it and
// is the type the loads add (ActorControllerPort).
class PooledActorCtrl : public GameBase::PoolCtrl {
  public:
    using GameBase::PoolCtrl::Initialize;
    // The pooled-object base without the battle pause, and the two values kept.
    virtual void Initialize(int32_t formationId, int32_t forceId);

    int32_t FormationID = 0;
    int32_t ForceID = 0;

    // The copy's controller, added when it has none (the actor presentation's; this class without
    // it). None when it cannot be added.
    static PooledActorCtrl* GetOrAdd(engine::SceneObject& copy);
};
