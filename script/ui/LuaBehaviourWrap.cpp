/*
 * Exposes LuaBehaviour to Lua and registers it as an engine component. Scripts reach AddClick and
 * AddLongClick through hand-written functions that pick a form from the argument count and types,
 * fill a ClickForm or LongClickForm and pass it to the component; the other methods are bound
 * directly or through a small adapter. AfterTrigger is kept as two matching values, the callable
 * the component runs and the script value handed back on reading. The text functions list the same
 * forms, so they must change together with the branches.
 */
#include "engine/lua/LuaDelegate.h"
#include "engine/lua/LuaDescribe.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/lua/ScriptTypes.h"
#include "engine/world/ComponentRegistry.h"
#include "script/ui/LuaBehaviour.h"
#include "shell/ClassOffer.h"
#include "shell/ScriptValueWraps.h"

using namespace engine::lua;
using ClientFramework::LuaBehaviour;

namespace lua_behaviour_wrap {

// AfterTrigger reads back what a script assigned (nil once cleared).
int GetAfterTrigger(lua_State* L) {
    return Guard(L, [&] {
        LuaBehaviour* self = detail::Self<LuaBehaviour>(L);
        // The callable decides, so once OnDestroy has cleared it the script reads nil.
        if (self->AfterTrigger)
            PushScriptValue(L, self->afterTriggerValue);
        else
            lua_pushnil(L);
        return 1;
    });
}
int SetAfterTrigger(lua_State* L) {
    return Guard(L, [&] {
        LuaBehaviour* self = detail::Self<LuaBehaviour>(L);
        self->AfterTrigger = ToDelegate<void(engine::SceneObject*)>(L, 2);
        // Index 1 is the component and index 2 the assigned value. The value is kept only if it
        // gave a callable, so the getter and the callback agree.
        self->afterTriggerValue = self->AfterTrigger ? ReadScriptValue(L, 2) : shell::ScriptValue{};
        return 0;
    });
}

// nil passes so that a script can leave out one function of a long-press form; Present sorts out
// the absent ones later.
bool IsFunctionOrNil(lua_State* L, int i) {
    return lua_isfunction(L, i) || lua_isnil(L, i);
}
LuaBehaviour::ScriptFunctionPtr FunctionAt(lua_State* L, int i) {
    return MakeScriptFunction(Stack<LuaFunction>::Check(L, i));
}

// AddClick(self, go, fn [, throttle | _self [, data | throttle [, throttle]]]): the form is chosen
// by the count, then by the type of the last argument (with four, a boolean before a table; with
// five, a table before a boolean).
int AddClick(lua_State* L) {
    return Guard(L, [&] {
        const int n = lua_gettop(L);
        LuaBehaviour::ClickForm form;
        auto self = [&] {
            form.hasSelf = true;
            form.self = ReadScriptValue(L, 4);
        };
        auto data = [&] {
            form.hasData = true;
            form.data = ReadScriptValue(L, 5);
        };
        if (n == 3) {
        } else if (n == 4 && lua_isboolean(L, 4)) {
            form.throttle = lua_toboolean(L, 4) != 0;
        } else if (n == 4 && lua_istable(L, 4)) {
            self();
        } else if (n == 5 && lua_istable(L, 5)) {
            // The table at 5 settles the form whatever stands at 4. For example b:AddClick(go, fn,
            // t1, t2) has n = 5; on a button fn receives (t1, go, t2), and the throttle stays on.
            self();
            data();
        } else if (n == 5 && lua_isboolean(L, 5)) {
            self();
            // b:AddClick(go, fn, t, false) ends here: on a button fn receives (t, go) and is not
            // throttled.
            form.throttle = lua_toboolean(L, 5) != 0;
        } else if (n == 6) {
            self();
            data();
            form.throttle = Stack<bool>::Check(L, 6);
        } else {
            ThrowInvalidArguments(L);
        }
        LuaBehaviour* behaviour = detail::Self<LuaBehaviour>(L);
        auto* go = Stack<engine::SceneObject*>::Check(L, 2);
        behaviour->AddClick(go, FunctionAt(L, 3), std::move(form));
        return 0;
    });
}

// AddLongClick(self, go, delay, ...): the forms of four, five, seven and eight arguments; of the
// three eight-argument forms the first that matches is taken.
int AddLongClick(lua_State* L) {
    return Guard(L, [&] {
        const int n = lua_gettop(L);
        // True when count slots starting at from each hold a function or nil; functionsAt(4, 3)
        // covers 4, 5 and 6.
        auto functionsAt = [&](int from, int count) {
            for (int i = from; i < from + count; ++i)
                if (!IsFunctionOrNil(L, i)) return false;
            return true;
        };
        LuaBehaviour::LongClickForm form;
        auto withData = [&](int at) {
            form.hasData = true;
            form.data = ReadScriptValue(L, at);
        };
        if (n == 4 && lua_isnumber(L, 3) && IsFunctionOrNil(L, 4)) {
            form.longFn = FunctionAt(L, 4);
        } else if (n == 5 && lua_isnumber(L, 3) && lua_isnumber(L, 4) && IsFunctionOrNil(L, 5)) {
            form.repeat = true;
            form.interval = static_cast<float>(lua_tonumber(L, 4));
            form.longFn = FunctionAt(L, 5);
        } else if (n == 7 && lua_isnumber(L, 3) && functionsAt(4, 3)) {
            // For example b:AddLongClick(go, 0.5, f, nil, g, t) has n = 7: long press f, no short
            // press, release g, data t.
            form.functions = 3;
            form.longFn = FunctionAt(L, 4);
            form.clickFn = FunctionAt(L, 5);
            form.upFn = FunctionAt(L, 6);
            withData(7);
        } else if (n == 8 && lua_isnumber(L, 3) && functionsAt(4, 4) &&
                   (lua_istable(L, 8) || lua_isboolean(L, 8))) {
            // Four functions, then a data table or the throttle switch.
            form.functions = 4;
            form.longFn = FunctionAt(L, 4);
            form.clickFn = FunctionAt(L, 5);
            form.downFn = FunctionAt(L, 6);
            form.upFn = FunctionAt(L, 7);
            if (lua_istable(L, 8))
                withData(8);
            else
                form.throttle = lua_toboolean(L, 8) != 0;
        } else if (n == 8 && lua_isnumber(L, 3) && lua_isnumber(L, 4) && functionsAt(5, 3)) {
            // Reached only when the four-function form did not match. A number at 4 is neither a
            // function nor nil, so it is turned down there and taken as the interval here.
            form.functions = 3;
            form.repeat = true;
            form.interval = static_cast<float>(lua_tonumber(L, 4));
            form.longFn = FunctionAt(L, 5);
            form.clickFn = FunctionAt(L, 6);
            form.upFn = FunctionAt(L, 7);
            withData(8);
        } else {
            ThrowInvalidArguments(L);
        }
        // Each form above requires a number at 3, so one read serves them all.
        form.delay = static_cast<float>(lua_tonumber(L, 3));
        LuaBehaviour* behaviour = detail::Self<LuaBehaviour>(L);
        auto* go = Stack<engine::SceneObject*>::Check(L, 2);
        behaviour->AddLongClick(go, std::move(form));
        return 0;
    });
}

// Turns the Lua function into the shared ScriptFunction the method takes. The unary plus makes the
// lambda a plain function pointer, which can then be a template argument.
constexpr auto kAddValueChange = +[](LuaBehaviour& b, engine::SceneObject* go, LuaFunction fn) {
    b.AddValueChange(go, MakeScriptFunction(std::move(fn)));
};

// The component itself is left out of each line, so a line with three parameters matches a branch
// for n == 4.
std::string AddClickText() {
    return ":(ZarvoEngine.SceneObject, function) => nothing\n"
           ":(ZarvoEngine.SceneObject, function, boolean) => nothing\n"
           ":(ZarvoEngine.SceneObject, function, table) => nothing\n"
           ":(ZarvoEngine.SceneObject, function, table, table) => nothing\n"
           ":(ZarvoEngine.SceneObject, function, table, boolean) => nothing\n"
           ":(ZarvoEngine.SceneObject, function, table, table, boolean) => nothing";
}
std::string AddLongClickText() {
    return ":(ZarvoEngine.SceneObject, number, function) => nothing\n"
           ":(ZarvoEngine.SceneObject, number, number, function) => nothing\n"
           ":(ZarvoEngine.SceneObject, number, function, function, function, table) => nothing\n"
           ":(ZarvoEngine.SceneObject, number, function, function, function, function, table) => nothing\n"
           ":(ZarvoEngine.SceneObject, number, function, function, function, function, boolean) => nothing\n"
           ":(ZarvoEngine.SceneObject, number, number, function, function, function, table) => nothing";
}
std::string AfterTriggerText() {
    return ":System.Action_ZarvoEngine_SceneObject";
}

}  // namespace lua_behaviour_wrap

