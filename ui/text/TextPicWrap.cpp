#include "engine/lua/LuaApi.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/ui/EventData.h"
#include "shell/ScriptValueWraps.h"
#include "ui/UiWraps.h"
#include "ui/text/TextPic.h"

using namespace engine::lua;

namespace {

constexpr auto kSetVerticesDirty = +[](TextPic& t) { t.SetVerticesDirty(); };
constexpr auto kOnPointerClick = +[](TextPic& t, engine::PointerEventData* data) {
    if (data) t.OnPointerClick(*data);
};
constexpr auto kPreferredWidth = +[](TextPic* t) { return t->PreferredWidth(); };
constexpr auto kPreferredHeight = +[](TextPic* t) { return t->PreferredHeight(); };

int GetLuaFunction(lua_State* L) {
    return Guard(L, [&] {
        PushScriptFunction(L, detail::Self<TextPic>(L)->luaFunction);
        return 1;
    });
}

int SetLuaFunction(lua_State* L) {
    return Guard(L, [&] {
        TextPic* self = detail::Self<TextPic>(L);
        self->luaFunction = lua_isfunction(L, 2) ? MakeScriptFunction(Stack<LuaFunction>::Check(L, 2)) : nullptr;
        return 0;
    });
}

}  // namespace

void TextPicWrap(Registrar& r) {
    r.BeginClass<TextPic, engine::Text>("TextPic");
    r.Function("SetVerticesDirty", Function<kSetVerticesDirty>);
    r.Function("OnPointerClick", Function<kOnPointerClick>);
    r.Variable("preferredWidth", Getter<kPreferredWidth>, nullptr);
    r.Variable("preferredHeight", Getter<kPreferredHeight>, nullptr);
    r.Variable("luaFunction", GetLuaFunction, SetLuaFunction);
    r.EndClass();
}
