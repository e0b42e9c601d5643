#include "config/localisation/LanguageMgr.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/lua/ScriptError.h"
#include "engine/lua/ScriptTypes.h"
#include "shell/ClassOffer.h"

using namespace engine::lua;

namespace language_mgr_wrap {
using Language = LanguageMgr::DeviceLanguage;
using Names = std::vector<std::string>;

// An absent list changes nothing, as an empty one.
constexpr auto kSetSupport1 = +[](LanguageMgr& m, std::optional<Names> names) {
    if (names) m.SetSupport(*names);
};
constexpr auto kSetSupport2 = +[](LanguageMgr& m, std::optional<Names> names, bool force) {
    if (names) m.SetSupport(*names, force);
};
// A name without a built-in language is an error of the calling script.
constexpr auto kGetUnusedVariant = +[](LanguageMgr& m, std::string name) {
    std::optional<Names> unused = m.GetUnusedVariant(name);
    if (!unused) throw ScriptError("GetUnusedVariant: no language configuration for " + name);
    return *unused;
};
// The list scripts pass is searched as given; nil searches nothing.
constexpr auto kIsSupportIn =
    +[](LanguageMgr&, Language language, std::optional<LanguageMgr::ConfigList> configs) {
        return LanguageMgr::IsSupportIn(language, configs ? &*configs : nullptr);
    };
constexpr auto kFindVariant1 = +[](LanguageMgr& m, std::string name) { return m.FindVariant(name); };
constexpr auto kInstance = +[]() { return &LanguageMgr::Instance(); };
}  // namespace language_mgr_wrap

// No New: scripts reach the one manager through Instance.
static void LanguageMgrWrap(Registrar& r) {
    using namespace language_mgr_wrap;
    r.BeginClass<LanguageMgr>("LanguageMgr");
    r.Function("SetSavedLanguage", Function<&LanguageMgr::SetSavedLanguage>);
    r.Function("SetSupport", Overloads<kSetSupport1, kSetSupport2>);
    r.Function("IsSupport", Function<&LanguageMgr::IsSupport>);
    r.Function("_IsSupport", Function<kIsSupportIn>);
    r.Function("FindVariant", Overloads<kFindVariant1, &LanguageMgr::FindVariant>);
    r.Function("GetUnusedVariant", Function<kGetUnusedVariant>);
    r.Variable("SupportList", Getter<&LanguageMgr::SupportList>, nullptr);
    r.Variable("Instance", Getter<kInstance>, nullptr);
    r.Variable("Variant", Getter<&LanguageMgr::Variant>, nullptr);
    r.Variable("LanguageName", Getter<&LanguageMgr::LanguageName>, nullptr);
    r.EndClass();
}

namespace {

const shell::ClassOffer kLanguageMgrOffer{"config", "LanguageMgr", LanguageMgrWrap, nullptr};

}  // namespace
