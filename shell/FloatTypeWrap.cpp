/*
 * Gives Lua the FloatType enum, taking both numbers from the C++ enumerators so that scripts
 * follow when those change, and offers it under that name.
 */
#include "engine/lua/LuaRegistrar.h"
#include "shell/ClassOffer.h"
#include "shell/ShellPorts.h"

using namespace engine::lua;

namespace float_type_wrap {

void FloatTypeWrap(Registrar& r) {
    r.BeginEnum<FloatType>("FloatType");
    r.EnumValue("NETCONNECTING", static_cast<double>(FloatType::NETCONNECTING));
    r.EnumValue("NORMALWAITTING", static_cast<double>(FloatType::NORMALWAITTING));
    r.EndEnum();
}

const shell::ClassOffer kFloatTypeOffer{"shell", "FloatType", FloatTypeWrap, nullptr};

}  // namespace float_type_wrap
