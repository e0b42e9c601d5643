/*
 * Makes NoDrawBlock known to Lua and to the component registry, adding no members of its own in
 * either place.
 */
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/world/ComponentRegistry.h"
#include "shell/ClassOffer.h"
#include "ui/helpers/NoDrawBlock.h"

using namespace engine::lua;

namespace no_draw_block_wrap {

void NoDrawBlockWrap(Registrar& r) {
    r.BeginClass<NoDrawBlock, engine::MaskableGraphic>("NoDrawBlock");
    r.EndClass();
}

void RegisterNoDrawBlockComponents(engine::ComponentRegistry& registry) {
    // The base is given by name here and by type in BeginClass, so both must change together.
    registry.Register<NoDrawBlock>("NoDrawBlock").Base("MaskableGraphic");
}

const shell::ClassOffer kNoDrawBlockOffer{"ui", "NoDrawBlock", NoDrawBlockWrap,
                                          RegisterNoDrawBlockComponents};

}  // namespace no_draw_block_wrap
