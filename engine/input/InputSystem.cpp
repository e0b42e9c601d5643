/*
 * Turns injected events into one input state per frame. The injection calls only append to queue_;
 * in the input phase Apply clears the last frame's edges, takes up the waiting events, then the
 * new ones, lets a finger drive the simulated mouse button and finally builds the pointer list.
 * ApplyOne decides whether an event takes effect now or is kept in waiting_ under its channel. The
 * getters return what that pass left behind. The gesture kit runs from a second hook over the same
 * touches_.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>
#include <functional>
#include <queue>

#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/input/GestureKit.h"
#include "engine/text/Utf.h"
#include "engine/world/Runtime.h"

namespace engine {

namespace {
InputSystem* g_current = nullptr;

// Has to pass before a button number becomes an array index: a negative int cast to size_t would
// turn into a huge one.
bool ValidButton(int button) {
    return button >= 0 && button < InputSystem::kMouseButtons;
}
}  // namespace

InputSystem::InputSystem(Runtime& runtime)
    : runtime_(runtime), previous_(g_current), gestures_(std::make_unique<GestureKit>()) {
    // Both hooks capture this, so the destructor removes them before the members go. Applying has
    // the lower order, so the kit sees the touches of the same frame.
    applyHook_ = runtime_.AddPhaseHook(
        FramePhase::Input, [this] { Apply(); }, kApplyOrder);
    gestureHook_ = runtime_.AddPhaseHook(
        FramePhase::Input, [this] { gestures_->Process(touches_, runtime_.GetClock().time); }, kGestureOrder);
    g_current = this;
}

InputSystem::~InputSystem() {
    runtime_.RemovePhaseHook(applyHook_);
    runtime_.RemovePhaseHook(gestureHook_);
    // Hands back the system that was current before this one; when a newer system has taken over,
    // the pointer is left to it.
    if (g_current == this) g_current = previous_;
}

InputSystem* InputSystem::CurrentOrNull() {
    return g_current;
}

// ---- injection ------------------------------------------------------------------------------

void InputSystem::TouchDown(int fingerId, Vector2 position) {
    queue_.push_back({Kind::TouchDown, fingerId, position, false});
}
void InputSystem::TouchMove(int fingerId, Vector2 position) {
    queue_.push_back({Kind::TouchMove, fingerId, position, false});
}
void InputSystem::TouchUp(int fingerId) {
    queue_.push_back({Kind::TouchUp, fingerId, {}, false});
}
void InputSystem::TouchCancel(int fingerId) {
    queue_.push_back({Kind::TouchCancel, fingerId, {}, false});
}
void InputSystem::MouseMove(Vector2 position) {
    queue_.push_back({Kind::MouseMove, 0, position, false});
}
void InputSystem::MouseDown(int button) {
    queue_.push_back({Kind::MouseDown, button, {}, false});
}
void InputSystem::MouseUp(int button) {
    queue_.push_back({Kind::MouseUp, button, {}, false});
}
void InputSystem::KeyDown(int key) {
    queue_.push_back({Kind::KeyDown, key, {}, false});
}
void InputSystem::KeyUp(int key) {
    queue_.push_back({Kind::KeyUp, key, {}, false});
}
void InputSystem::MouseScroll(Vector2 delta) {
    // The delta travels in the event's position field, and ApplyOne adds it to scrollDelta_.
    queue_.push_back({Kind::Scroll, 0, delta, false});
}
void InputSystem::TypeKey(const KeyEvent& e) {
    queue_.push_back({Kind::Key, 0, {}, false, e});
}
void InputSystem::TypeText(std::string_view utf8) {
    for (char16_t unit : Utf8ToUtf16(utf8)) {
        KeyEvent e;
        e.character = unit;
        TypeKey(e);
    }
}
bool InputSystem::PollKeyEvent(KeyEvent& e) {
    if (keyEvents_.empty()) return false;
    e = std::move(keyEvents_.front());
    keyEvents_.pop_front();
    return true;
}
void InputSystem::Pause(bool paused) {
    queue_.push_back({Kind::Pause, 0, {}, paused});
}
void InputSystem::Focus(bool focused) {
    queue_.push_back({Kind::Focus, 0, {}, focused});
}
void InputSystem::SetAcceleration(Vector3 acceleration) {
    InputEvent e{Kind::Acceleration, 0, {}, false};
    e.vector = acceleration;
    queue_.push_back(std::move(e));
}
void InputSystem::SetAxis(const std::string& name, float value) {
    InputEvent e{Kind::Axis, 0, {}, false};
    e.name = name;
    // An axis has a single number, carried in the x of the vector.
    e.vector.x = value;
    queue_.push_back(std::move(e));
}
float InputSystem::GetAxis(std::string_view name) const {
    // The map compares with std::less<>, so the view is looked up without building a string.
    auto it = axes_.find(name);
    return it == axes_.end() ? 0.0f : it->second;
}

// ---- reading --------------------------------------------------------------------------------

const Touch& InputSystem::GetTouch(int index) const {
    if (index < 0 || index >= TouchCount())
        throw Error("touch index " + std::to_string(index) + " out of range (" +
                    std::to_string(TouchCount()) + " touches)");
    // The reference points into touches_, which the next input phase rewrites; a caller that keeps
    // a touch longer has to copy it.
    return touches_[static_cast<size_t>(index)];
}

bool InputSystem::GetMouseButton(int button) const {
    // A number outside 0 to 2 reads as not pressed, where GetTouch throws for a bad index.
    if (!ValidButton(button)) return false;
    auto b = static_cast<size_t>(button);
    // Injected and finger-driven presses are stored apart and merged here, so a lifting finger
    // does not release a mouse button that is still held.
    return mouse_.held[b] || simulated_.held[b];
}
bool InputSystem::GetMouseButtonDown(int button) const {
    if (!ValidButton(button)) return false;
    auto b = static_cast<size_t>(button);
    return mouse_.down[b] || simulated_.down[b];
}
bool InputSystem::GetMouseButtonUp(int button) const {
    if (!ValidButton(button)) return false;
    auto b = static_cast<size_t>(button);
    return mouse_.up[b] || simulated_.up[b];
}

// The pointer goes stale when touches_ grows or is pruned. A finger that lifted in this frame is
// still found.
Touch* InputSystem::FindTouch(int fingerId) {
    auto it = std::find_if(touches_.begin(), touches_.end(),
                           [&](const Touch& t) { return t.fingerId == fingerId; });
    return it == touches_.end() ? nullptr : &*it;
}

Touch* InputSystem::DownTouch(int fingerId, const char* action) {
    Touch* t = FindTouch(fingerId);
    if (!t) Log::Warning("[Input] finger " + std::to_string(fingerId) + " " + action + " without being down");
    return t;
}

// ---- applying -------------------------------------------------------------------------------

void InputSystem::BeginFrame() {
    // A lifted touch stays listed through the frame in which it ended and is dropped here, before
    // any new event, so its finger id can go down again in this frame.
    std::erase_if(touches_, [](const Touch& t) { return !t.Active(); });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vector2::zero;
    }
    for (Buttons* b : {&mouse_, &simulated_}) {
        b->down.fill(false);
        b->up.fill(false);
    }
    keysDown_.clear();
    keysUp_.clear();
    scrollDelta_ = Vector2::zero;
    keyEvents_.clear();
    // Emptying these three sets is what lets the first waiting event of each channel apply in this
    // frame.
    changedFingers_.clear();
    changedButtons_.clear();
    changedKeys_.clear();
}

// True means the event is used up, even when it was ignored (an unknown button, a finger that is
// not down, a repeated press). A false return leaves the state as it was, so the same event can be
// tried again in the next frame.
bool InputSystem::ApplyOne(const InputEvent& e) {
    switch (e.kind) {
        case Kind::TouchDown: {
            // Comes before FindTouch: a finger that lifted in this frame is still listed, and its
            // next press must wait rather than be dropped as already down.
            if (changedFingers_.contains(e.id)) return false;
            if (FindTouch(e.id)) {
                Log::Warning("[Input] finger " + std::to_string(e.id) + " is already down");
                return true;
            }
            touches_.push_back({e.id, e.position, Vector2::zero, TouchPhase::Began});
            changedFingers_.insert(e.id);
            return true;
        }
        case Kind::TouchMove: {
            if (changedFingers_.contains(e.id)) return false;
            Touch* t = DownTouch(e.id, "moved");
            if (!t) return true;
            // Adds up over several moves: from x 10, moves to 15 and then 12 give +5 and -3, a
            // delta of 2. The finger is not entered in changedFingers_, so further moves still fit
            // in this frame.
            t->deltaPosition += e.position - t->position;
            t->position = e.position;
            t->phase = TouchPhase::Moved;
            return true;
        }
        case Kind::TouchUp:
        case Kind::TouchCancel: {
            if (changedFingers_.contains(e.id)) return false;
            Touch* t = DownTouch(e.id, "lifted");
            if (!t) return true;
            // A finger that moved in this frame lifts in the next, so the move is seen.
            if (t->phase == TouchPhase::Moved) return false;
            t->phase = e.kind == Kind::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
            changedFingers_.insert(e.id);
            return true;
        }
        // Mouse moves never wait, so a button release held over to the next frame is seen at the
        // newest mouse position, not at the one where it was injected.
        case Kind::MouseMove:
            mousePosition_ = e.position;
            return true;
        case Kind::MouseDown:
        case Kind::MouseUp: {
            if (!ValidButton(e.id)) {
                Log::Warning("[Input] no mouse button " + std::to_string(e.id));
                return true;
            }
            if (changedButtons_.contains(e.id)) return false;
            auto b = static_cast<size_t>(e.id);
            const bool down = e.kind == Kind::MouseDown;
            // A repeat of the present state is used up without an edge and does not count as the
            // button's change for this frame.
            if (mouse_.held[b] == down) return true;
            mouse_.held[b] = down;
            (down ? mouse_.down : mouse_.up)[b] = true;
            changedButtons_.insert(e.id);
            return true;
        }
        case Kind::KeyDown:
        case Kind::KeyUp: {
            if (changedKeys_.contains(e.id)) return false;
            const bool down = e.kind == Kind::KeyDown;
            // The same rule drops key repeats: a second press without a release between them makes
            // no new GetKeyDown.
            if (keysHeld_.contains(e.id) == down) return true;
            if (down) {
                keysHeld_.insert(e.id);
                keysDown_.insert(e.id);
            } else {
                keysHeld_.erase(e.id);
                keysUp_.insert(e.id);
            }
            changedKeys_.insert(e.id);
            return true;
        }
        case Kind::Pause:
            runtime_.SendAppPause(e.flag);
            return true;
        case Kind::Focus:
            runtime_.SendAppFocus(e.flag);
            return true;
        case Kind::Acceleration:
            acceleration_ = e.vector;
            return true;
        case Kind::Axis:
            axes_[e.name] = e.vector.x;
            return true;
        case Kind::Scroll:
            scrollDelta_ += e.position;
            return true;
        case Kind::Key:
            keyEvents_.push_back(e.key);
            return true;
    }
    return true;
}

// The group keeps equal numbers apart: finger 0, button 0 and key 0 are three channels.
std::optional<InputSystem::Channel> InputSystem::ChannelOf(const InputEvent& e) {
    switch (e.kind) {
        case Kind::TouchDown:
        case Kind::TouchMove:
        case Kind::TouchUp:
        case Kind::TouchCancel:
            return Channel{Group::Finger, e.id};
        case Kind::MouseDown:
        case Kind::MouseUp:
            return Channel{Group::Button, e.id};
        case Kind::KeyDown:
        case Kind::KeyUp:
            return Channel{Group::Key, e.id};
        default:
            return std::nullopt;
    }
}

// Down, move and up of one finger injected together take three frames: the down applies in the
// first, the move in the second, and the up, refused while the phase is Moved, in the third.
void InputSystem::Apply() {
    BeginFrame();
    // Taken before any event, so that mouseDelta_ covers injected moves and the jump to a driving
    // finger alike.
    const Vector2 mouseBefore = mousePosition_;
    // Application events may inject more; those wait for the next frame.
    std::vector<InputEvent> events = std::move(queue_);
    // A moved-from vector is only promised to be valid, not empty; clearing it makes sure no event
    // is left to apply twice.
    queue_.clear();
    // First what waits from earlier frames, oldest first across the channels. A channel's head can
    // always apply at the start of a frame, so every waiting channel moves on each frame; one whose
    // next event has to wait again stops there until the next frame.
    using Head = std::pair<uint64_t, Channel>;
    std::priority_queue<Head, std::vector<Head>, std::greater<Head>> heads;
    // One entry per channel, keyed by its first event. With orders 4 and 7 waiting in one channel
    // and 5 in another, 4 is tried, then 5, then 7.
    for (const auto& [channel, backlog] : waiting_)
        heads.push({backlog.front().order, channel});
    while (!heads.empty()) {
        const Channel channel = heads.top().second;
        heads.pop();
        std::deque<Waiting>& backlog = waiting_.find(channel)->second;
        if (!ApplyOne(backlog.front().event)) continue;
        backlog.pop_front();
        --waitingCount_;
        if (!backlog.empty()) heads.push({backlog.front().order, channel});
    }
    // Empty backlogs have to go: the loop above reads front() of each one, and the pass below
    // takes a listed channel as one that still waits.
    std::erase_if(waiting_, [](const auto& entry) { return entry.second.empty(); });
    // Then the new events in order; once one event of a channel waits, its later events wait
    // behind it.
    for (InputEvent& e : events) {
        const uint64_t order = nextOrder_++;
        const std::optional<Channel> channel = ChannelOf(e);
        if (!channel) {
            // Kinds without a channel always return true, so the result needs no check.
            ApplyOne(e);
            continue;
        }
        auto backlog = waiting_.find(*channel);
        if (backlog == waiting_.end()) {
            if (ApplyOne(e)) continue;
            backlog = waiting_.try_emplace(*channel).first;
        }
        backlog->second.push_back({order, std::move(e)});
        ++waitingCount_;
    }
    // Runs after all events, so a driving finger's position overrides an injected mouse move. The
    // delta has to follow it, and the pointers, which carry the delta, come last.
    DriveMouseFromTouches();
    mouseDelta_ = mousePosition_ - mouseBefore;
    BuildPointers();
}

void InputSystem::DriveMouseFromTouches() {
    // A drive that has begun goes on until its finger lifts, even if touchesDriveMouse is switched
    // off meanwhile.
    if (driving_) {
        const Touch* t = FindTouch(drivingFinger_);
        if (t) mousePosition_ = t->position;
        if (!t || !t->Active()) {
            driving_ = false;
            simulated_.held[0] = false;
            simulated_.up[0] = true;
        }
        // No other finger takes over in the frame of the release. As only a touch in phase Began
        // starts a drive, fingers already down by then do not inherit the button later.
        return;
    }
    if (!touchesDriveMouse) return;
    for (const Touch& t : touches_) {
        if (t.phase != TouchPhase::Began) continue;
        driving_ = true;
        drivingFinger_ = t.fingerId;
        mousePosition_ = t.position;
        simulated_.held[0] = true;
        simulated_.down[0] = true;
        return;
    }
}

void InputSystem::BuildPointers() {
    pointers_.clear();
    for (const Touch& t : touches_)
        pointers_.push_back(
            {t.fingerId, t.position, t.deltaPosition, t.phase == TouchPhase::Began, !t.Active(), t.Active()});
    for (int b = 0; b < kMouseButtons; ++b) {
        auto i = static_cast<size_t>(b);
        // A released button is listed once more through its up flag. The id -1 - b gives -1, -2
        // and -3 for buttons 0, 1 and 2.
        if (mouse_.held[i] || mouse_.down[i] || mouse_.up[i])
            pointers_.push_back(
                {-1 - b, mousePosition_, mouseDelta_, mouse_.down[i], mouse_.up[i], mouse_.held[i]});
    }
}

}  // namespace engine
