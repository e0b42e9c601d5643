/*
 * Publishes the debug switches to Lua as a class derived from JsonConfigBase, with the shared
 * instance reachable through the class.
 */
#include "config/json/DebugConfig.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/lua/ScriptTypes.h"
#include "shell/ClassOffer.h"

using namespace engine::lua;

static void DebugConfigWrap(Registrar& r) {
    // The base named here has its own registration, in JsonConfigBaseWrap.
    r.BeginClass<DebugConfig, JsonConfigBase>("DebugConfig");
    // Gives an object apart from the shared one; flags set on it do not show in what Instance
    // returns.
    r.Function("New", Function<&Make<DebugConfig>>);
    r.Variable("log_view_flag", Getter<&DebugConfig::log_view_flag>, Setter<&DebugConfig::log_view_flag>);
    r.Variable("gm_view_flag", Getter<&DebugConfig::gm_view_flag>, Setter<&DebugConfig::gm_view_flag>);
    r.Variable("pay_debug_flag", Getter<&DebugConfig::pay_debug_flag>, Setter<&DebugConfig::pay_debug_flag>);
    r.Variable("pay_debug_flag_value", Getter<&DebugConfig::pay_debug_flag_value>,
               Setter<&DebugConfig::pay_debug_flag_value>);
    r.Variable("jsonFile", Getter<&DebugConfig::jsonFile>, Setter<&DebugConfig::jsonFile>);
    // Has no setter, so scripts can change the shared instance's flags but not swap the instance.
    r.Variable("Instance", Getter<&DebugConfig::Instance>, nullptr);
    r.Variable("ConfigStr", Getter<&DebugConfig::ConfigStr>, nullptr);
    r.EndClass();
}

namespace {

const shell::ClassOffer kDebugConfigOffer{"config", "DebugConfig", DebugConfigWrap, nullptr};

}  // namespace