// Referring to each recorded member is what instantiates it: a static member of a class template
// is not initialised unless something uses it.
static void LuaBehaviourWrap(Registrar& r) {
    using namespace lua_behaviour_wrap;
    (void)Described<&AddClick, &AddClickText>::recorded;
    (void)Described<&AddLongClick, &AddLongClickText>::recorded;
    (void)Described<&GetAfterTrigger, &AfterTriggerText>::recorded;
    r.BeginClass<LuaBehaviour, View>("LuaBehaviour");
    r.Function("AddClick", AddClick);
    r.Function("RemoveClick", Function<&LuaBehaviour::RemoveClick>);
    r.Function("RemoveValueChange", Function<&LuaBehaviour::RemoveValueChange>);
    r.Function("ClearClick", Function<&LuaBehaviour::ClearClick>);
    r.Function("AddLongClick", AddLongClick);
    r.Function("AddValueChange", Function<kAddValueChange>);
    r.Variable("AfterTrigger", GetAfterTrigger, SetAfterTrigger);
    r.EndClass();
}

namespace {

void RegisterLuaBehaviourComponents(engine::ComponentRegistry& registry) {
    registry.Register<ClientFramework::LuaBehaviour>("LuaBehaviour").Base("View");
}

// Hands over the script wrap and the component registration as one offer under the
// namespace-qualified name; the component itself is registered under the short one.
const shell::ClassOffer kLuaBehaviourOffer{"script", "ClientFramework.LuaBehaviour", LuaBehaviourWrap,
                                           RegisterLuaBehaviourComponents};

}  // namespace
