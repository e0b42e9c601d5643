/*
 * Registers the text ticker as a component, with its object references and its text list as named
 * fields. The offer at the end carries that function and has null where offers with a Lua wrap
 * give a class name.
 */
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/world/SceneObject.h"
#include "shell/ClassOffer.h"
#include "ui/widgets/display/UIAutoScrollText.h"

namespace ui_auto_scroll_text_fields {

void RegisterUIAutoScrollTextComponents(engine::ComponentRegistry& registry) {
    using engine::fields::Member;
    registry.Register<UIAutoScrollText>("UIAutoScrollText")
        .Ref("chatText", &UIAutoScrollText::chatText)
        .Ref("content", &UIAutoScrollText::content)
        .Ref("bornPoint", &UIAutoScrollText::bornPoint)
        .Ref("gonePoint", &UIAutoScrollText::gonePoint)
        .Field(Member("tempText", &UIAutoScrollText::tempText));
}

const shell::ClassOffer kUIAutoScrollTextOffer{"ui", nullptr, RegisterUIAutoScrollTextComponents};

}  // namespace ui_auto_scroll_text_fields
