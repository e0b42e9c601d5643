/*
 * Offers PoolRootType to Lua; the integers are written out by hand, so they must stay equal to
 * those of the C++ enum.
 */
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/ScriptTypes.h"
#include "resources/pools/PoolRootType.h"
#include "shell/ClassOffer.h"

static void PoolRootTypeWrap(engine::lua::Registrar& r) {
    r.BeginEnum<PoolRootType>("PoolRootType");
    r.EnumValue("ACTOR", 0);
    r.EnumValue("SKILL", 1);
    r.EnumValue("OTHER", 2);
    r.EndEnum();
}

namespace {

const shell::ClassOffer kPoolRootTypeOffer{"resources", "PoolRootType", PoolRootTypeWrap, nullptr};

}  // namespace
