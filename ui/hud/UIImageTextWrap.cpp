/*
 * Makes the sprite text usable from Lua and fillable from templates, joined in one offer under
 * "ui". Scripts can set a value or a single sprite and reach RawImg, while the sprite base, table
 * and spacing are set through the template fields alone.
 */
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/ui/Image.h"
#include "engine/world/ComponentRegistry.h"
#include "shell/ClassOffer.h"
#include "ui/UiScriptWraps.h"
#include "ui/hud/UIImageText.h"

using namespace engine::lua;

namespace ui_image_text_wrap {

// SetValue is overloaded, so its bare address is ambiguous. These captureless lambdas, turned into
// function pointers by the plus sign, give each form an address of its own.
constexpr auto kSetValueText = +[](UIImageText& t, std::string text) { t.SetValue(text); };
constexpr auto kSetValueNumber = +[](UIImageText& t, int32_t n) { t.SetValue(n); };

void UIImageTextWrap(Registrar& r) {
    using namespace ui_wraps;
    r.BeginClass<UIImageText, engine::Component>("UIImageText");
    r.Function("SetSprite", Function<&UIImageText::SetSprite>);
    // Both forms share one script name, and the argument decides between number and text.
    r.Function("SetValue", Overloads<kSetValueNumber, kSetValueText>);
    Var<&UIImageText::RawImg>(r, "RawImg");
    r.EndClass();
}

void RegisterUIImageTextComponents(engine::ComponentRegistry& registry) {
    registry.Register<UIImageText>("UIImageText")
        .Ref("RawImg", &UIImageText::RawImg)
        .Field("_zeroSpriteId", &UIImageText::_zeroSpriteId)
        .Field("_atlasType", &UIImageText::_atlasType)
        .Field("_spacing", &UIImageText::_spacing);
}

const shell::ClassOffer kUIImageTextOffer{"ui", "UIImageText", UIImageTextWrap,
                                          RegisterUIImageTextComponents};

}  // namespace ui_image_text_wrap
