/*
 * Exposes the localisation service to Lua as the class LanguageService. Several members bind
 * straight to C++ methods, but formatting takes any number of values, so it is a raw Lua function
 * that reads the stack itself and collects the values before calling the service. Text lookups
 * work on the service passed as self, while the language list, the default and the shared instance
 * are class-wide.
 */
#include <vector>

#include "config/localisation/LanguageService.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/lua/ScriptTypes.h"
#include "shell/ClassOffer.h"

using namespace engine::lua;

namespace language_service_wrap {
// The third text is accepted and ignored.
constexpr auto kGetFromFile3 =
    +[](LanguageService& s, TextType type, int32_t id, std::string) { return s.GetFromFile(type, id); };

// GetFromFileWithParam(self, type, id, ...): every further value fills a placeholder; numbers,
// strings, flags and nil format as themselves, any other value as its script text.
int GetFromFileWithParam(lua_State* L) {
    return Guard(L, [&] {
        if (lua_gettop(L) < 3) ThrowNoOverload(L);
        LanguageService* self = detail::Self<LanguageService>(L);
        const auto type = Stack<TextType>::Check(L, 2);
        const auto id = Stack<int32_t>::Check(L, 3);
        std::vector<engine::FormatArg> values;
        // Indexes 1 to 3 hold self, type and id, so the values start at 4: in
        // s:GetFromFileWithParam(type, id, "a", 5), index 4 fills {0} and index 5 fills {1}.
        for (int i = 4; i <= lua_gettop(L); ++i) {
            // lua_type reports the actual type; lua_isnumber would also accept a string such as
            // "12" and lose the difference between the two.
            switch (lua_type(L, i)) {
                case LUA_TNIL:
                    values.emplace_back(nullptr);
                    break;
                case LUA_TBOOLEAN:
                    values.emplace_back(lua_toboolean(L, i) != 0);
                    break;
                case LUA_TNUMBER:
                    values.emplace_back(static_cast<double>(lua_tonumber(L, i)));
                    break;
                case LUA_TSTRING:
                    values.emplace_back(Stack<std::string>::Check(L, i));
                    break;
                default:
                    values.emplace_back(std::string(luaL_typename(L, i)));
                    break;
            }
        }
        Push(L, self->GetFromFileWithParam(type, id, std::span<const engine::FormatArg>(values)));
        return 1;
    });
}
// The variable exists for its initialiser: the comma expression records the signature text and
// then yields true.
[[maybe_unused]] const bool kWithParamDescribed =
    (RecordDescription(GetFromFileWithParam,
                       [] { return ":(" + TypeText<TextType>::Get() + ", integer, any...) => string"; }),
     true);
// The instance form forgets the shared service, as the class-wide one does.
constexpr auto kClear = +[](LanguageService&) { LanguageService::Clear(); };
constexpr auto kNew = +[]() { return std::make_shared<LanguageService>(); };
}  // namespace language_service_wrap

static void LanguageServiceWrap(Registrar& r) {
    using namespace language_service_wrap;
    r.BeginClass<LanguageService>("LanguageService");
    r.Function("GetFromFile", Overloads<&LanguageService::GetFromFile, kGetFromFile3>);
    r.Function("GetFromFileWithParam", GetFromFileWithParam);
    r.Function("Clear", Function<kClear>);
    r.Function("New", Function<kNew>);
    // Assigning the list reloads nothing; it affects only the check in later SetLanguage calls.
    r.Variable("Languages", Getter<&LanguageService::Languages>, Setter<&LanguageService::SetLanguages>);
    r.Variable("Instance", Getter<&LanguageService::Instance>, nullptr);
    r.Variable("Default", Getter<&LanguageService::Default>, nullptr);
    // Assigning Language runs SetLanguage, so it reloads the tables and also moves Default.
    r.Variable("Language", Getter<&LanguageService::Language>, Setter<&LanguageService::SetLanguage>);
    r.EndClass();
}

namespace {

const shell::ClassOffer kLanguageServiceOffer{"config", "LanguageService", LanguageServiceWrap, nullptr};

}  // namespace
