/*
 * Offers ShrinkText to scripts and to the component registry as a kind of Text, with no fields of
 * its own.
 */
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/world/ComponentRegistry.h"
#include "shell/ClassOffer.h"
#include "ui/text/ShrinkText.h"

using namespace engine::lua;

namespace shrink_text_wrap {

void ShrinkTextWrap(Registrar& r) {
    r.BeginClass<ShrinkText, engine::Text>("ShrinkText");
    // Read-only to scripts, as the value comes from the last mesh build.
    r.Variable("VisibleLines", Getter<&ShrinkText::VisibleLines>, nullptr);
    r.EndClass();
}

void RegisterShrinkTextComponents(engine::ComponentRegistry& registry) {
    registry.Register<ShrinkText>("ShrinkText").Base("Text");
}

const shell::ClassOffer kShrinkTextOffer{"ui", "ShrinkText", ShrinkTextWrap, RegisterShrinkTextComponents};

}  // namespace shrink_text_wrap
