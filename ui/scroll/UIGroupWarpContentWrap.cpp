/*
 * Publishes the grouped list twice: to Lua as a script class, and to the component registry as a
 * type whose fields can be set by name. Both registration functions are handed over in one offer
 * at the end, so nothing here runs until a holder of that offer calls them. The class wrap and the
 * delegate constructors share kName, which ties the callback types to their class.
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
#include "ui/UiScriptWraps.h"
#include "ui/UiWraps.h"
#include "ui/scroll/ListCallbackWraps.h"
#include "ui/scroll/UIGroupWarpContent.h"

using namespace engine::lua;

namespace ui_group_warp_content_wrap {
using List = UIGroupWarpContent;

// The class's script name; its callback types are offered under it.
constexpr const char* kName = "UIGroupWarpContent";

// The calls between BeginClass and EndClass describe one class, so a new binding belongs between
// them. Each string is the name scripts use; renaming one breaks scripts even though the C++ still
// compiles.
void UIGroupWarpContentWrap(Registrar& r) {
    r.BeginClass<List, engine::Component>(kName);
    r.Function("Init", Function<&List::Init>);
    r.Function("GetItemIndexInGroup", Function<&List::GetItemIndexInGroup>);
    r.Function("GetItemGroupId", Function<&List::GetItemGroupId>);
    // Goes through ValueSetter because the argument is an arbitrary script value, which
    // AddInitFunction moves into initTable.
    ui_wraps::ValueSetter<List, &List::AddInitFunction>::Register(r, "AddInitFunction");
    r.Function("SetGroupOpen", Function<&List::SetGroupOpen>);
    r.Function("GetGroupCount", Function<&List::GetGroupCount>);
    r.Function("AddHeader", Function<&List::AddHeader>);
    r.Function("AddItem", Function<&List::AddItem>);
    r.Function("DelItem", Function<&List::DelItem>);
    r.Function("ResetPos", Function<&List::ResetPos>);
    r.Function("ClickHeader", Function<&List::ClickHeader>);
    r.Function("RefreshHeader", Function<&List::RefreshHeader>);
    r.Function("RefreshGroup", Function<&List::RefreshGroup>);
    r.Function("RefreshAll", Function<&List::RefreshAll>);
    RegisterListScriptCallbacks<List>(r);
    // Of the fields registered as component data below, these two heights are also bound here as
    // script variables.
    r.Variable("cellHeight", Getter<&List::cellHeight>, Setter<&List::cellHeight>);
    r.Variable("headerHeight", Getter<&List::headerHeight>, Setter<&List::headerHeight>);
    r.EndClass();
}
}  // namespace ui_group_warp_content_wrap

namespace ui_group_warp_content_wrap {
void AddUIGroupWarpContentWraps(ScriptTypeTable& types) {
    types.Add(kName, UIGroupWarpContentWrap);
    // The signature has to agree in order with the list's row callback: row object, template name,
    // index, flag. The string is taken by value here, while the C++ callback takes it by const
    // reference.
    OfferDelegateCtor<void(engine::SceneObject*, std::string, int, bool)>(types, kName, "OnInitializeItem");
    OfferDelegateCtor<void()>(types, kName, "OnStopFun");
    OfferDelegateCtor<void()>(types, kName, "OnStartDragFun");
}

// Plain values go through Field and handles to other objects through Ref. A public field left out
// of this chain keeps its C++ default, such as 200 for viewPixel, until code sets it.
void RegisterUIGroupWarpContentComponents(engine::ComponentRegistry& registry) {
    using engine::fields::Member;
    registry.Register<UIGroupWarpContent>("UIGroupWarpContent")
        .Field(Member("CanLerp", &UIGroupWarpContent::CanLerp))
        .Field(Member("topHover", &UIGroupWarpContent::topHover))
        .Field(Member("lerpType", &UIGroupWarpContent::lerpType))
        .Field(Member("cellHeight", &UIGroupWarpContent::cellHeight))
        .Field(Member("headerHeight", &UIGroupWarpContent::headerHeight))
        .Field(Member("heightSpace", &UIGroupWarpContent::heightSpace))
        .Field(Member("viewPixel", &UIGroupWarpContent::viewPixel))
        .Ref("scrollRect", &UIGroupWarpContent::scrollRect)
        .Ref("content", &UIGroupWarpContent::content)
        .Ref("goItemPrefab", &UIGroupWarpContent::goItemPrefab)
        .Ref("goHeaderPrefab", &UIGroupWarpContent::goHeaderPrefab);
}

const shell::ClassOffer kUIGroupWarpContentOffer{"ui", AddUIGroupWarpContentWraps,
                                                 RegisterUIGroupWarpContentComponents};

}  // namespace ui_group_warp_content_wrap
