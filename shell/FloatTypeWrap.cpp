#include "engine/lua/LuaRegistrar.h"
#include "shell/ShellPorts.h"
#include "shell/ShellWraps.h"

using namespace engine::lua;

void FloatTypeWrap(Registrar& r) {
    r.BeginEnum<FloatType>("FloatType");
    r.EnumValue("NETCONNECTING", static_cast<double>(FloatType::NETCONNECTING));
    r.EnumValue("NORMALWAITTING", static_cast<double>(FloatType::NORMALWAITTING));
    r.EndEnum();
}
