#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/base/Error.h"
#include "engine/world/Component.h"
#include "engine/world/Runtime.h"
#include "engine/world/SceneObject.h"
#include "shell/framework/MessageController.h"

// How the registry makes a manager of one class: finds the first active instance in the loaded
// scenes (to adopt it), attaches a new one to an object, and tells whether a component is one.
struct ManagerFactory {
    std::string className;
    std::function<engine::Component*()> findActive;
    std::function<engine::Component*(engine::SceneObject&)> attach;
    std::function<bool(const engine::Component&)> isInstance;
};

template <class T>
ManagerFactory ManagerFactoryOf(std::string className) {
    return {std::move(className), [] { return engine::Runtime::Current().FindFirst<T>(); },
            [](engine::SceneObject& o) { return o.Add<T>(); },
            [](const engine::Component& c) { return dynamic_cast<const T*>(&c) != nullptr; }};
}

// The process-wide facade: the registry of managers (name to manager component) and the front of
// the message controller. The registry and the application object (the scene object named
// "GameManager", found once and cached) are class-wide and main-thread only. Nothing removes a
// registered manager.
class ManagerFacade {
  public:
    virtual ~ManagerFacade() = default;

    // Runs the message (name, body) through the controller; everything it causes has happened on
    // return.
    void Dispatch(const std::string& name, engine::FormatArg body = {});
    virtual void RegisterCommand(const std::string& name, CommandType commandType);
    virtual void RemoveCommand(const std::string& name);
    void RemoveCommands(const std::vector<std::string>& names);

    // The manager registered under name; when none is: the first active instance in the loaded
    // scenes, moved under the application object, else a new one on the application object. A
    // registered manager of another class is a type error (engine::Error). None (logged) when
    // there is no application object.
    engine::Component* RegisterManager(const std::string& name, const ManagerFactory& factory);
    template <class T>
    T* RegisterManager(const std::string& name) {
        return Expect<T>(name, RegisterManager(name, ManagerFactoryOf<T>(typeid(T).name())));
    }
    // The manager registered under name, or none; a manager of another class is a type error.
    engine::Component* LookupManager(const std::string& name) const;
    template <class T>
    T* LookupManager(const std::string& name) const {
        return Expect<T>(name, LookupManager(name));
    }

    static engine::SceneObject* ApplicationObject();
    // The registered names in registration order.
    static std::vector<std::string> RegisteredNames();

  protected:
    ManagerFacade();
    // The facade's own set-up: takes the controller's single instance.
    virtual void Initialize();

    IMessageController* controller = nullptr;

    // Forgets the registry and the cached application object (tests).
    static void ResetRegistry();

  private:
    template <class T>
    static T* Expect(const std::string& name, engine::Component* c) {
        if (!c) return nullptr;
        T* t = dynamic_cast<T*>(c);
        if (!t) ThrowTypeError(name);
        return t;
    }
    [[noreturn]] static void ThrowTypeError(const std::string& name);

    struct Entry {
        std::string name;
        engine::Handle<engine::Component> manager;
    };
    static inline std::vector<Entry> managers_;
    static inline engine::Handle<engine::SceneObject> applicationObject_;
};

// The application's facade: created on first use, never replaced; registers the start-up command.
class GameFacade : public ManagerFacade {
  public:
    static GameFacade& Instance();
    // Sends "StartUp" (its command registers the managers), then removes the command, so later
    // calls reach nothing.
    void StartUp();

    // Forgets the facade, its registry, the application object and the controller (tests).
    static void ResetInstance();

  protected:
    GameFacade();
    void Initialize() override;

  private:
    static inline std::unique_ptr<GameFacade> instance_;
};

// The manager classes of libraries above the shell, by registration name, as the composition
// layer installs them.
class ManagerFactories {
  public:
    static void Install(const std::string& name, ManagerFactory factory);
    static const ManagerFactory* Find(const std::string& name);
    static void Clear();

  private:
    static std::map<std::string, ManagerFactory>& Table();
};
