/*
 * Gives a pooled copy its controller and stores the formation and force it is initialised with.
 */
#include "resources/pools/PooledActorCtrl.h"

#include "engine/world/SceneObject.h"
#include "resources/ResourcesPorts.h"
#include "shell/Port.h"

void PooledActorCtrl::Initialize(int32_t formationId, int32_t forceId) {
    GameBase::PoolCtrl::Initialize(false);
    FormationID = formationId;
    ForceID = forceId;
}

PooledActorCtrl* PooledActorCtrl::GetOrAdd(engine::SceneObject& copy) {
    if (auto* ctrl = copy.Get<PooledActorCtrl>()) return ctrl;
    // An installed port decides the controller's concrete type; the plain class is the fallback.
    if (shell::Port<ActorControllerPort>::Installed())
        return shell::Port<ActorControllerPort>::Get().AddTo(copy);
    return copy.Add<PooledActorCtrl>();
}
