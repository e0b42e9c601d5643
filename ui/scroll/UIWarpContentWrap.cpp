/*
 * Ties the list component to two tables: the script type table, which gives Lua its methods, some
 * settings and its callback types, and the component registry, which binds its public data members
 * to names. No list logic runs here; each entry pairs a string with a member. Scripts see only the
 * string, so a C++ member can be renamed without touching them, while a changed string breaks
 * them. The offer at the end carries both registration functions together.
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
#include "ui/scroll/UIWarpContent.h"

using namespace engine::lua;

namespace ui_warp_content_wrap {
using List = UIWarpContent;
// The member is an engine handle while scripts pass and receive a plain pointer, so this pair
// converts between them. The unary plus turns each captureless lambda into a function pointer,
// which then serves as the template argument of Getter and Setter.
constexpr auto kContent = +[](List* l) { return l->content.Get(); };
constexpr auto kSetContent = +[](List* l, engine::RectTransform* c) { l->content.Reset(c); };

// The class's script name; its callback types are offered under it.
constexpr const char* kName = "UIWarpContent";

void UIWarpContentWrap(Registrar& r) {
    r.BeginClass<List, engine::Component>(kName);
    r.Function("Init", Function<&List::Init>);
    // Takes the script value as it is, with no conversion to a C++ type, hence ValueSetter instead
    // of Function.
    ui_wraps::ValueSetter<List, &List::AddInitFunction>::Register(r, "AddInitFunction");
    r.Function("UpdateItem", Function<&List::UpdateItem>);
    r.Function("setUpdateRectItem", Function<&List::setUpdateRectItem>);
    r.Function("AddItem", Function<&List::AddItem>);
    r.Function("ClearItems", Function<&List::ClearItems>);
    r.Function("DelItem", Function<&List::DelItem>);
    r.Function("getLocalPositionByIndex", Function<&List::getLocalPositionByIndex>);
    r.Function("ContentPosY", Function<&List::ContentPosY>);
    r.Function("ResetPos", Function<&List::ResetPos>);
    r.Function("Refresh", Function<&List::Refresh>);
    r.Function("AimAtFirstPos", Function<&List::AimAtFirstPos>);
    r.Function("AimAtEndPos", Function<&List::AimAtEndPos>);
    r.Function("AimAtLastPos", Function<&List::AimAtLastPos>);
    r.Function("AimAtCenterPos", Function<&List::AimAtCenterPos>);
    r.Function("SetItemInView", Function<&List::SetItemInView>);
    RegisterListScriptCallbacks<List>(r);
    // These are plain data members: a write from a script stores the value and runs no list code
    // by itself. maxPerLine can therefore hold 0 or less, which PerLine() in the list reads as 1.
    r.Variable("maxPerLine", Getter<&List::maxPerLine>, Setter<&List::maxPerLine>);
    r.Variable("cellWidth", Getter<&List::cellWidth>, Setter<&List::cellWidth>);
    r.Variable("cellHeight", Getter<&List::cellHeight>, Setter<&List::cellHeight>);
    r.Variable("cellWidthSpace", Getter<&List::cellWidthSpace>, Setter<&List::cellWidthSpace>);
    r.Variable("cellHeightSpace", Getter<&List::cellHeightSpace>, Setter<&List::cellHeightSpace>);
    r.Variable("viewCount", Getter<&List::viewCount>, Setter<&List::viewCount>);
    r.Variable("FixMaxCount", Getter<&List::FixMaxCount>, Setter<&List::FixMaxCount>);
    r.Variable("content", Getter<kContent>, Setter<kSetContent>);
    // A method in C++ but a variable for scripts, which read it without a call. The null setter
    // makes it read-only, and it starts at -1.
    r.Variable("GetCurrentScrollPerLineIndex", Getter<&List::GetCurrentScrollPerLineIndex>, nullptr);
    r.EndClass();
}
}  // namespace ui_warp_content_wrap

namespace ui_warp_content_wrap {
void AddUIWarpContentWraps(ScriptTypeTable& types) {
    types.Add(kName, UIWarpContentWrap);
    // The signature follows the list's item callback: the cell's object, then the item's index.
    OfferDelegateCtor<void(engine::SceneObject*, int)>(types, kName, "OnInitializeItem");
    OfferDelegateCtor<void()>(types, kName, "OnStopFun");
    OfferDelegateCtor<void()>(types, kName, "OnStartDragFun");
}

void RegisterUIWarpContentComponents(engine::ComponentRegistry& registry) {
    using engine::fields::Member;
    // Ref entries are handles to other objects, Field entries plain values. Settings such as
    // arrangement, visibleCount and CanLerp are bound here but have no variable in the script
    // class above.
    registry.Register<UIWarpContent>("UIWarpContent")
        .Ref("scrollRect", &UIWarpContent::scrollRect)
        .Ref("content", &UIWarpContent::content)
        .Ref("goItemPrefab", &UIWarpContent::goItemPrefab)
        .Field(Member("arrangement", &UIWarpContent::arrangement))
        .Field(Member("maxPerLine", &UIWarpContent::maxPerLine))
        .Field(Member("cellWidth", &UIWarpContent::cellWidth))
        .Field(Member("cellHeight", &UIWarpContent::cellHeight))
        .Field(Member("cellWidthSpace", &UIWarpContent::cellWidthSpace))
        .Field(Member("cellHeightSpace", &UIWarpContent::cellHeightSpace))
        .Field(Member("viewCount", &UIWarpContent::viewCount))
        .Field(Member("FixMaxCount", &UIWarpContent::FixMaxCount))
        .Field(Member("visibleCount", &UIWarpContent::visibleCount))
        .Field(Member("offsetForVisible", &UIWarpContent::offsetForVisible))
        .Field(Member("deleteLastSpace", &UIWarpContent::deleteLastSpace))
        .Field(Member("notIndexingAuto", &UIWarpContent::notIndexingAuto))
        .Field(Member("ChangeItemSize", &UIWarpContent::ChangeItemSize))
        .Field(Member("CanLerp", &UIWarpContent::CanLerp))
        .Field(Member("lerpType", &UIWarpContent::lerpType));
}

const shell::ClassOffer kUIWarpContentOffer{"ui", AddUIWarpContentWraps, RegisterUIWarpContentComponents};

}  // namespace ui_warp_content_wrap
