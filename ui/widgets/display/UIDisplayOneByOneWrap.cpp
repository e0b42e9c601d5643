/*
 * Opens the one-at-a-time display to two sides: Lua gets its methods and variables, and the
 * component registry gets the fields that content can set. The offer at the end joins both
 * functions under one class name.
 */
#include "engine/assets/AssetFields.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "shell/ClassOffer.h"
#include "shell/ScriptValueWraps.h"
#include "ui/widgets/WidgetWraps.h"
#include "ui/widgets/display/UIDisplayOneByOne.h"

using namespace engine::lua;

namespace ui_display_one_by_one_wrap {

using U = UIDisplayOneByOne;

void UIDisplayOneByOneWrap(Registrar& r) {
    using namespace widget_wraps;
    r.BeginClass<U, engine::Component>("UIDisplayOneByOne");
    r.Function("ShowOne", Function<&U::ShowOne>);
    r.Function("Recycle", Function<&U::Recycle>);
    // Writable while running: the next showing compares the pool's template with this one and
    // makes a new pool if they differ.
    Var<&U::Prefab>(r, "Prefab");
    Var<&U::MiniInterval>(r, "MiniInterval");
    Var<&U::AutoRecycleTime>(r, "AutoRecycleTime");
    Var<&U::OnShowItem>(r, "OnShowItem");
    r.EndClass();
}

void RegisterUIDisplayOneByOneComponents(engine::ComponentRegistry& registry) {
    using engine::fields::TemplateMember;
    // OnShowItem is not among the fields, so here it can be set only through the Lua variable.
    // Prefab is registered together with heldTemplate, which keeps its asset alive.
    registry.Register<U>("UIDisplayOneByOne")
        .Field(TemplateMember("Prefab", &U::Prefab, &U::heldTemplate))
        .Field("MiniInterval", &U::MiniInterval)
        .Field("AutoRecycleTime", &U::AutoRecycleTime);
}

const shell::ClassOffer kUIDisplayOneByOneOffer{"ui", "UIDisplayOneByOne", UIDisplayOneByOneWrap,
                                                RegisterUIDisplayOneByOneComponents};

}  // namespace ui_display_one_by_one_wrap
