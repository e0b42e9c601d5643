#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine {
class Camera;
}

// The base of the modules that GameManager drives: a plain object with six operations, each empty
// here, called in the game manager's registration order.
class GameModule {
  public:
    virtual ~GameModule() = default;
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    // Once per game-time fixed step, with that clock's step number (the first step is 1).
    virtual void OnScaledFixedUpdate(uint64_t /*frame*/) {}
    // Once per real-time fixed step.
    virtual void OnUnscaledFixedUpdate(uint64_t /*frame*/) {}
    virtual void OnLateUpdate() {}
    // When the application quits.
    virtual void Close() {}
};

// The camera module's part that the game manager's reset uses.
class ICameraModuleReset {
  public:
    virtual ~ICameraModuleReset() = default;
    // Forgets the culling mask the module saved.
    virtual void ForgetCullingMask() = 0;
};

// The camera module's part that UI and scene components use to face or ray through the game
// camera: the camera it drives (rebound to the current main camera first), or none.
class ICameraModuleCamera {
  public:
    virtual ~ICameraModuleCamera() = default;
    virtual engine::Camera* GetCamera() = 0;
};

// The part of the two tick-timer modules that the shell uses.
class ITickTimerModule {
  public:
    virtual ~ITickTimerModule() = default;
    // The current logic-frame number.
    virtual int32_t LogicFrame() const = 0;
    virtual void AddTick(int32_t tick) = 0;
    // Drops the ticks that have not passed yet.
    virtual void DropPendingTicks() = 0;

    // The one class-wide callback the tick-timer modules call when a registered tick passes:
    // (tick, whether it is the game-time module's).
    static std::function<void(double, bool)>& TimerCallBack();
};

// The module classes of libraries above the shell, by registration name, as the composition layer
// installs them; each gives the module GameManager registers (a new one, or its class-wide
// instance).
class GameModuleFactories {
  public:
    using Factory = std::function<std::shared_ptr<GameModule>()>;
    static void Install(const std::string& name, Factory factory);
    // The installed module, or a plain GameModule standing in for it.
    static std::shared_ptr<GameModule> Make(const std::string& name);
    static bool Has(const std::string& name);
    static void Clear();

  private:
    static std::map<std::string, Factory>& Table();
};
