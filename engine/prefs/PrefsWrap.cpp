/*
 * Exposes the process-wide preference store to Lua as a static library. The captureless lambdas
 * are turned into plain function pointers so that they can be template arguments of the binding
 * helpers, and they look the store up at call time instead of holding it. Setters change the
 * store's values; a script that wants the file written at once calls Save and gets its result.
 */
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsWraps.h"

namespace engine::lua {

// ZarvoEngine.Prefs: the stored preferences.
namespace {
constexpr auto kHasKey = +[](std::string k) { return Prefs::Get().HasKey(k); };
constexpr auto kDeleteKey = +[](std::string k) { Prefs::Get().DeleteKey(k); };
constexpr auto kDeleteAll = +[]() { Prefs::Get().DeleteAll(); };
// A function pointer carries no default arguments, so the getters have a form for each argument
// count; the short one falls back to the default declared in Prefs, 0 for GetInt.
constexpr auto kGetInt1 = +[](std::string k) { return Prefs::Get().GetInt(k); };
constexpr auto kGetInt2 = +[](std::string k, int32_t d) { return Prefs::Get().GetInt(k, d); };
constexpr auto kGetFloat1 = +[](std::string k) { return Prefs::Get().GetFloat(k); };
constexpr auto kGetFloat2 = +[](std::string k, float d) { return Prefs::Get().GetFloat(k, d); };
constexpr auto kGetString1 = +[](std::string k) { return Prefs::Get().GetString(k); };
constexpr auto kGetString2 = +[](std::string k, std::string d) { return Prefs::Get().GetString(k, d); };
constexpr auto kSetInt = +[](std::string k, int32_t v) { Prefs::Get().SetInt(k, v); };
constexpr auto kSetFloat = +[](std::string k, float v) { Prefs::Get().SetFloat(k, v); };
constexpr auto kSetString = +[](std::string k, std::string v) { Prefs::Get().SetString(k, v); };
constexpr auto kSave = +[]() { return Prefs::Get().Save(); };
}  // namespace

void PrefsWrap(Registrar& r) {
    r.BeginStaticLib("Prefs");
    r.Function("HasKey", Function<kHasKey>);
    r.Function("DeleteKey", Function<kDeleteKey>);
    r.Function("DeleteAll", Function<kDeleteAll>);
    // Both forms go under one script name, so a form added above must be listed here too.
    r.Function("GetInt", Overloads<kGetInt1, kGetInt2>);
    r.Function("GetFloat", Overloads<kGetFloat1, kGetFloat2>);
    r.Function("GetString", Overloads<kGetString1, kGetString2>);
    r.Function("SetInt", Function<kSetInt>);
    r.Function("SetFloat", Function<kSetFloat>);
    r.Function("SetString", Function<kSetString>);
    r.Function("Save", Function<kSave>);
    r.EndStaticLib();
}

}  // namespace engine::lua
