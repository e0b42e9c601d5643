#pragma once
#include <string>
#include <string_view>

#include "engine/lua/LuaDelegate.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/ScriptTypes.h"

namespace engine::lua {

// Offers the delegate constructor of the signature as the function `name` of the module `owner`
// ("UIWarpContent" and "OnStopFun" make "UIWarpContent.OnStopFun"), so each name is written once.
// `name` must outlive the table (a literal).
template <class Signature>
void OfferDelegateCtor(ScriptTypeTable& types, std::string_view owner, const char* name) {
    types.Add(std::string(owner) + "." + name,
              [name](Registrar& r) { r.Function(name, DelegateCtor<Signature>); });
}

}  // namespace engine::lua
