/*
 * Keeps the registry of managers and passes messages and command registrations on to the
 * MessageController. RegisterManager resolves a name in a fixed order: an existing entry, an
 * active instance in the scenes, a new component on the application object. GameFacade adds the
 * start-up: its construction registers StartUpCommand, and StartUp dispatches that message and
 * then removes the command. The registry and the cached application object are static, so they
 * belong to no single facade and last until ResetRegistry.
 */
#include "shell/framework/ManagerFacade.h"

#include "engine/base/Log.h"
#include "engine/base/StaticState.h"
#include "engine/world/Transform.h"
#include "shell/ManagerNames.h"
#include "shell/framework/StartUpCommand.h"

ManagerFacade::ManagerFacade() {
    // During base construction a virtual call would not reach GameFacade's override; the qualified
    // name makes that plain.
    ManagerFacade::Initialize();
}

void ManagerFacade::Initialize() {
    if (!controller) controller = &MessageController::Instance();
}

void ManagerFacade::Dispatch(const std::string& name, engine::FormatArg body) {
    // The message lives in this call's frame, so a command or view must not keep a reference to it
    // after returning.
    Message message(name, std::move(body));
    controller->ExecuteCommand(message);
}

void ManagerFacade::RegisterCommand(const std::string& name, CommandType commandType) {
    controller->RegisterCommand(name, std::move(commandType));
}

void ManagerFacade::RemoveCommand(const std::string& name) {
    controller->RemoveCommand(name);
}

void ManagerFacade::RemoveCommands(const std::vector<std::string>& names) {
    for (const auto& name : names)
        RemoveCommand(name);
}

void ManagerFacade::ThrowTypeError(const std::string& name) {
    throw engine::Error("ManagerFacade: the manager registered as " + name + " is of another class");
}

engine::Component* ManagerFacade::LookupManager(const std::string& name) const {
    for (const auto& e : managers_)
        if (e.name == name) return e.manager.Get();
    return nullptr;
}

engine::Component* ManagerFacade::RegisterManager(const std::string& name, const ManagerFactory& factory) {
    for (const auto& e : managers_) {
        if (e.name != name) continue;
        engine::Component* c = e.manager.Get();
        // The class goes unchecked when the factory has no isInstance. An entry whose handle
        // yields null still holds the name: null is returned and nothing new is made.
        if (c && factory.isInstance && !factory.isInstance(*c)) ThrowTypeError(name);
        return c;
    }
    engine::SceneObject* app = ApplicationObject();
    if (!app) {
        engine::Log::Error("[ManagerFacade]no object named GameManager; " + name + " is not registered");
        return nullptr;
    }
    engine::Component* manager = factory.findActive ? factory.findActive() : nullptr;
    if (manager) {
        // Adopted: its object goes under the application object, keeping its place in the world.
        engine::Transform& own = manager->Owner().GetTransform();
        // No move when the manager already sits on the application object, nor when that object
        // lies below the manager, since reparenting would then close a loop in the hierarchy.
        if (&manager->Owner() != app && !app->GetTransform().IsChildOf(own))
            own.SetParent(&app->GetTransform(), true);
    } else {
        // Called without a test, unlike the other two functions, so a factory must carry attach;
        // an empty std::function throws std::bad_function_call.
        manager = factory.attach(*app);
    }
    managers_.push_back({name, engine::Handle<engine::Component>(manager)});
    return manager;
}

engine::SceneObject* ManagerFacade::ApplicationObject() {
    // A failed search is not remembered: the next call looks again, so the object may appear
    // later.
    if (!applicationObject_) {
        if (auto* runtime = engine::Runtime::CurrentOrNull())
            applicationObject_.Reset(runtime->FindActive(ManagerNames::GameManager));
    }
    return applicationObject_.Get();
}

std::vector<std::string> ManagerFacade::RegisteredNames() {
    std::vector<std::string> names;
    for (const auto& e : managers_)
        names.push_back(e.name);
    return names;
}

void ManagerFacade::ResetRegistry() {
    managers_.clear();
    applicationObject_.Reset();
}

GameFacade::GameFacade() {
    GameFacade::Initialize();
}

GameFacade& GameFacade::Instance() {
    if (!instance_) instance_.reset(new GameFacade());
    return *instance_;
}

void GameFacade::Initialize() {
    // RegisterCommand needs the controller pointer this sets. During construction the base
    // constructor has set it already, and the call changes nothing.
    ManagerFacade::Initialize();
    RegisterCommand(NotificationNames::STARTUP, CommandTypeOf<StartUpCommand>());
}

void GameFacade::StartUp() {
    // The command has finished by the time it is removed. If it throws, the removal is skipped and
    // a later StartUp runs it again.
    Dispatch(NotificationNames::STARTUP);
    RemoveCommands({NotificationNames::STARTUP});
}

void GameFacade::ResetInstance() {
    // The facade holds a raw pointer to the controller, so the facade goes first and the
    // controller last.
    instance_.reset();
    ResetRegistry();
    MessageController::ResetInstance();
}

std::map<std::string, ManagerFactory>& ManagerFactories::Table() {
    // Local to the function, so the table exists even when Install is called during another file's
    // static initialisation.
    static std::map<std::string, ManagerFactory> table;
    return table;
}

void ManagerFactories::Install(const std::string& name, ManagerFactory factory) {
    Table()[name] = std::move(factory);
}

const ManagerFactory* ManagerFactories::Find(const std::string& name) {
    // The pointer returned leads into the map; installing other names leaves it valid, Clear does
    // not.
    auto it = Table().find(name);
    return it == Table().end() ? nullptr : &it->second;
}

void ManagerFactories::Clear() {
    Table().clear();
}

namespace {
// The class-wide state goes back with every other at a reset of the run (tests).
const bool kGameFacadeRegistered =
    engine::StaticState::Register("GameFacade", [] { GameFacade::ResetInstance(); });
const bool kManagerFactoriesRegistered =
    engine::StaticState::Register("ManagerFactories", [] { ManagerFactories::Clear(); });
}  // namespace
