#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/math/Vector3.h"
#include "shell/ScriptValue.h"

namespace engine {
class RectTransform;
class SceneObject;
class ScrollRect;
}  // namespace engine
namespace GameBase {
class GameObjectPool;
class PoolCtrl;
}  // namespace GameBase

// What the recycling lists share: their script calls, their pooled cells and the press, rest and
// snap machinery of the equal-cell and grouped lists.
namespace lists {

using ScriptFunctionPtr = std::shared_ptr<shell::ScriptFunction>;

// A handle counts as set while it is present and not disposed.
inline bool IsSet(const ScriptFunctionPtr& fn) {
    return fn && fn->IsAlive();
}
inline bool IsSet(const shell::ScriptValue& table) {
    return !std::holds_alternative<std::monostate>(table);
}

// Calls the function when it is set, with the table first when that is set. The function is held
// for the call, so a callback that replaces the field does not free itself.
void CallScript(const ScriptFunctionPtr& fn, const shell::ScriptValue& self, shell::ScriptValues args);
// The callbacks the equal-cell and grouped lists share, by the names scripts and callers use: a
// cell to fill (`InitializeItem` gives its arguments), the press and the rest after it. The
// native ones run before the script ones.
template <class InitializeItem>
struct ListCallbacks {
    InitializeItem onInitializeItem;
    ScriptFunctionPtr onInitializeItemLua;
    ScriptFunctionPtr onBeginDragLua;
    ScriptFunctionPtr onStopLua;
    std::function<void()> onStop;
    std::function<void()> onBeginDrag;
};

// An engine object as a script argument.
inline shell::ScriptValue Arg(engine::Object* o) {
    return engine::Handle<engine::Object>(o);
}
// Disposes a set handle and clears the field.
void Release(ScriptFunctionPtr& fn);

// An object's text form in a list's error line ("name (kind)"); a missing one gives an empty text.
std::string TextOf(const engine::Object* o, const char* kind);

// Visits every position of the run that may hold objects [heldFrom, heldTo) and of the new window
// [from, to), each once: first the held ones outside the window, then the window, each part in
// increasing position. The records that leave give their objects back before any entering record
// asks, so a move in either direction, or a jump, needs no more pooled objects than the window
// holds; the window's records are visited in the order a walk over every record would visit them,
// and the records outside the held run hold nothing.
template <class Visit>
void VisitWindow(int32_t heldFrom, int32_t heldTo, int32_t from, int32_t to, Visit&& visit) {
    if (from >= to) from = to = 0;
    for (int32_t p = heldFrom; p < heldTo; ++p)
        if (p < from || p >= to) visit(p);
    for (int32_t p = from; p < to; ++p)
        visit(p);
}

// A copy from the pool at the origin, scale one, local position zero, named `name` when one is
// given, with a pool controller (added when missing) whose release hands it back to that pool;
// none when the pool gives nothing.
GameBase::PoolCtrl* SpawnCell(const std::shared_ptr<GameBase::GameObjectPool>& pool, const std::string* name);

// The axes along which a snap moves the content.
enum class SnapAxes { Horizontal = 0, Vertical = 1, Both = 2 };

// A press anywhere on the screen: mouse button 0 held, or exactly one touch.
bool PressHeld();

// The press, rest and snap machinery of a list: a press anywhere starts a press cycle; after the
// release, the first frame whose measured content movement is exactly zero is the rest; while
// released and nearly still, a snap step eases the content so that its child nearest to the
// anchor lands on it.
class SettleTracker {
  public:
    // Before the first frame: the anchor is the content's world point (z 0).
    void Start(const engine::RectTransform* content);
    // The frame's press check; true in the first frame of a press.
    bool Poll();
    // After the frame's updates, first: measures the content's move (false without a content).
    bool Measure(const engine::RectTransform* content);
    // Then: while released, finds the nearest child, calls onRest in the first still frame after
    // a press, and, when snapping and nearly still, steps toward the nearest child.
    template <class OnRest>
    void Finish(engine::RectTransform& content, engine::ScrollRect* scroll, bool canLerp, SnapAxes axes,
                OnRest&& onRest) {
        if (!isPressing) {
            const engine::Vector3 nearest = Nearest(content);
            const float moved = contentMove.magnitude();
            if (moved == 0 && hasDragged) {
                onRest();
                hasDragged = false;
            }
            if (moved < 0.5f && canLerp) LerpStep(content, scroll, nearest, axes);
        }
        lastContentPos = curContentPos;
    }

    bool isPressing = false;
    bool hasDragged = false;
    engine::Vector3 curContentPos;
    engine::Vector3 lastContentPos;
    engine::Vector3 contentMove;
    engine::Vector3 lerpAnchor;
    int32_t currentLerpIndex = -1;

  private:
    // The offset from the nearest child (cells parked in the pool included) to the anchor; sets
    // currentLerpIndex.
    engine::Vector3 Nearest(const engine::RectTransform& content);
    void LerpStep(engine::RectTransform& content, engine::ScrollRect* scroll, engine::Vector3 offset,
                  SnapAxes axes);
};

}  // namespace lists
