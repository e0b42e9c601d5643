#include "engine/lua/LuaApi.h"
#include "engine/lua/LuaDelegate.h"
#include "engine/lua/LuaList.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/lua/ScriptTypes.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/SceneObject.h"
#include "resources/pools/PoolCtrl.h"
#include "shell/ScriptValueWraps.h"
#include "ui/UiWraps.h"
#include "ui/scroll/ReScrollRect.h"
#include "ui/scroll/UIDiffSizeWarpContent.h"

using namespace engine::lua;

namespace {

using List = UIDiffSizeWarpContent;

// A script function field: read back as the function, written as a function or nil.
template <List::ScriptFunctionPtr List::*Field>
struct FunctionVariable {
    static int Get(lua_State* L) {
        return Guard(L, [&] {
            PushScriptFunction(L, detail::Self<List>(L)->*Field);
            return 1;
        });
    }
    static int Set(lua_State* L) {
        return Guard(L, [&] {
            List* self = detail::Self<List>(L);
            self->*Field = lua_isfunction(L, 2) ? MakeScriptFunction(Stack<LuaFunction>::Check(L, 2)) : nullptr;
            return 0;
        });
    }
    static void Register(Registrar& r, const char* name) { r.Variable(name, Get, Set); }
};

int SetSelf(lua_State* L) {
    return Guard(L, [&] {
        detail::Self<List>(L)->SetSelf(ReadScriptValue(L, 2));
        return 0;
    });
}

constexpr auto kAddItem3 = +[](List& l, int index, engine::Vector2 size, int kind) { l.AddItem(index, size, kind); };
constexpr auto kAddItem2 = +[](List& l, int index, engine::Vector2 size) { l.AddItem(index, size); };
constexpr auto kOnPointerClick = +[](List& l, engine::PointerEventData* data) {
    if (data) l.OnPointerClick(*data);
};
constexpr auto kOnClick = +[](List& l, int index) { l.OnClick(index); };
constexpr auto kOnProgress = +[](List& l, float progress) { l.OnProgress(progress); };
constexpr auto kLayout = +[](List* l) { return static_cast<int>(l->layout); };
constexpr auto kSetLayout = +[](List* l, int v) { l->layout = static_cast<DiffSizeLayout>(v); };
constexpr auto kItemPrefab = +[](List* l) { return l->itemPrefab.Get(); };
constexpr auto kSetItemPrefab = +[](List* l, engine::SceneObject* o) { l->itemPrefab.Reset(o); };
// The laid-out and staged items as the scripts' list class: a copy of the slots, written back
// whole.
using SlotList = std::vector<std::shared_ptr<DiffSizeItemSlot>>;
std::shared_ptr<SlotList> Copy(const std::vector<DiffSizeItemSlot>& slots) {
    auto out = std::make_shared<SlotList>();
    out->reserve(slots.size());
    for (const DiffSizeItemSlot& slot : slots)
        out->push_back(std::make_shared<DiffSizeItemSlot>(slot));
    return out;
}
std::vector<DiffSizeItemSlot> Slots(const std::shared_ptr<SlotList>& list) {
    std::vector<DiffSizeItemSlot> out;
    if (list)
        for (const auto& slot : *list)
            if (slot) out.push_back(*slot);
    return out;
}
constexpr auto kLaidOut = +[](List* l) { return Copy(l->lstData); };
constexpr auto kSetLaidOut = +[](List* l, std::shared_ptr<SlotList> list) { l->SetLaidOut(Slots(list)); };
constexpr auto kStagedTop = +[](List* l) { return Copy(l->lstTopData); };
constexpr auto kSetStagedTop = +[](List* l, std::shared_ptr<SlotList> list) { l->lstTopData = Slots(list); };
constexpr auto kSlotIndex = +[](DiffSizeItemSlot* s) { return s->index; };
constexpr auto kSetSlotIndex = +[](DiffSizeItemSlot* s, int i) { s->index = i; };
constexpr auto kSlotSize = +[](DiffSizeItemSlot* s) { return s->size; };
constexpr auto kSetSlotSize = +[](DiffSizeItemSlot* s, engine::Vector2 v) { s->size = v; };
constexpr auto kSlotCtrl = +[](DiffSizeItemSlot* s) { return s->poolCtrl.Get(); };
constexpr auto kScrollRect = +[](List* l) { return static_cast<engine::ScrollRect*>(l->_ScrollRect()); };
constexpr auto kContent = +[](List* l) { return l->_Content(); };

}  // namespace

void UIDiffSizeWarpContentWrap(Registrar& r) {
    r.BeginClass<List, engine::Component>("UIDiffSizeWarpContent");
    r.Function("SetSelf", SetSelf);
    r.Function("AddItem", Overloads<kAddItem2, kAddItem3>);
    r.Function("Refresh", Function<&List::Refresh>);
    r.Function("ClearItems", Function<&List::ClearItems>);
    r.Function("OnPointerClick", Function<kOnPointerClick>);
    r.Function("OnClick", Function<kOnClick>);
    r.Function("OnProgress", Function<kOnProgress>);
    r.Variable("layout", Getter<kLayout>, Setter<kSetLayout>);
    r.Variable("spacing", Getter<&List::spacing>, Setter<&List::spacing>);
    r.Variable("needMoveTop", Getter<&List::needMoveTop>, Setter<&List::needMoveTop>);
    r.Variable("lstData", Getter<kLaidOut>, Setter<kSetLaidOut>);
    r.Variable("lstTopData", Getter<kStagedTop>, Setter<kSetStagedTop>);
    r.Variable("itemPrefab", Getter<kItemPrefab>, Setter<kSetItemPrefab>);
    r.Variable("alignment", Getter<&List::alignment>, Setter<&List::alignment>);
    FunctionVariable<&List::onInitializeItemLua>::Register(r, "onInitializeItemLua");
    FunctionVariable<&List::onLoadHistoryItemLua>::Register(r, "onLoadHistoryItemLua");
    FunctionVariable<&List::onHistoryAddLua>::Register(r, "onHistoryAddLua");
    FunctionVariable<&List::onLoadNewItemLua>::Register(r, "onLoadNewItemLua");
    FunctionVariable<&List::onNewItemAddLua>::Register(r, "onNewItemAddLua");
    r.Variable("_ScrollRect", Getter<kScrollRect>, nullptr);
    r.Variable("_Content", Getter<kContent>, nullptr);
    r.EndClass();
}

void DiffSizeItemSlotWrap(Registrar& r) {
    r.BeginClass<DiffSizeItemSlot>("DiffSizeItemSlot");
    r.Function("New", Function<&Make<DiffSizeItemSlot>>);
    r.Variable("index", Getter<kSlotIndex>, Setter<kSetSlotIndex>);
    r.Variable("size", Getter<kSlotSize>, Setter<kSetSlotSize>);
    r.Variable("poolCtrl", Getter<kSlotCtrl>, nullptr);
    r.EndClass();
}

void DiffSizeItemSlotListWrap(Registrar& r) { ListWrap<std::shared_ptr<DiffSizeItemSlot>>(r, "List_DiffSizeItemSlot"); }

void UIDiffSizeWarpContentDelegates(ScriptTypeTable& types) {
    types.Add("UIDiffSizeWarpContent.OnInitializeItem",
              [](Registrar& r) { r.Function("OnInitializeItem", DelegateCtor<void(engine::SceneObject*, int)>); });
    types.Add("UIDiffSizeWarpContent.OnLoadHistoryItem",
              [](Registrar& r) { r.Function("OnLoadHistoryItem", DelegateCtor<void()>); });
}
