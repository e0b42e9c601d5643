/*
 * Opens the bounded item group to Lua and to the component registry. Limits, times and the
 * template can come from content or from a script, while the two callbacks can be set here only by
 * a script. The offer at the end names the class for Lua and carries both functions.
 */
#include "engine/assets/AssetFields.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "shell/ClassOffer.h"
#include "shell/ScriptValueWraps.h"
#include "ui/widgets/WidgetWraps.h"
#include "ui/widgets/display/UIReplaceDisplayItem.h"

using namespace engine::lua;

namespace ui_replace_display_item_wrap {

using U = UIReplaceDisplayItem;

void UIReplaceDisplayItemWrap(Registrar& r) {
    using namespace widget_wraps;
    r.BeginClass<U, engine::Component>("UIReplaceDisplayItem");
    r.Function("AddOne", Function<&U::AddOne>);
    r.Function("ForceHide", Function<&U::ForceHide>);
    // Zero until set, and with zero no item is shown: requests are only counted.
    Var<&U::MaxCount>(r, "MaxCount");
    Var<&U::RemainSeconds>(r, "RemainSeconds");
    // Read again at each replacing try, so a change also applies to items already shown.
    // RemainSeconds is read when an item's timer starts and affects later showings only.
    Var<&U::MinSeconds>(r, "MinSeconds");
    Var<&U::Prefab>(r, "Prefab");
    Var<&U::OnShowNext>(r, "OnShowNext");
    Var<&U::OnHide>(r, "OnHide");
    r.EndClass();
}

void RegisterUIReplaceDisplayItemComponents(engine::ComponentRegistry& registry) {
    using engine::fields::TemplateMember;
    registry.Register<U>("UIReplaceDisplayItem")
        .Field("MaxCount", &U::MaxCount)
        .Field("RemainSeconds", &U::RemainSeconds)
        .Field("MinSeconds", &U::MinSeconds)
        .Field(TemplateMember("Prefab", &U::Prefab, &U::heldTemplate));
}

const shell::ClassOffer kUIReplaceDisplayItemOffer{"ui", "UIReplaceDisplayItem", UIReplaceDisplayItemWrap,
                                                   RegisterUIReplaceDisplayItemComponents};

}  // namespace ui_replace_display_item_wrap
