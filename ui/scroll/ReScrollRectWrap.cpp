/*
 * Makes the scroll view usable from scripts: its event methods, its eight callback fields and the
 * constructors for its callback types. A script's write to a callback goes through Set, which
 * stores a native callable in the field and the script's own value in the matching slot of
 * scriptValues; Get hands that value back. The constructors are registered twice, inside the class
 * and as types of their own with a dotted name. The offer at the end bundles both registration
 * functions for the shell.
 */
#include "engine/lua/LuaApi.h"
#include "engine/lua/LuaDelegate.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/lua/ScriptTypes.h"
#include "engine/ui/EventData.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "shell/ClassOffer.h"
#include "shell/ScriptValueWraps.h"
#include "ui/UiWraps.h"
#include "ui/scroll/ReScrollRect.h"

using namespace engine::lua;

namespace re_scroll_rect_wrap {

using engine::PointerEventData;
// Scripts receive the event as the registered pointer-event object.
using PlainSig = void();
using ParamSig = void(PointerEventData*);

// A callback field of the scroll view: written as a function, a delegate or nil, read back as
// what was written.
template <auto Field, size_t Slot, bool WithParam>
struct CallbackField {
    static int Get(lua_State* L) {
        return Guard(L, [&] {
            ReScrollRect* self = detail::Self<ReScrollRect>(L);
            // The field decides, not the slot: once native code has cleared the callback, a script
            // reads nil whatever the slot still holds.
            if (self->*Field)
                PushScriptValue(L, self->scriptValues[Slot]);
            else
                lua_pushnil(L);
            return 1;
        });
    }
    static int Set(lua_State* L) {
        return Guard(L, [&] {
            ReScrollRect* self = detail::Self<ReScrollRect>(L);
            if constexpr (WithParam) {
                auto fn = ToDelegate<ParamSig>(L, 2);
                // The field takes a reference and the script delegate a pointer, hence the lambda
                // between them. An empty delegate must not be wrapped, or the field would test as
                // set and the event would call an empty function.
                if (fn)
                    self->*Field = [fn](PointerEventData& d) { fn(&d); };
                else
                    self->*Field = nullptr;
            } else {
                self->*Field = ToDelegate<PlainSig>(L, 2);
            }
            // Runs after the assignment because it tests the new field: writing nil empties the
            // slot too.
            self->scriptValues[Slot] = self->*Field ? ReadScriptValue(L, 2) : shell::ScriptValue{};
            return 0;
        });
    }
};

template <auto Field, size_t Slot, bool WithParam>
void Variable(Registrar& r, const char* name) {
    r.Variable(name, CallbackField<Field, Slot, WithParam>::Get, CallbackField<Field, Slot, WithParam>::Set);
}

// The native handlers take a reference, so a null event from a script is dropped here. The unary
// plus turns the lambda into a plain function pointer, which can serve as a template argument.
constexpr auto kBeginDrag = +[](ReScrollRect& s, PointerEventData* d) {
    if (d) s.OnBeginDrag(*d);
};
constexpr auto kEndDrag = +[](ReScrollRect& s, PointerEventData* d) {
    if (d) s.OnEndDrag(*d);
};
constexpr auto kDrag = +[](ReScrollRect& s, PointerEventData* d) {
    if (d) s.OnDrag(*d);
};
constexpr auto kPointerExit = +[](ReScrollRect& s, PointerEventData* d) {
    if (d) s.OnPointerExit(*d);
};

// The eight delegate constructors, in the order the class registers them.
const std::pair<const char*, lua_CFunction> kCtors[] = {
    {"OnScrollExitWithParam", DelegateCtor<ParamSig>},      {"OnScrollExit", DelegateCtor<PlainSig>},
    {"OnScrollDragWithParam", DelegateCtor<ParamSig>},      {"OnScrollDrag", DelegateCtor<PlainSig>},
    {"OnScrollEndDragWithParam", DelegateCtor<ParamSig>},   {"OnScrollEndDrag", DelegateCtor<PlainSig>},
    {"OnScrollBeginDragWithParam", DelegateCtor<ParamSig>}, {"OnScrollBeginDrag", DelegateCtor<PlainSig>},
};

// The class's script name; its callback types are offered under it.
constexpr const char* kName = "ReScrollRect";

void ReScrollRectWrap(Registrar& r) {
    r.BeginClass<ReScrollRect, engine::ScrollRect>(kName);
    r.Function("OnBeginDrag", Function<kBeginDrag>);
    r.Function("OnEndDrag", Function<kEndDrag>);
    r.Function("OnDrag", Function<kDrag>);
    r.Function("OnPointerExit", Function<kPointerExit>);
    // The slot numbers follow the field order in ReScrollRect. Two fields sharing a number would
    // read back each other's script value.
    Variable<&ReScrollRect::OnPointerDown, 0, false>(r, "OnPointerDown");
    Variable<&ReScrollRect::OnPointerDownWithParam, 1, true>(r, "OnPointerDownWithParam");
    Variable<&ReScrollRect::OnPointerUp, 2, false>(r, "OnPointerUp");
    Variable<&ReScrollRect::OnPointerUpWithParam, 3, true>(r, "OnPointerUpWithParam");
    Variable<&ReScrollRect::OnPointerDrag, 4, false>(r, "OnPointerDrag");
    Variable<&ReScrollRect::OnPointerDragWithParam, 5, true>(r, "OnPointerDragWithParam");
    Variable<&ReScrollRect::OnExit, 6, false>(r, "OnExit");
    Variable<&ReScrollRect::OnExitWithParam, 7, true>(r, "OnExitWithParam");
    for (const auto& [name, ctor] : kCtors)
        r.Function(name, ctor);
    r.EndClass();
}
}  // namespace re_scroll_rect_wrap

namespace re_scroll_rect_wrap {
void AddReScrollRectWraps(ScriptTypeTable& types) {
    types.Add(kName, ReScrollRectWrap);
    // Gives names such as "ReScrollRect.OnScrollDrag". The lambda copies the name and constructor,
    // so it does not depend on the loop's bindings when it runs.
    for (const auto& [name, ctor] : kCtors)
        types.Add(std::string(kName) + "." + name,
                  [name = name, ctor = ctor](Registrar& r) { r.Function(name, ctor); });
}

void RegisterReScrollRectComponents(engine::ComponentRegistry& registry) {
    registry.Register<ReScrollRect>("ReScrollRect").Base("ScrollRect");
}

const shell::ClassOffer kReScrollRectOffer{"ui", AddReScrollRectWraps, RegisterReScrollRectComponents};

}  // namespace re_scroll_rect_wrap
