#include "engine/lua/EngineModule.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/prefs/Prefs.h"

namespace engine::lua {

// ZarvoEngine.Prefs: the stored preferences.
namespace {
constexpr auto kPrefs0 = +[](std::string k) { return Prefs::Get().HasKey(k); };
constexpr auto kPrefs1 = +[](std::string k) { Prefs::Get().DeleteKey(k); };
constexpr auto kPrefs2 = +[]() { Prefs::Get().DeleteAll(); };
constexpr auto kPrefs3 = +[](std::string k) { return Prefs::Get().GetInt(k); };
constexpr auto kPrefs4 = +[](std::string k, int32_t d) { return Prefs::Get().GetInt(k, d); };
constexpr auto kPrefs5 = +[](std::string k) { return Prefs::Get().GetFloat(k); };
constexpr auto kPrefs6 = +[](std::string k, float d) { return Prefs::Get().GetFloat(k, d); };
constexpr auto kPrefs7 = +[](std::string k) { return Prefs::Get().GetString(k); };
constexpr auto kPrefs8 = +[](std::string k, std::string d) { return Prefs::Get().GetString(k, d); };
constexpr auto kPrefs9 = +[](std::string k, int32_t v) { Prefs::Get().SetInt(k, v); };
constexpr auto kPrefs10 = +[](std::string k, float v) { Prefs::Get().SetFloat(k, v); };
constexpr auto kPrefs11 = +[](std::string k, std::string v) { Prefs::Get().SetString(k, v); };
constexpr auto kPrefs12 = +[]() { return Prefs::Get().Save(); };
}  // namespace

void PrefsWrap(Registrar& r) {
    r.BeginStaticLib("Prefs");
    r.Function("HasKey", Function<kPrefs0>);
    r.Function("DeleteKey", Function<kPrefs1>);
    r.Function("DeleteAll", Function<kPrefs2>);
    r.Function("GetInt", Overloads<kPrefs3, kPrefs4>);
    r.Function("GetFloat", Overloads<kPrefs5, kPrefs6>);
    r.Function("GetString", Overloads<kPrefs7, kPrefs8>);
    r.Function("SetInt", Function<kPrefs9>);
    r.Function("SetFloat", Function<kPrefs10>);
    r.Function("SetString", Function<kPrefs11>);
    r.Function("Save", Function<kPrefs12>);
    r.EndStaticLib();
}

}  // namespace engine::lua
