/*
 * Makes the ring list usable from Lua and from component data. The class wrap binds its methods,
 * its script callback with the matching self value, and its geometry fields; the component
 * registration lists the same geometry under the member names, together with references and
 * settings that scripts do not get here. Both functions leave through the offer at the end, and
 * kName links the class with its delegate type.
 */
#include "engine/lua/DelegateOffer.h"
#include "engine/lua/LuaDelegate.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/lua/ScriptTypes.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/world/SceneObject.h"
#include "shell/ClassOffer.h"
#include "ui/ScriptFunctionWraps.h"
#include "ui/UiScriptWraps.h"
#include "ui/UiWraps.h"
#include "ui/scroll/UIRingWrapContent.h"

using namespace engine::lua;

namespace ui_ring_wrap_content_wrap {
using Ring = UIRingWrapContent;
// A default argument is not part of a function's type, so the one-argument and two-argument forms
// each need a function of their own. This one passes no callback, and onInitializeItemLua is used.
constexpr auto kUpdate1 = +[](Ring& r, int index) { r.UpdateItemData(index); };
// The Lua function takes the place of onInitializeItemLua for this one call and is not stored in
// the ring.
constexpr auto kUpdate2 = +[](Ring& r, int index, LuaFunction fn) {
    r.UpdateItemData(index, ui_wraps::ToScriptFunction(std::move(fn)));
};
// A property per field.
template <auto Field>
void Property(Registrar& r, const char* name) {
    // The member pointer is a template argument, so each field gets its own getter and setter
    // functions with no state to keep.
    r.Variable(name, Getter<Field>, Setter<Field>);
}

// The class's script name; its callback types are offered under it.
constexpr const char* kName = "UIRingWrapContent";

void UIRingWrapContentWrap(Registrar& r) {
    r.BeginClass<Ring, engine::Component>(kName);
    r.Function("SetDirection", Function<&Ring::SetDirection>);
    r.Function("SetShowType", Function<&Ring::SetShowType>);
    // The overloads differ in argument count. The index counts from 1 here, while DelItem and
    // RemoveItem below take positions counted from 0.
    r.Function("UpdateItemData", Overloads<kUpdate1, kUpdate2>);
    r.Function("InitItem", Function<&Ring::InitItem>);
    r.Function("ReCreateAll", Function<&Ring::ReCreateAll>);
    r.Function("AddItem", Function<&Ring::AddItem>);
    r.Function("DelItem", Function<&Ring::DelItem>);
    r.Function("ClearItems", Function<&Ring::ClearItems>);
    // Bound beside DelItem, but it leaves the item count, arcs and window unrefreshed; DelItem
    // does the whole edit.
    r.Function("RemoveItem", Function<&Ring::RemoveItem>);
    r.Function("UpdateItemPostion", Function<&Ring::UpdateItemPostion>);
    // The function and its self value are separate variables. The ring passes self as the first
    // argument, before the view and the index, so a script using a method sets both.
    ScriptFunctionVariable<Ring, &Ring::onInitializeItemLua>::Register(r, "onInitializeItemLua");
    ui_wraps::ValueVariable<Ring, &Ring::onInitializeItemLuaSelf>::Register(r, "onInitializeItemLuaSelf");
    // Script names drop the m_ prefix that the component fields below keep. New angles or a new
    // ViewItemNum reach the stored arcs when InitItem, ReCreateAll, AddItem or DelItem next
    // rebuilds them.
    Property<&Ring::m_Radius>(r, "Radius");
    Property<&Ring::m_ItemRadius>(r, "ItemRadius");
    Property<&Ring::m_StartAngle>(r, "StartAngle");
    Property<&Ring::m_StartOffsetAngle>(r, "StartOffsetAngle");
    Property<&Ring::m_EndOffsetAngle>(r, "EndOffsetAngle");
    Property<&Ring::m_OneItemAngle>(r, "OneItemAngle");
    Property<&Ring::m_ItemOffsetAngle>(r, "ItemOffsetAngle");
    Property<&Ring::m_ViewItemNum>(r, "ViewItemNum");
    r.EndClass();
}
}  // namespace ui_ring_wrap_content_wrap

namespace ui_ring_wrap_content_wrap {
void AddUIRingWrapContentWraps(ScriptTypeTable& types) {
    types.Add(kName, UIRingWrapContentWrap);
    // Describes the C++ callback's arguments, view and index, without the self value that the
    // script function gets in front.
    OfferDelegateCtor<void(engine::SceneObject*, int)>(types, kName, "OnInitializeItem");
}

void RegisterUIRingWrapContentComponents(engine::ComponentRegistry& registry) {
    using engine::fields::Member;
    // The strings are the lookup names of the fields, so they have to stay the same when a member
    // is renamed. Handles use Ref, plain values Field.
    registry.Register<UIRingWrapContent>("UIRingWrapContent")
        .Ref("m_Content", &UIRingWrapContent::m_Content)
        .Ref("m_ItemPrefab", &UIRingWrapContent::m_ItemPrefab)
        .Field(Member("m_Radius", &UIRingWrapContent::m_Radius))
        .Field(Member("m_ItemRadius", &UIRingWrapContent::m_ItemRadius))
        .Field(Member("m_StartAngle", &UIRingWrapContent::m_StartAngle))
        .Field(Member("m_StartOffsetAngle", &UIRingWrapContent::m_StartOffsetAngle))
        .Field(Member("m_EndOffsetAngle", &UIRingWrapContent::m_EndOffsetAngle))
        .Field(Member("m_OneItemAngle", &UIRingWrapContent::m_OneItemAngle))
        .Field(Member("m_ItemOffsetAngle", &UIRingWrapContent::m_ItemOffsetAngle))
        .Field(Member("m_ViewItemNum", &UIRingWrapContent::m_ViewItemNum))
        .Field(Member("m_Elasticity", &UIRingWrapContent::m_Elasticity))
        .Field(Member("m_Inertia", &UIRingWrapContent::m_Inertia))
        .Ref("m_Viewport", &UIRingWrapContent::m_Viewport);
}

const shell::ClassOffer kUIRingWrapContentOffer{"ui", AddUIRingWrapContentWraps,
                                                RegisterUIRingWrapContentComponents};

}  // namespace ui_ring_wrap_content_wrap
