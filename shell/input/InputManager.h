#pragma once
#include <memory>
#include <vector>

#include "engine/base/Object.h"
#include "shell/framework/Base.h"

namespace engine {
class GestureKit;
class GestureRecognizer;
class PanRecognizer;
class TapRecognizer;
}  // namespace engine

namespace ClientFramework {

// What receives the input manager's gestures; it reads positions and deltas from the recognizer.
class IInputReceiver {
  public:
    virtual ~IInputReceiver() = default;
    virtual void OnTap(engine::TapRecognizer& recognizer) = 0;
    // First when the travel reaches PanMinDistance, then on every further movement of that pan.
    virtual void OnPan(engine::PanRecognizer& recognizer) = 0;
    // The last finger of a recognised pan left the screen.
    virtual void OnPanEnd(engine::PanRecognizer& recognizer) = 0;
};

// Owns one tap and one pan recognizer of the gesture kit (the input system's), keeps each
// registered with the kit while its switch is on, and passes their events to the receivers.
// Receivers that are engine objects are held weakly: a destroyed one gets nothing.
class InputManager : public Manager {
  public:
    static constexpr float TapMaxDuration = 0.5f;       // seconds of game time, inclusive
    static constexpr float TapMaxDeltaMovement = 5.0f;  // centimetres along either axis
    static constexpr float PanMinDistance = 0.5f;       // centimetres of travel, inclusive

    ~InputManager() override;

    bool EnableTap() const { return enableTap; }
    // A change registers the tap recognizer with the kit (true) or takes it off (false).
    void SetEnableTap(bool enable);
    bool EnablePan() const { return enablePan; }
    void SetEnablePan(bool enable);

    // Subscribes a new receiver to the recognizers' events; nothing for none or a known one.
    void AddReceiver(IInputReceiver* receiver);
    void RemoveReceiver(IInputReceiver* receiver);
    // Replaces both recognizers (taking the old ones off the kit) and subscribes every receiver to
    // the new ones; the new ones are registered only when a switch turns on.
    void ResetInputManager();

    const std::shared_ptr<engine::TapRecognizer>& Tap() const { return tapRecognizer; }
    const std::shared_ptr<engine::PanRecognizer>& Pan() const { return panRecognizer; }
    size_t ReceiverCount() const { return receivers.size(); }

    // At creation: a reset, then both switches on.
    void OnCreate() override;

  private:
    struct Receiver {
        IInputReceiver* receiver;
        std::weak_ptr<engine::ObjectLife> life;
        bool isObject;
        bool Alive() const;
    };
    static engine::GestureKit* Kit();
    void Subscribe(const Receiver& r);
    void Unsubscribe(IInputReceiver* receiver);
    void Register(const std::shared_ptr<engine::GestureRecognizer>& recognizer, bool on);

    std::shared_ptr<engine::TapRecognizer> tapRecognizer;
    std::shared_ptr<engine::PanRecognizer> panRecognizer;
    bool enableTap = false;
    bool enablePan = false;
    std::vector<Receiver> receivers;
};

}  // namespace ClientFramework
