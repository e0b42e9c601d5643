#include "resources/pools/PooledActorCtrl.h"

#include "engine/world/SceneObject.h"

namespace {
std::function<PooledActorCtrl*(engine::SceneObject&)>& Factory() {
    static std::function<PooledActorCtrl*(engine::SceneObject&)> factory;
    return factory;
}
}  // namespace

void PooledActorCtrl::Initialize(int32_t formationId, int32_t forceId) {
    GameBase::PoolCtrl::Initialize(false);
    FormationID = formationId;
    ForceID = forceId;
}

PooledActorCtrl* PooledActorCtrl::GetOrAdd(engine::SceneObject& copy) {
    if (auto* ctrl = copy.Get<PooledActorCtrl>()) return ctrl;
    if (Factory()) return Factory()(copy);
    return copy.Add<PooledActorCtrl>();
}

void PooledActorCtrl::SetFactory(std::function<PooledActorCtrl*(engine::SceneObject&)> factory) {
    Factory() = std::move(factory);
}
