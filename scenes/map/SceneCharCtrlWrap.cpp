#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "scenes/ScenesWraps.h"
#include "scenes/map/SceneCharCtrl.h"
#include "scenes/town/BubbleInfo.h"

using namespace engine::lua;

void SceneCharCtrlWrap(Registrar& r) {
    using C = SceneCharCtrl;
    r.BeginClass<C, SceneDollBase>("SceneCharCtrl");
    r.Function("GetBubbleInfo", Function<&C::GetBubbleInfo>);
    r.Function("RemoveBubbleInfo", Function<&C::RemoveBubbleInfo>);
    r.Function("ShowPlayerQuickChat", Function<&C::ShowPlayerQuickChat>);
    r.Function("Clear", Function<&C::Clear>);
    r.Variable("BubbleUIOffset", Getter<&C::BubbleUIOffset>, Setter<&C::BubbleUIOffset>);
    r.EndClass();
}
