/*
 * Exposes the differently-sized-items list to Lua and to the component registry. One function
 * builds the script class from plain member bindings, small adapter lambdas and the
 * SlotListVariable template, which turns slot vectors into Lua tables and back. Two more functions
 * add that class with its delegate constructors to the script types, and describe the components'
 * fields. A static offer object at the end ties both functions to the "ui" group.
 */
#include "engine/lua/DelegateOffer.h"
#include "engine/lua/LuaApi.h"
#include "engine/lua/LuaDelegate.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/lua/ScriptTypes.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/world/SceneObject.h"
#include "resources/pools/PoolCtrl.h"
#include "shell/ClassOffer.h"
#include "shell/ScriptValueWraps.h"
#include "ui/ScriptFunctionWraps.h"
#include "ui/UiScriptWraps.h"
#include "ui/UiWraps.h"
#include "ui/scroll/ReScrollRect.h"
#include "ui/scroll/UIDiffSizeWarpContent.h"

using namespace engine::lua;

namespace ui_diff_size_warp_content_wrap {

using List = UIDiffSizeWarpContent;

// A slot list as a script array of tables {index, size, poolCtrl}; written back the same way
// (a missing field keeps its default, a slot without a copy has a nil poolCtrl). Store takes the
// slots read.
template <std::vector<DiffSizeItemSlot> List::*Field, void (*Store)(List&, std::vector<DiffSizeItemSlot>)>
struct SlotListVariable {
    // Builds fresh tables on each read, so a script that edits the result changes nothing in the
    // list until it assigns the array back. After each value is pushed the entry's table sits at
    // -2, which is why the setfield calls use that index.
    static int Get(lua_State* L) {
        return Guard(L, [&] {
            const std::vector<DiffSizeItemSlot>& slots = detail::Self<List>(L)->*Field;
            lua_createtable(L, static_cast<int>(slots.size()), 0);
            for (size_t i = 0; i < slots.size(); ++i) {
                lua_createtable(L, 0, 3);
                lua_pushinteger(L, slots[i].index);
                lua_setfield(L, -2, "index");
                Stack<engine::Vector2>::Push(L, slots[i].size);
                lua_setfield(L, -2, "size");
                Stack<GameBase::PoolCtrl*>::Push(L, slots[i].poolCtrl.Get());
                lua_setfield(L, -2, "poolCtrl");
                // Lua arrays start at 1, so slot 0 lands at key 1. The call also pops the entry,
                // leaving the outer array on top for the next pass.
                lua_rawseti(L, -2, static_cast<int>(i + 1));
            }
            return 1;
        });
    }
    // Everything is read into a local vector first, so an entry of the wrong type raises its error
    // before Store runs and the list keeps its old slots. Assigning nil stores an empty vector.
    static int Set(lua_State* L) {
        return Guard(L, [&] {
            List* self = detail::Self<List>(L);
            std::vector<DiffSizeItemSlot> slots;
            if (!lua_isnil(L, 2)) {
                luaL_checktype(L, 2, LUA_TTABLE);
                // The length is only well defined for an array without holes; a nil met inside it
                // fails the table check below.
                const int n = static_cast<int>(lua_objlen(L, 2));
                for (int i = 1; i <= n; ++i) {
                    lua_rawgeti(L, 2, i);
                    luaL_checktype(L, -1, LUA_TTABLE);
                    // An absolute index is needed because each lua_getfield below pushes one more
                    // value, which would shift a relative index away from the entry.
                    const int slot = lua_gettop(L);
                    DiffSizeItemSlot s;
                    lua_getfield(L, slot, "index");
                    if (!lua_isnil(L, -1)) s.index = Stack<int32_t>::Check(L, -1);
                    lua_getfield(L, slot, "size");
                    if (!lua_isnil(L, -1)) s.size = Stack<engine::Vector2>::Check(L, -1);
                    lua_getfield(L, slot, "poolCtrl");
                    if (!lua_isnil(L, -1)) s.poolCtrl.Reset(Stack<GameBase::PoolCtrl*>::Check(L, -1));
                    // Drops the entry and its three field values together, so the stack stays at
                    // the same height however long the array is.
                    lua_settop(L, slot - 1);
                    slots.push_back(std::move(s));
                }
            }
            Store(*self, std::move(slots));
            return 0;
        });
    }
    static std::string Text() { return ":{table}"; }
    // Mentioning recorded makes the compiler instantiate Described for this Get and Text pair;
    // without the mention the template's static member would never come into being.
    static void Register(Registrar& r, const char* name) {
        (void)Described<&Get, &Text>::recorded;
        r.Variable(name, Get, Set);
    }
};

// Laid-out items replace the list's layout (its cached offsets and shown copies); staged ones wait
// for the next batch.
void StoreLaidOut(List& l, std::vector<DiffSizeItemSlot> slots) {
    l.SetLaidOut(std::move(slots));
}
void StoreStaged(List& l, std::vector<DiffSizeItemSlot> slots) {
    l.lstTopData = std::move(slots);
}

// Bound by hand because the argument may be a script value of differing kinds; it is read from
// stack index 2, after the object itself at 1.
int SetSelf(lua_State* L) {
    return Guard(L, [&] {
        detail::Self<List>(L)->SetSelf(ReadScriptValue(L, 2));
        return 0;
    });
}

// Default arguments are not part of a member function pointer, so the two-argument call needs this
// wrapper to be offered as an overload beside the full AddItem.
constexpr auto kAddItem2 = +[](List& l, int index, engine::Vector2 size) { l.AddItem(index, size); };
// OnPointerClick takes its event by reference, so a null event is dropped here instead of being
// dereferenced.
constexpr auto kOnPointerClick = +[](List& l, engine::PointerEventData* data) {
    if (data) l.OnPointerClick(*data);
};
// The enum crosses to Lua as a plain integer. The setter casts back without a range check, so
// callers must pass a value that DiffSizeLayout defines.
constexpr auto kLayout = +[](List* l) { return static_cast<int>(l->layout); };
constexpr auto kSetLayout = +[](List* l, int v) { l->layout = static_cast<DiffSizeLayout>(v); };
constexpr auto kItemPrefab = +[](List* l) { return l->itemPrefab.Get(); };
constexpr auto kSetItemPrefab = +[](List* l, engine::SceneObject* o) { l->itemPrefab.Reset(o); };
// Upcast so that the script receives the general ScrollRect type.
constexpr auto kScrollRect = +[](List* l) { return static_cast<engine::ScrollRect*>(l->_ScrollRect()); };

// The class's script name; its callback types are offered under it.
constexpr const char* kName = "UIDiffSizeWarpContent";

// Every binding must sit between BeginClass and EndClass. The slot lists use separate store
// functions because only lstData has a layout to rebuild when it is replaced.
void UIDiffSizeWarpContentWrap(Registrar& r) {
    r.BeginClass<List, engine::Component>(kName);
    r.Function("SetSelf", SetSelf);
    r.Function("AddItem", Overloads<kAddItem2, &List::AddItem>);
    r.Function("Refresh", Function<&List::Refresh>);
    r.Function("ClearItems", Function<&List::ClearItems>);
    r.Function("OnPointerClick", Function<kOnPointerClick>);
    r.Function("OnClick", Function<&List::OnClick>);
    r.Function("OnProgress", Function<&List::OnProgress>);
    r.Variable("layout", Getter<kLayout>, Setter<kSetLayout>);
    r.Variable("spacing", Getter<&List::spacing>, Setter<&List::spacing>);
    r.Variable("needMoveTop", Getter<&List::needMoveTop>, Setter<&List::needMoveTop>);
    SlotListVariable<&List::lstData, StoreLaidOut>::Register(r, "lstData");
    SlotListVariable<&List::lstTopData, StoreStaged>::Register(r, "lstTopData");
    r.Variable("itemPrefab", Getter<kItemPrefab>, Setter<kSetItemPrefab>);
    r.Variable("alignment", Getter<&List::alignment>, Setter<&List::alignment>);
    ScriptFunctionVariable<List, &List::onInitializeItemLua>::Register(r, "onInitializeItemLua");
    ScriptFunctionVariable<List, &List::onLoadHistoryItemLua>::Register(r, "onLoadHistoryItemLua");
    ScriptFunctionVariable<List, &List::onHistoryAddLua>::Register(r, "onHistoryAddLua");
    ScriptFunctionVariable<List, &List::onLoadNewItemLua>::Register(r, "onLoadNewItemLua");
    ScriptFunctionVariable<List, &List::onNewItemAddLua>::Register(r, "onNewItemAddLua");
    // A null setter leaves this property and the next one without a write path from script.
    r.Variable("_ScrollRect", Getter<kScrollRect>, nullptr);
    r.Variable("_Content", Getter<&List::_Content>, nullptr);
    r.EndClass();
}
}  // namespace ui_diff_size_warp_content_wrap

