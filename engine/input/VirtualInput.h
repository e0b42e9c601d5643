#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// An axis a control publishes (an on-screen joystick's "Horizontal"): its name, fixed when made,
// and its value.
class VirtualAxis {
  public:
    explicit VirtualAxis(std::string name) : name_(std::move(name)) {}
    const std::string& Name() const { return name_; }
    float value = 0.0f;

  private:
    std::string name_;
};

// The process-wide registry of virtual axes: each name holds its axis objects in registration
// order. The registry holds them weakly: an axis object that is gone no longer counts.
class VirtualInput {
  public:
    static void Register(const std::shared_ptr<VirtualAxis>& axis);
    // An axis that is not registered under its name is an error (logged); nothing else happens.
    static void Unregister(const std::shared_ptr<VirtualAxis>& axis);
    static bool IsRegistered(std::string_view name);
    // The engine's own input axis of that name when it reads non-zero; otherwise the first axis
    // object of that name whose value is not about zero; otherwise 0.
    static float GetAxis(std::string_view name);
    // Forgets every axis (tests).
    static void Reset();
};

}  // namespace engine
