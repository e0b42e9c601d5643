/*
 * Offers the bar follower to scripts and registers it as a scene component with its extra scale.
 */
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/world/ComponentRegistry.h"
#include "shell/ClassOffer.h"
#include "ui/UiScriptWraps.h"
#include "ui/hud/HpBarFollow3DNorrel.h"

using namespace engine::lua;

namespace hp_bar_follow_3d_norrel_wrap {

void HpBarFollow3DGameObjectWrap(Registrar& r) {
    using namespace ui_wraps;
    using H = HpBarFollow3DNorrel;
    // Scripts know the class by this name, while the component registry uses HpBarFollow3DNorrel;
    // the offer below must repeat the script name.
    r.BeginClass<H, engine::Component>("HpBarFollow3DGameObject");
    r.Function("SetTransformOffset", Function<&H::SetTransformOffset>);
    Var<&H::ExtraScale>(r, "ExtraScale");
    r.EndClass();
}

void RegisterHpBarFollow3DNorrelComponents(engine::ComponentRegistry& registry) {
    // The offset is no component field; it is set through SetTransformOffset.
    registry.Register<HpBarFollow3DNorrel>("HpBarFollow3DNorrel")
        .Field("ExtraScale", &HpBarFollow3DNorrel::ExtraScale);
}

const shell::ClassOffer kHpBarFollow3DNorrelOffer{
    "ui", "HpBarFollow3DGameObject", HpBarFollow3DGameObjectWrap, RegisterHpBarFollow3DNorrelComponents};

}  // namespace hp_bar_follow_3d_norrel_wrap
