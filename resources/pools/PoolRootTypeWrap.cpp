#include "engine/lua/LuaRegistrar.h"
#include "resources/ResourcesWraps.h"
#include "resources/pools/PoolRootType.h"

void PoolRootTypeWrap(engine::lua::Registrar& r) {
    r.BeginEnum<PoolRootType>("PoolRootType");
    r.EnumValue("ACTOR", 0);
    r.EnumValue("SKILL", 1);
    r.EnumValue("OTHER", 2);
    r.EndEnum();
}
