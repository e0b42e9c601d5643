#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "shell/ClassOffer.h"
#include "shell/framework/Base.h"

using namespace engine::lua;

namespace base_wrap {
// A script passes nil for a message it has none of: nothing happens.
constexpr auto kOnMessage = +[](View& view, IMessage* message) {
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

const shell::ClassOffer kBaseOffer{"shell", "Base", BaseWrap, nullptr};
const shell::ClassOffer kManagerOffer{"shell", "Manager", ManagerWrap, nullptr};
const shell::ClassOffer kViewOffer{"shell", "View", ViewWrap, nullptr};

}  // namespace base_wrap
