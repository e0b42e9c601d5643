#include "engine/EngineComponents.h"

#include "engine/anim/AnimSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/bridge/LuaLooper.h"
#include "engine/fx/FxComponents.h"
#include "engine/nav/NavComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UiLayerComponents.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/world/Transform.h"

void RegisterEngineComponents(engine::ComponentRegistry& registry) {
    registry.Register<engine::Transform>("Transform").NotAddable();
    registry.Register<engine::lua::LuaLooper>("LuaLooper");
    engine::RegisterRenderComponents(registry);
    engine::RegisterUiComponents(registry);
    engine::RegisterPhysicsComponents(registry);
    engine::RegisterNavComponents(registry);
    engine::RegisterFxComponents(registry);
    engine::RegisterAudioComponents(registry);
    engine::RegisterAnimationComponents(registry);
    engine::RegisterAnimationAssetKinds();
}