namespace ui_diff_size_warp_content_wrap {
// The delegate constructors use the same kName as the class, so scripts find the callback types
// under it; the template argument fixes the signature each one accepts.
void AddUIDiffSizeWarpContentWraps(ScriptTypeTable& types) {
    types.Add(kName, UIDiffSizeWarpContentWrap);
    OfferDelegateCtor<void(engine::SceneObject*, int)>(types, kName, "OnInitializeItem");
    OfferDelegateCtor<void()>(types, kName, "OnLoadHistoryItem");
}

// Field is used for plain values and Ref for references to other objects. The slot lists and the
// script callbacks are not described here, so they have to be filled at run time.
void RegisterUIDiffSizeWarpContentComponents(engine::ComponentRegistry& registry) {
    using engine::fields::Member;
    registry.Register<UIDiffSizeWarpContent>("UIDiffSizeWarpContent")
        .Field(Member("layout", &UIDiffSizeWarpContent::layout))
        .Field(Member("spacing", &UIDiffSizeWarpContent::spacing))
        .Field(Member("needMoveTop", &UIDiffSizeWarpContent::needMoveTop))
        .Ref("itemPrefab", &UIDiffSizeWarpContent::itemPrefab)
        .Field(Member("alignment", &UIDiffSizeWarpContent::alignment));
    registry.Register<DiffSizeContentItem>("DiffSizeContentItem").Ref("text", &DiffSizeContentItem::text);
}

// Only a literal and two function addresses are passed, so these arguments do not depend on
// another static object having been built first.
const shell::ClassOffer kUIDiffSizeWarpContentOffer{"ui", AddUIDiffSizeWarpContentWraps,
                                                    RegisterUIDiffSizeWarpContentComponents};

}  // namespace ui_diff_size_warp_content_wrap
