/*
 * Exposes the drag element to Lua and registers it as a component. Templates parameterised by a
 * member pointer produce the accessors for the script-value and callback fields, while small
 * lambdas adapt the event handlers. MyDragObjectWrap binds these under their script names, and the
 * class offer at the end joins that binding to the component registration.
 */
#include "engine/lua/LuaApi.h"
#include "engine/lua/LuaCall.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/lua/ScriptTypes.h"
#include "engine/ui/EventData.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "shell/ClassOffer.h"
#include "shell/ScriptValueWraps.h"
#include "tween/drag/MyDragObject.h"

using namespace engine::lua;
using Brenlow::MyDragObject;

namespace my_drag_object_wrap {

// The parameters hold any script value, passed on unchanged.
template <shell::ScriptValue MyDragObject::*M>
int GetParam(lua_State* L) {
    // The body runs inside Guard, and the returned 1 tells Lua that one result is on the stack.
    return Guard(L, [&] {
        PushScriptValue(L, detail::Self<MyDragObject>(L)->*M);
        return 1;
    });
}
template <shell::ScriptValue MyDragObject::*M>
int SetParam(lua_State* L) {
    return Guard(L, [&] {
        // Index 2 holds the assigned value, since the object itself comes first on the stack.
        detail::Self<MyDragObject>(L)->*M = ReadScriptValue(L, 2);
        return 0;
    });
}
// The callbacks take a script function (nil empties them).
template <MyDragObject::Function MyDragObject::*M>
int GetFunc(lua_State* L) {
    return Guard(L, [&] {
        // The field may hold an empty pointer, which is passed to PushScriptFunction as it is.
        PushScriptFunction(L, detail::Self<MyDragObject>(L)->*M);
        return 1;
    });
}
template <MyDragObject::Function MyDragObject::*M>
int SetFunc(lua_State* L) {
    return Guard(L, [&] {
        MyDragObject* self = detail::Self<MyDragObject>(L);
        // Anything that is not a function empties the callback, not just nil: assigning a number
        // or a table also stores nullptr and raises no type error here.
        self->*M = lua_isfunction(L, 2) ? MakeScriptFunction(Stack<LuaFunction>::Check(L, 2)) : nullptr;
        return 0;
    });
}

// The four adapters take the event data as a pointer, as Lua arguments arrive, and dereference it
// for handlers that expect a reference. The unary plus turns each lambda into a plain function
// pointer, which can serve as a template argument.
constexpr auto kBegin = +[](MyDragObject& d, engine::PointerEventData* e) { d.OnBeginDrag(*e); };
constexpr auto kDrag = +[](MyDragObject& d, engine::PointerEventData* e) { d.OnDrag(*e); };
constexpr auto kEnd = +[](MyDragObject& d, engine::PointerEventData* e) { d.OnEndDrag(*e); };
constexpr auto kUp = +[](MyDragObject& d, engine::PointerEventData* e) { d.OnPointerUp(*e); };

}  // namespace my_drag_object_wrap

static void MyDragObjectWrap(Registrar& r) {
    using namespace my_drag_object_wrap;
    using M = MyDragObject;
    // Entries up to EndClass belong to this class, with engine::Component as its base for scripts.
    // The names are what scripts look up, so renaming one breaks its callers. startPos is not
    // bound, so scripts cannot reach the return position through this table.
    r.BeginClass<MyDragObject, engine::Component>("MyDragObject");
    r.Function("OnEnable", Function<&MyDragObject::OnEnable>);
    r.Function("OnBeginDrag", Function<kBegin>);
    r.Function("OnDrag", Function<kDrag>);
    r.Function("OnEndDrag", Function<kEnd>);
    r.Function("OnPointerUp", Function<kUp>);
    r.Variable("currPos", Getter<&M::currPos>, Setter<&M::currPos>);
    r.Variable("DropGoBackTime", Getter<&M::DropGoBackTime>, Setter<&M::DropGoBackTime>);
    r.Variable("StartDragFunc", GetFunc<&M::StartDragFunc>, SetFunc<&M::StartDragFunc>);
    r.Variable("StartFuncParam1", GetParam<&M::StartFuncParam1>, SetParam<&M::StartFuncParam1>);
    r.Variable("DestroyFunc", GetFunc<&M::DestroyFunc>, SetFunc<&M::DestroyFunc>);
    r.Variable("DestroyFuncParam1", GetParam<&M::DestroyFuncParam1>, SetParam<&M::DestroyFuncParam1>);
    r.Variable("DestroyFuncParam2", GetParam<&M::DestroyFuncParam2>, SetParam<&M::DestroyFuncParam2>);
    r.Variable("DistanceFunc", GetFunc<&M::DistanceFunc>, SetFunc<&M::DistanceFunc>);
    r.Variable("DistanceFuncParam1", GetParam<&M::DistanceFuncParam1>, SetParam<&M::DistanceFuncParam1>);
    r.Variable("DistanceFuncParam2", GetParam<&M::DistanceFuncParam2>, SetParam<&M::DistanceFuncParam2>);
    r.Variable("MouseUpFunc", GetFunc<&M::MouseUpFunc>, SetFunc<&M::MouseUpFunc>);
    r.Variable("MouseUpParam", GetParam<&M::MouseUpParam>, SetParam<&M::MouseUpParam>);
    // Writable from scripts, so a script can set it to hold back DestroyFunc and MouseUpFunc, or
    // clear it to let them be called again without re-enabling the component.
    r.Variable("isTrigger", Getter<&M::isTrigger>, Setter<&M::isTrigger>);
    r.Variable("DragUpFunc", GetFunc<&M::DragUpFunc>, SetFunc<&M::DragUpFunc>);
    r.EndClass();
}

namespace {

void RegisterMyDragObjectComponents(engine::ComponentRegistry& registry) {
    // DropGoBackTime is the one field registered for component data; the callbacks and their
    // parameters are set at run time through the Lua variables above.
    registry.Register<MyDragObject>("MyDragObject")
        .Field(engine::fields::Member("DropGoBackTime", &MyDragObject::DropGoBackTime));
}

const shell::ClassOffer kMyDragObjectOffer{"tween", "Brenlow.MyDragObject", MyDragObjectWrap,
                                           RegisterMyDragObjectComponents};

}  // namespace
