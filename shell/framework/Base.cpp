/*
 * Gives managers and views their link to the Lua manager, and forwards a view's subscriptions to
 * the single MessageController. The Lua manager is found through the GameFacade registry on
 * demand.
 */
#include "shell/framework/Base.h"

#include "engine/base/Error.h"
#include "shell/ManagerNames.h"
#include "shell/framework/ManagerFacade.h"

shell::ILuaManager* Base::GetLuaManager() {
    // The raw interface pointer is used only while the handle tests true; otherwise the lookup
    // runs again.
    if (luaManagerObject_) return luaManager_;
    if (!facade_) facade_ = &GameFacade::Instance();
    engine::Component* found = facade_->LookupManager(ManagerNames::LuaManager);
    if (!found) return nullptr;
    auto* lua = dynamic_cast<shell::ILuaManager*>(found);
    if (!lua)
        throw engine::Error("Base.GetLuaManager: the manager registered as LuaManager is of another class");
    // Both cache fields are set after the cast has succeeded, so a manager of another class throws
    // again on the next call.
    luaManagerObject_.Reset(found);
    luaManager_ = lua;
    return lua;
}

void Base::RegisterMessage(IView* view, const std::vector<std::string>& names) {
    if (names.empty()) return;
    MessageController::Instance().RegisterViewMessages(view, names);
}

void Base::RemoveMessage(IView* view, const std::vector<std::string>& names) {
    if (names.empty()) return;
    MessageController::Instance().RemoveViewMessages(view, names);
}
