/*
 * Exposes HollowOutMask to Lua and registers it as a component with one data field, IsHollowEvent.
 * Scripts can call SetTarget, which also refreshes the hole.
 */
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "shell/ClassOffer.h"
#include "ui/widgets/HollowOutMask.h"

using namespace engine::lua;

namespace hollow_out_mask_wrap {

void HollowOutMaskWrap(Registrar& r) {
    r.BeginClass<HollowOutMask, engine::MaskableGraphic>("HollowOutMask");
    r.Function("SetTarget", Function<&HollowOutMask::SetTarget>);
    r.Variable("IsHollowEvent", Getter<&HollowOutMask::IsHollowEvent>, Setter<&HollowOutMask::IsHollowEvent>);
    r.Constant("Sqrt2", HollowOutMask::Sqrt2);
    r.EndClass();
}

// Base names the parent component by string, matching the MaskableGraphic base that the Lua
// binding gives as a type.
void RegisterHollowOutMaskComponents(engine::ComponentRegistry& registry) {
    using engine::fields::Member;
    registry.Register<HollowOutMask>("HollowOutMask")
        .Base("MaskableGraphic")
        .Field(Member("IsHollowEvent", &HollowOutMask::IsHollowEvent));
}

// The offer uses a qualified name, while the Lua class and the component use the short one.
const shell::ClassOffer kHollowOutMaskOffer{"ui", "ZarvoEngine.UI.HollowOutMask", HollowOutMaskWrap,
                                            RegisterHollowOutMaskComponents};

}  // namespace hollow_out_mask_wrap
