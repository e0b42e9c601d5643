#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/ui/InputField.h"
#include "engine/world/ComponentRegistry.h"
#include "shell/ClassOffer.h"
#include "ui/widgets/WidgetWraps.h"
#include "ui/widgets/input/UICharLimit.h"

using namespace engine::lua;

namespace ui_char_limit_wrap {

using U = UICharLimit;

void UICharLimitWrap(Registrar& r) {
    using namespace widget_wraps;
    r.BeginClass<U, engine::Component>("UICharLimit");
    r.Function("SetCharLimit", Function<&U::SetCharLimit>);
    r.Function("OnEnable", Function<&U::OnEnable>);
    Var<&U::CharLimit>(r, "CharLimit");
    r.EndClass();
}

void RegisterUICharLimitComponents(engine::ComponentRegistry& registry) {
    registry.Register<U>("UICharLimit").Field("CharLimit", &U::CharLimit).Ref("_input", &U::_input);
}

const shell::ClassOffer kUICharLimitOffer{"ui", "UICharLimit", UICharLimitWrap,
                                          RegisterUICharLimitComponents};

}  // namespace ui_char_limit_wrap
