/*
 * Describes Base, Manager and View to scripts and to the component registry, with one offer per
 * class. Each offer pairs a wrap function, which declares the class and its parent to the Lua
 * registrar, with a function that registers it as a component. Only View adds a function here,
 * OnMessage.
 */
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/world/ComponentRegistry.h"
#include "shell/ClassOffer.h"
#include "shell/framework/Base.h"

using namespace engine::lua;

namespace base_wrap {
// A script passes nil for a message it has none of: nothing happens.
constexpr auto kOnMessage = +[](View& view, IMessage* message) {
    // The call is virtual, so a script that holds an AppView as a View reaches AppView's own
    // handler.
    if (message) view.OnMessage(*message);
};

void BaseWrap(Registrar& r) {
    using namespace base_wrap;
    r.BeginClass<Base, engine::Component>("Base");
    r.EndClass();
}

void ManagerWrap(Registrar& r) {
    using namespace base_wrap;
    r.BeginClass<Manager, Base>("Manager");
    r.EndClass();
}

void ViewWrap(Registrar& r) {
    using namespace base_wrap;
    r.BeginClass<View, Base>("View");
    r.Function("OnMessage", Function<kOnMessage>);
    r.EndClass();
}

void RegisterBaseComponents(engine::ComponentRegistry& registry) {
    registry.Register<Base>("Base");
}

void RegisterManagerComponents(engine::ComponentRegistry& registry) {
    registry.Register<Manager>("Manager").Base("Base");
}

void RegisterViewComponents(engine::ComponentRegistry& registry) {
    registry.Register<View>("View").Base("Base");
}

const shell::ClassOffer kBaseOffer{"shell", "Base", BaseWrap, RegisterBaseComponents};
const shell::ClassOffer kManagerOffer{"shell", "Manager", ManagerWrap, RegisterManagerComponents};
const shell::ClassOffer kViewOffer{"shell", "View", ViewWrap, RegisterViewComponents};

}  // namespace base_wrap
