/*
 * Exposes the panel manager to scripts and to the component registry through one class offer.
 * Small captureless lambdas narrow the native calls to the argument lists scripts may use, while
 * CreatePanel reads the Lua stack by hand because it takes a function and a free-form value.
 * Nothing here keeps state; calls go straight on to the class-wide PanelManager.
 */
#include "engine/lua/LuaDescribe.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/lua/ScriptTypes.h"
#include "engine/world/ComponentRegistry.h"
#include "script/ui/PanelManager.h"
#include "shell/ClassOffer.h"
#include "shell/ScriptValueWraps.h"

using namespace engine::lua;
using ClientFramework::PanelManager;

namespace panel_manager_wrap {
constexpr auto kGetInst = +[]() { return PanelManager::GetInst(); };
constexpr auto kGetInstOn = +[](engine::SceneObject* host) { return PanelManager::GetInst(host); };
// Leaves keepResource at its default of false, so a panel closed by a script does not ask to keep
// its template.
constexpr auto kClosePanelUI = +[](engine::SceneObject* panel) { PanelManager::ClosePanelUI(panel); };

std::string CreatePanelText() {
    return ".(string, function or nil, table) => nothing";
}

// CreatePanel(path, func or nil, selfTable): func(selfTable, panel) once the panel exists.
int CreatePanel(lua_State* L) {
    (void)Described<&CreatePanel, &CreatePanelText>::recorded;
    // The whole body runs inside Guard, including the argument checks, so a failed check leaves
    // through it as well.
    return Guard(L, [&] {
        // Exactly three arguments are needed: CreatePanel(path, nil, self) passes,
        // CreatePanel(path, nil) does not, so a missing function must be written as nil.
        if (lua_gettop(L) != 3) ThrowNoOverload(L);
        std::string path = Stack<std::string>::Check(L, 1);
        auto func = MakeScriptFunction(Stack<LuaFunction>::Check(L, 2));
        // Function and self value are handed over together, as the panel is made only after this
        // call has returned.
        PanelManager::CreatePanel(path, std::move(func), ReadScriptValue(L, 3));
        // The count of Lua results; the panel reaches the script through func alone.
        return 0;
    });
}

}  // namespace panel_manager_wrap

static void PanelManagerWrap(Registrar& r) {
    using namespace panel_manager_wrap;
    r.BeginClass<PanelManager, engine::Component>("PanelManager");
    r.Function("GetInst", Overloads<kGetInst, kGetInstOn>);
    // Registered as it stands, without the Function wrapper, since it already has the form of a
    // Lua C function.
    r.Function("CreatePanel", CreatePanel);
    r.Function("ClosePanelUI", Function<kClosePanelUI>);
    r.EndClass();
}

namespace {

void RegisterPanelManagerComponents(engine::ComponentRegistry& registry) {
    registry.Register<ClientFramework::PanelManager>("PanelManager");
}

const shell::ClassOffer kPanelManagerOffer{"script", "ClientFramework.PanelManager", PanelManagerWrap,
                                           RegisterPanelManagerComponents};

}  // namespace
