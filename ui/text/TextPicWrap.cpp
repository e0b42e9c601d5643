/*
 * Exposes the inline-markup text to Lua and to the component registry, both under the name
 * "TextPic". Small adapters stand between scripts and the native methods where a script may pass
 * null or where the event's type has to be checked. The offer at the end carries the two
 * registration functions to the shell.
 */
#include "engine/base/Error.h"
#include "engine/lua/LuaApi.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/lua/ScriptTypes.h"
#include "engine/ui/EventData.h"
#include "engine/ui/ScriptEvents.h"
#include "engine/world/ComponentRegistry.h"
#include "shell/ClassOffer.h"
#include "ui/ScriptFunctionWraps.h"
#include "ui/UiWraps.h"
#include "ui/text/TextPic.h"

using namespace engine::lua;

namespace text_pic_wrap {

constexpr auto kOnPointerClick = +[](TextPic& t, engine::PointerEventData* data) {
    // The native method takes a reference, so a null from a script has to stop here.
    if (data) t.OnPointerClick(*data);
};
// The link-click event crosses as the event base (no string event class is registered): scripts
// clear it, count its stored listeners, and give it to another text, which takes its listeners.
using LinkEvent = engine::ScriptEvent<std::string>;
constexpr auto kOnHrefClick = +[](TextPic* t) -> std::shared_ptr<engine::ScriptEventBase> {
    return std::make_shared<LinkEvent>(*t, t->onHrefClick());
};
constexpr auto kSetOnHrefClick = +[](TextPic* t, engine::ScriptEventBase* event) {
    if (!event) {
        t->SetOnHrefClick({});
        return;
    }
    // The parameter is the event base, so another kind of event can arrive; it is refused before
    // the text's own event has been touched.
    auto* links = dynamic_cast<LinkEvent*>(event);
    if (!links) throw engine::Error("TextPic.onHrefClick takes the link-click event of a text");
    t->SetOnHrefClick(links->Get());
};

void TextPicWrap(Registrar& r) {
    r.BeginClass<TextPic, engine::Text>("TextPic");
    r.Function("SetVerticesDirty", Function<&TextPic::SetVerticesDirty>);
    r.Function("OnPointerClick", Function<kOnPointerClick>);
    // Both measures are computed from the laid-out text on each read, so they are given no setter.
    r.Variable("preferredWidth", Getter<&TextPic::PreferredWidth>, nullptr);
    r.Variable("preferredHeight", Getter<&TextPic::PreferredHeight>, nullptr);
    r.Variable("onHrefClick", Getter<kOnHrefClick>, Setter<kSetOnHrefClick>);
    ScriptFunctionVariable<TextPic, &TextPic::luaFunction>::Register(r, "luaFunction");
    r.EndClass();
}

void RegisterTextPicComponents(engine::ComponentRegistry& registry) {
    registry.Register<TextPic>("TextPic").Base("Text");
}

const shell::ClassOffer kTextPicOffer{"ui", "TextPic", TextPicWrap, RegisterTextPicComponents};

}  // namespace text_pic_wrap
