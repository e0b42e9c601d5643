#pragma once
#include <array>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/input/KeyEvent.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Runtime;
class GestureKit;

// Key codes of the keys the game reads.
struct KeyCode {
    static constexpr int Escape = 27;
};

// One pointer in this frame, as the UI event system reads them: every touch (id = its finger id),
// and each mouse button that is held, went down or went up (ids kMouseLeft, kMouseRight,
// kMouseMiddle) at the mouse position.
struct PointerState {
    int id = 0;
    Vector2 position;
    Vector2 delta;          // movement since the previous frame
    bool pressed = false;   // went down in this frame
    bool released = false;  // went up (or was cancelled) in this frame
    bool held = false;      // down after this frame's events
};

// The input of one runtime, which it must not outlive. Tests, tools and scripts inject events at
// any time; they are applied in order at the start of the next input phase (hook order
// kApplyOrder), so every reader of the frame sees one state. A finger, a mouse button or a key
// changes phase at most once a frame: an event that would change it again (a touch that goes down
// and up, a key pressed and released) waits for the next frame, and so do the later events of
// that finger, button or key. Moves of a finger that already moved in the frame add up; a finger
// that moved lifts in the next frame, so every reader sees the move. Pause and focus events go to
// the runtime's application events (Runtime::SendAppPause, SendAppFocus) when applied.
//
// Positions are pixels from the bottom left of the screen. While touchesDriveMouse is on (the
// default, as on phones), the first finger down drives mouse button 0 and the mouse position until
// it lifts; that simulated button is not listed among the pointers, so nothing counts twice.
//
// The gesture kit processes the frame's touches later in the input phase (kGestureOrder), after
// the UI event system (which reads the pointers at an order between the two).
class InputSystem {
  public:
    static constexpr int kApplyOrder = -200;
    static constexpr int kGestureOrder = 200;
    static constexpr int kMouseLeft = -1;
    static constexpr int kMouseRight = -2;
    static constexpr int kMouseMiddle = -3;
    static constexpr int kMouseButtons = 3;

    explicit InputSystem(Runtime& runtime);
    ~InputSystem();
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    // The newest input system alive, or none.
    static InputSystem* CurrentOrNull();
    // The gesture kit of the newest input system alive, or none.
    static GestureKit* CurrentGestures() {
        InputSystem* input = CurrentOrNull();
        return input ? &input->Gestures() : nullptr;
    }

    // ---- injection: applied at the start of the next input phase ----
    void TouchDown(int fingerId, Vector2 position);
    void TouchMove(int fingerId, Vector2 position);
    // Lifts the finger where it is.
    void TouchUp(int fingerId);
    void TouchCancel(int fingerId);
    void MouseMove(Vector2 position);
    void MouseDown(int button);  // 0 left, 1 right, 2 middle
    void MouseUp(int button);
    void KeyDown(int key);
    void KeyUp(int key);
    // The wheel: added up over the frame, read by the UI as the mouse pointer's scroll.
    void MouseScroll(Vector2 delta);
    // The keyboard queue a focused text field reads: one key event, or one event per character of
    // a UTF-8 text. Events not read in their frame are dropped at the next.
    void TypeKey(const KeyEvent& e);
    void TypeText(std::string_view utf8);
    void Pause(bool paused);
    void Focus(bool focused);
    // The accelerometer's reading (in g, device axes), and an engine input axis ("Horizontal",
    // "Vertical": keys or a game controller), each holding its value until set again.
    void SetAcceleration(Vector3 acceleration);
    void SetAxis(const std::string& name, float value);
    // Injected events not applied yet (waiting ones included).
    size_t Pending() const { return queue_.size() + waitingCount_; }

    // ---- the state of this frame ----
    int TouchCount() const { return static_cast<int>(touches_.size()); }
    // In the order the fingers went down; engine::Error for an index out of range.
    const Touch& GetTouch(int index) const;
    const std::vector<Touch>& Touches() const { return touches_; }
    Vector2 MousePosition() const { return mousePosition_; }
    Vector2 MouseDelta() const { return mouseDelta_; }
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    bool GetKey(int key) const { return keysHeld_.contains(key); }
    bool GetKeyDown(int key) const { return keysDown_.contains(key); }
    bool GetKeyUp(int key) const { return keysUp_.contains(key); }
    const std::vector<PointerState>& Pointers() const { return pointers_; }
    Vector3 Acceleration() const { return acceleration_; }
    // 0 for an axis never set.
    float GetAxis(std::string_view name) const;
    Vector2 MouseScrollDelta() const { return scrollDelta_; }
    // Takes the next key event of this frame; false when none is left.
    bool PollKeyEvent(KeyEvent& e);
    size_t KeyEventCount() const { return keyEvents_.size(); }

    // The input method's composition string (text being composed, not yet typed), and the
    // clipboard of the copy and paste commands; both set directly by tests and tools.
    std::string compositionString;
    std::string clipboard;

    bool touchesDriveMouse = true;

    GestureKit& Gestures() const { return *gestures_; }

  private:
    enum class Kind {
        TouchDown,
        TouchMove,
        TouchUp,
        TouchCancel,
        MouseMove,
        MouseDown,
        MouseUp,
        KeyDown,
        KeyUp,
        Scroll,
        Key,
        Pause,
        Focus,
        Acceleration,
        Axis
    };
    struct InputEvent {
        Kind kind;
        int id = 0;
        Vector2 position;
        bool flag = false;
        KeyEvent key = {};
        Vector3 vector = {};
        std::string name = {};
    };
    struct Buttons {
        std::array<bool, kMouseButtons> held{}, down{}, up{};
    };
    // A finger, a mouse button or a key: what changes phase at most once a frame. Events of other
    // kinds belong to none and never wait.
    enum class Group { Finger, Button, Key };
    using Channel = std::pair<Group, int>;
    struct Waiting {
        uint64_t order;  // when it was first taken up: waiting events apply oldest first
        InputEvent event;
    };
    static std::optional<Channel> ChannelOf(const InputEvent& e);

    void Apply();
    void BeginFrame();
    // False when the event has to wait for the next frame.
    bool ApplyOne(const InputEvent& e);
    void DriveMouseFromTouches();
    void BuildPointers();
    Touch* FindTouch(int fingerId);
    // The touch of a finger that is down; none, with a warning, otherwise.
    Touch* DownTouch(int fingerId, const char* action);

    Runtime& runtime_;
    InputSystem* previous_;
    std::unique_ptr<GestureKit> gestures_;
    // Injected since the last input phase.
    std::vector<InputEvent> queue_;
    // The events that wait for a later frame, per channel in their order; only the head of a
    // channel is tried, so a long backlog costs each frame what it applies, not what it holds.
    std::map<Channel, std::deque<Waiting>> waiting_;
    size_t waitingCount_ = 0;
    uint64_t nextOrder_ = 0;
    std::vector<Touch> touches_;
    Vector2 mousePosition_;
    Vector2 mouseDelta_;
    Buttons mouse_;      // injected buttons
    Buttons simulated_;  // button 0 driven by a finger
    int drivingFinger_ = -1;
    bool driving_ = false;
    std::unordered_set<int> keysHeld_, keysDown_, keysUp_;
    // What changed phase in this frame, and what waits for the next.
    std::unordered_set<int> changedFingers_, changedButtons_, changedKeys_;
    std::vector<PointerState> pointers_;
    Vector2 scrollDelta_;
    std::deque<KeyEvent> keyEvents_;
    Vector3 acceleration_;
    std::map<std::string, float, std::less<>> axes_;
    int applyHook_ = 0;
    int gestureHook_ = 0;
};

}  // namespace engine
