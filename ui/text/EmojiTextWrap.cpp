/*
 * Makes EmojiText known to scripts and to the component registry as a kind of Text. The script
 * binding adds the link handler, its switch and the two preferred sizes; the registry takes the
 * switch alone as a field, and the offer names both functions.
 */
#include "engine/lua/LuaApi.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/lua/ScriptTypes.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "shell/ClassOffer.h"
#include "ui/ScriptFunctionWraps.h"
#include "ui/UiWraps.h"
#include "ui/text/EmojiText.h"

using namespace engine::lua;

namespace emoji_text_wrap {

void EmojiTextWrap(Registrar& r) {
    r.BeginClass<EmojiText, engine::Text>("EmojiText");
    ScriptFunctionVariable<EmojiText, &EmojiText::HrefClickAction>::Register(r, "HrefClickAction");
    r.Variable("IsHandleHref", Getter<&EmojiText::IsHandleHref>, Setter<&EmojiText::IsHandleHref>);
    // Goes to EmojiText's own override, which measures the display text without its link markup;
    // with no setter it is read-only to scripts.
    r.Variable("preferredWidth", Getter<&EmojiText::PreferredWidth>, nullptr);
    r.Variable("preferredHeight", Getter<&EmojiText::PreferredHeight>, nullptr);
    r.EndClass();
}

void RegisterEmojiTextComponents(engine::ComponentRegistry& registry) {
    using engine::fields::Member;
    registry.Register<EmojiText>("EmojiText")
        .Base("Text")
        .Field(Member("IsHandleHref", &EmojiText::IsHandleHref));
}

const shell::ClassOffer kEmojiTextOffer{"ui", "EmojiText", EmojiTextWrap, RegisterEmojiTextComponents};

}  // namespace emoji_text_wrap
