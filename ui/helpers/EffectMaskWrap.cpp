/*
 * Makes EffectMask known to Lua, with no members of its own there, and to the component registry.
 */
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "shell/ClassOffer.h"
#include "ui/helpers/EffectMask.h"

using namespace engine::lua;

namespace effect_mask_wrap {

void EffectMaskWrap(Registrar& r) {
    r.BeginClass<EffectMask, engine::Component>("EffectMask");
    r.EndClass();
}

void RegisterEffectMaskComponents(engine::ComponentRegistry& registry) {
    using engine::fields::Member;
    // Only maskMode is kept as a field; the remaining state is worked out again while the
    // component runs.
    registry.Register<EffectMask>("EffectMask").Field(Member("maskMode", &EffectMask::maskMode));
}

const shell::ClassOffer kEffectMaskOffer{"ui", "EffectMask", EffectMaskWrap, RegisterEffectMaskComponents};

}  // namespace effect_mask_wrap
