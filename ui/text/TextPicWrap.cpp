#include "engine/lua/LuaApi.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/ui/EventData.h"
#include "ui/ScriptFunctionWraps.h"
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

}  // namespace

void TextPicWrap(Registrar& r) {
    r.BeginClass<TextPic, engine::Text>("TextPic");
    r.Function("SetVerticesDirty", Function<kSetVerticesDirty>);
    r.Function("OnPointerClick", Function<kOnPointerClick>);
    r.Variable("preferredWidth", Getter<kPreferredWidth>, nullptr);
    r.Variable("preferredHeight", Getter<kPreferredHeight>, nullptr);
    ScriptFunctionVariable<TextPic, &TextPic::luaFunction>::Register(r, "luaFunction");
    r.EndClass();
}
