/*
 * Exposes one language configuration to Lua: its three texts can be read and written, its two
 * names only read.
 */
#include "config/localisation/LanguageMgr.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/lua/ScriptTypes.h"
#include "shell/ClassOffer.h"

using namespace engine::lua;
using Config = LanguageMgr::Config;

// Registered inside the module LanguageMgr, so scripts reach it as LanguageMgr.Config.
static void LanguageMgrConfigWrap(Registrar& r) {
    r.BeginClass<Config>("Config");
    // A configuration made here keeps language at Unknown, because no variable below sets it; a
    // search by language therefore matches it only when asked for Unknown.
    r.Function("New", Function<&Config::New>);
    r.Variable("Display", Getter<&Config::Display>, Setter<&Config::Display>);
    r.Variable("Variant", Getter<&Config::Variant>, Setter<&Config::Variant>);
    r.Variable("SpVariant", Getter<&Config::SpVariant>, Setter<&Config::SpVariant>);
    r.Variable("VariantName", Getter<&Config::VariantName>, nullptr);
    r.Variable("LanguageName", Getter<&Config::LanguageName>, nullptr);
    r.EndClass();
}

namespace {

const shell::ClassOffer kLanguageMgrConfigOffer{"config", "LanguageMgr.Config", LanguageMgrConfigWrap,
                                                nullptr};

}  // namespace
