#include "engine/input/InputWraps.h"
#include "engine/input/VirtualInput.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"

namespace engine::lua {

namespace {
constexpr auto kGetAxis = +[](std::string name) { return VirtualInput::GetAxis(name); };
constexpr auto kIsRegistered = +[](std::string name) { return VirtualInput::IsRegistered(name); };
}  // namespace

// ZarvoEngine.VirtualInput: the axes of the on-screen controls, read by name.
void VirtualInputWrap(Registrar& r) {
    r.BeginStaticLib("VirtualInput");
    r.Function("GetAxis", Function<kGetAxis>);
    r.Function("IsRegistered", Function<kIsRegistered>);
    r.EndStaticLib();
}

}  // namespace engine::lua
