/*
 * Binds the waiting and fade services to Lua and wraps their shared instances as script values.
 * Each wrap function lists one class's script names; simple methods go through the Function
 * template, while overloaded or optional arguments use the adapters at the top. The two
 * ScriptValue functions at the end ask for the instance first and then hand out a share of it, so
 * Lua and the C++ side keep the same object alive.
 */
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/lua/ScriptTypes.h"
#include "login/panels/PanelManagersWraps.h"
#include "login/panels/UI_FadeInOut_Manager.h"
#include "login/panels/UI_Waiting_Panel_Manager.h"
#include "shell/ClassOffer.h"
#include "shell/ScriptValueWraps.h"

using namespace engine::lua;
using Waiting = UI_Waiting_Panel_Manager;

namespace panel_managers_wrap {

// A shared plain object pushed as its class, the state holding a share of it.
template <class T>
class SharedObjectValue final : public shell::ScriptPushable {
  public:
    explicit SharedObjectValue(std::shared_ptr<T> object) : object_(std::move(object)) {}
    void Push(lua_State* L) const override { Stack<std::shared_ptr<T>>::Push(L, object_); }

  private:
    std::shared_ptr<T> object_;
};

// No object gives an empty script value instead of a holder around null.
template <class T>
shell::ScriptValue ValueOf(std::shared_ptr<T> object) {
    if (!object) return {};
    return std::shared_ptr<const shell::ScriptHeld>(
        std::make_shared<SharedObjectValue<T>>(std::move(object)));
}

// The plus turns each lambda into a plain function pointer, a constant that Overloads can take as
// a template argument; the two differ in whether the script passes a delay.
constexpr auto kShow1 = +[](Waiting& w, FloatType kind) { w.ShowUI(kind); };
constexpr auto kShow2 = +[](Waiting& w, FloatType kind, float delay) { w.ShowUI(kind, delay); };

// FadeIn / FadeOut (self, duration, luaFunc or nil, action or nil).
template <bool ToBlack>
int Fade(lua_State* L) {
    return Guard(L, [&] {
        // The count includes self at index 1, so obj:FadeIn(0.5) has 2 and obj:FadeIn(0.5, nil, f)
        // has 4.
        if (lua_gettop(L) < 2 || lua_gettop(L) > 4) ThrowNoOverload(L);
        UI_FadeInOut_Manager* self = detail::Self<UI_FadeInOut_Manager>(L);
        const float duration = Stack<float>::Check(L, 2);
        std::shared_ptr<shell::ScriptFunction> luaFunc;
        // Anything but a function here or at index 4, nil included, counts as an absent callback
        // and raises no error.
        if (lua_gettop(L) >= 3 && lua_isfunction(L, 3))
            luaFunc = MakeScriptFunction(Stack<LuaFunction>::Check(L, 3));
        std::function<void()> action;
        if (lua_gettop(L) >= 4 && lua_isfunction(L, 4)) {
            // The shared wrapper is captured by value, so it lives as long as some copy of the
            // action exists.
            auto fn = MakeScriptFunction(Stack<LuaFunction>::Check(L, 4));
            action = [fn] { fn->Call({}); };
        }
        if (!self) return 0;
        if (ToBlack)
            self->FadeIn(duration, std::move(luaFunc), std::move(action));
        else
            self->FadeOut(duration, std::move(luaFunc), std::move(action));
        return 0;
    });
}
}  // namespace panel_managers_wrap

static void UI_Waiting_Panel_ManagerWrap(Registrar& r) {
    using namespace panel_managers_wrap;
    r.BeginClass<Waiting>("UI_Waiting_Panel_Manager");
    r.Function("GetInstance", Function<&Waiting::GetInstance>);
    r.Function("ShowImageBG", Function<&Waiting::ShowImageBG>);
    r.Function("SetSilentMode", Function<&Waiting::SetSilentMode>);
    r.Function("SetForceSilentMode", Function<&Waiting::SetForceSilentMode>);
    r.Function("ShowUI", Overloads<kShow1, kShow2>);
    r.Function("HideUI", Function<&Waiting::HideUI>);
    r.Function("ClearState", Function<&Waiting::ClearState>);
    r.Function("CheckAndHideFloatUI", Function<&Waiting::CheckAndHideFloatUI>);
    r.Function("ClosedUI", Function<&Waiting::ClosedUI>);
    r.Variable("_netConnectingState", Getter<&Waiting::_netConnectingState>,
               Setter<&Waiting::_netConnectingState>);
    r.Function("New", Function<&Make<Waiting>>);
    r.EndClass();
}

static void UI_FadeInOut_ManagerWrap(Registrar& r) {
    using namespace panel_managers_wrap;
    r.BeginClass<UI_FadeInOut_Manager>("UI_FadeInOut_Manager");
    r.Function("GetInst", Function<&UI_FadeInOut_Manager::GetInst>);
    r.Function("CloseUI", Function<&UI_FadeInOut_Manager::CloseUI>);
    r.Function("FadeIn", Fade<true>);
    r.Function("FadeOut", Fade<false>);
    r.Function("IsExist", Function<&UI_FadeInOut_Manager::IsExist>);
    r.Function("New", Function<&Make<UI_FadeInOut_Manager>>);
    r.EndClass();
}

shell::ScriptValue FadeInOutManagerScriptValue() {
    using namespace panel_managers_wrap;
    // Shared() is empty until GetInst has made the service, so the order of these two calls
    // matters. Making it also starts opening the fade panel.
    UI_FadeInOut_Manager::GetInst();
    return ValueOf(UI_FadeInOut_Manager::Shared());
}

shell::ScriptValue WaitingPanelManagerScriptValue() {
    using namespace panel_managers_wrap;
    UI_Waiting_Panel_Manager::GetInstance();
    return ValueOf(UI_Waiting_Panel_Manager::Shared());
}

namespace {

// The wrap functions are static, so they are handed out through these offers and not called by
// name elsewhere.
const shell::ClassOffer kUI_Waiting_Panel_ManagerOffer{"login", "UI_Waiting_Panel_Manager",
                                                       UI_Waiting_Panel_ManagerWrap, nullptr};
const shell::ClassOffer kUI_FadeInOut_ManagerOffer{"login", "UI_FadeInOut_Manager", UI_FadeInOut_ManagerWrap,
                                                   nullptr};

}  // namespace
