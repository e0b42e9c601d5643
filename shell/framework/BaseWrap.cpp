#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "shell/framework/Base.h"
#include "shell/framework/FrameworkWraps.h"

using namespace engine::lua;

namespace {
// A script passes nil for a message it has none of: nothing happens.
constexpr auto kOnMessage = +[](View& view, IMessage* message) {
    if (message) view.OnMessage(*message);
};
}  // namespace

void BaseWrap(Registrar& r) {
    r.BeginClass<Base, engine::Component>("Base");
    r.EndClass();
}

void ManagerWrap(Registrar& r) {
    r.BeginClass<Manager, Base>("Manager");
    r.EndClass();
}

void ViewWrap(Registrar& r) {
    r.BeginClass<View, Base>("View");
    r.Function("OnMessage", Function<kOnMessage>);
    r.EndClass();
}
