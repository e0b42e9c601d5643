#include "engine/lua/LuaApi.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "ui/ScriptFunctionWraps.h"
#include "ui/UiWraps.h"
#include "ui/text/EmojiText.h"

using namespace engine::lua;

namespace emoji_text_wrap {
constexpr auto kPreferredWidth = +[](EmojiText* t) { return t->PreferredWidth(); };
constexpr auto kPreferredHeight = +[](EmojiText* t) { return t->PreferredHeight(); };
}  // namespace emoji_text_wrap

void EmojiTextWrap(Registrar& r) {
    using namespace emoji_text_wrap;
    r.BeginClass<EmojiText, engine::Text>("EmojiText");
    ScriptFunctionVariable<EmojiText, &EmojiText::HrefClickAction>::Register(r, "HrefClickAction");
    r.Variable("IsHandleHref", Getter<&EmojiText::IsHandleHref>, Setter<&EmojiText::IsHandleHref>);
    r.Variable("preferredWidth", Getter<kPreferredWidth>, nullptr);
    r.Variable("preferredHeight", Getter<kPreferredHeight>, nullptr);
    r.EndClass();
}
