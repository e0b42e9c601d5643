/*
 * Turns tap and pan gestures into calls on registered receivers. The manager owns one recognizer
 * of each kind, adds it to or removes it from the gesture kit as it is enabled or disabled, and
 * subscribes each receiver to three recognizer events. The receiver list is kept apart from those
 * subscriptions, so that ResetInputManager can build new recognizers and connect the same
 * receivers again.
 */
#include "shell/input/InputManager.h"

#include <algorithm>

#include "engine/input/GestureKit.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PanRecognizer.h"
#include "engine/input/TapRecognizer.h"

namespace ClientFramework {

namespace {
// The listener keys of a receiver on the three events.
engine::ListenerKey Key(IInputReceiver* receiver, uintptr_t which) {
    return {receiver, which};
}
constexpr uintptr_t kTap = 1, kPan = 2, kPanEnd = 3;
}  // namespace

// A receiver that is no engine object always counts as alive, so it must be removed before it is
// destroyed.
bool InputManager::Receiver::Alive() const {
    if (!isObject) return true;
    auto l = life.lock();
    return l && l->object;
}

InputManager::~InputManager() {
    // The input system may already be gone at this point, in which case there is nothing to detach
    // from.
    if (engine::GestureKit* kit = Kit()) {
        if (tapRecognizer && kit->Contains(*tapRecognizer)) kit->Remove(tapRecognizer);
        if (panRecognizer && kit->Contains(*panRecognizer)) kit->Remove(panRecognizer);
    }
}

engine::GestureKit* InputManager::Kit() {
    engine::InputSystem* input = engine::InputSystem::CurrentOrNull();
    return input ? &input->Gestures() : nullptr;
}

void InputManager::OnCreate() {
    // Recognizers must exist before enabling: Register ignores a null one, yet the flag would
    // already be set and a repeated enable would return early.
    ResetInputManager();
    SetEnableTap(true);
    SetEnablePan(true);
}

void InputManager::Register(const std::shared_ptr<engine::GestureRecognizer>& recognizer, bool on) {
    engine::GestureKit* kit = Kit();
    if (!kit || !recognizer) return;
    if (on)
        kit->Add(recognizer);
    else if (kit->Contains(*recognizer))
        kit->Remove(recognizer);
}

void InputManager::SetEnableTap(bool enable) {
    if (enable == enableTap) return;
    enableTap = enable;
    Register(tapRecognizer, enable);
}

void InputManager::SetEnablePan(bool enable) {
    if (enable == enablePan) return;
    enablePan = enable;
    Register(panRecognizer, enable);
}

void InputManager::Subscribe(const Receiver& r) {
    IInputReceiver* receiver = r.receiver;
    // Captures its own copy of the entry, so it does not depend on the receivers list. Each
    // callback asks it before touching the raw receiver pointer.
    auto alive = [r] { return r.Alive(); };
    tapRecognizer->recognized.Add(
        [receiver, alive](engine::TapRecognizer& t) {
            if (alive()) receiver->OnTap(t);
        },
        Key(receiver, kTap));
    panRecognizer->recognized.Add(
        [receiver, alive](engine::PanRecognizer& p) {
            if (alive()) receiver->OnPan(p);
        },
        Key(receiver, kPan));
    panRecognizer->completed.Add(
        [receiver, alive](engine::PanRecognizer& p) {
            if (alive()) receiver->OnPanEnd(p);
        },
        Key(receiver, kPanEnd));
}

void InputManager::Unsubscribe(IInputReceiver* receiver) {
    tapRecognizer->recognized.Remove(Key(receiver, kTap));
    panRecognizer->recognized.Remove(Key(receiver, kPan));
    panRecognizer->completed.Remove(Key(receiver, kPanEnd));
}

void InputManager::AddReceiver(IInputReceiver* receiver) {
    if (!receiver) return;
    // Dropping dead entries first keeps a new receiver at a reused address from being taken for a
    // duplicate.
    std::erase_if(receivers, [](const Receiver& r) { return !r.Alive(); });
    for (const auto& r : receivers)
        if (r.receiver == receiver) return;
    Receiver entry{receiver, {}, false};
    // The interface is not tied to engine::Object, so the cast finds out whether the receiver's
    // lifetime can be followed.
    if (auto* object = dynamic_cast<engine::Object*>(receiver)) {
        entry.isObject = true;
        entry.life = object->Life();
    }
    receivers.push_back(entry);
    Subscribe(entry);
}

void InputManager::RemoveReceiver(IInputReceiver* receiver) {
    if (!receiver) return;
    auto it = std::find_if(receivers.begin(), receivers.end(),
                           [&](const Receiver& r) { return r.receiver == receiver; });
    if (it == receivers.end()) return;
    receivers.erase(it);
    Unsubscribe(receiver);
}

void InputManager::ResetInputManager() {
    if (engine::GestureKit* kit = Kit()) {
        // On the first call, from OnCreate, no recognizers need exist yet, hence the null tests.
        if (tapRecognizer && kit->Contains(*tapRecognizer)) kit->Remove(tapRecognizer);
        if (panRecognizer && kit->Contains(*panRecognizer)) kit->Remove(panRecognizer);
    }
    tapRecognizer = std::make_shared<engine::TapRecognizer>(TapMaxDuration, TapMaxDeltaMovement);
    panRecognizer = std::make_shared<engine::PanRecognizer>(PanMinDistance);
    // Subscriptions belong to the replaced recognizers, so each listed receiver has to be
    // connected to the new ones.
    for (const auto& r : receivers)
        Subscribe(r);
}

}  // namespace ClientFramework
