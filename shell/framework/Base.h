#pragma once
#include <string>
#include <vector>

#include "engine/world/Component.h"
#include "shell/framework/ILuaManager.h"
#include "shell/framework/Message.h"

class GameFacade;

// The component root of every manager and view: a cached route to the Lua manager and the calls
// by which a view subscribes to and unsubscribes from message names.
class Base : public engine::Component {
  public:
    // The manager registered as "LuaManager": looked up once it exists and cached; none before
    // (looked up again on the next call). A manager of another class is a type error.
    shell::ILuaManager* GetLuaManager();
    // Nothing for an empty list.
    void RegisterMessage(IView* view, const std::vector<std::string>& names);
    void RemoveMessage(IView* view, const std::vector<std::string>& names);

  private:
    GameFacade* facade_ = nullptr;
    engine::Handle<engine::Component> luaManagerObject_;
    shell::ILuaManager* luaManager_ = nullptr;
};

// Marks the long-lived manager classes.
class IManager {
  public:
    virtual ~IManager() = default;
};

// The root of the managers: no behaviour of its own.
class Manager : public Base, public IManager {};

// The component base of views: listens to messages, and ignores them unless a subclass does not.
class View : public Base, public IView {
  public:
    void OnMessage(IMessage&) override {}
};
