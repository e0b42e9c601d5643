/*
 * Leads the player to a target: finds the object, fits helper rectangles over it and reports back
 * through script callbacks. FindNorrel starts a polling routine that passes its result to
 * FindAction; SetTarget stores a rect and picks the 2D or the 3D fit. Both fits write
 * m_transProxy, from which the mask and the arrow are placed, so the proxy must be fitted before
 * them. OnUpdate repeats the position part while following is on. Searches and delayed calls can
 * outlast the guide and must not rely on it still being there.
 */
#include "ui/widgets/tutorial/TutorialHelper.h"

#include <algorithm>
#include <limits>

#include "engine/assets/Instantiate.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectUtility.h"
#include "engine/world/Runtime.h"
#include "engine/world/SceneObject.h"
#include "shell/LuaHelper.h"
#include "shell/Port.h"
#include "shell/game/GameManager.h"
#include "ui/UiPorts.h"
#include "ui/layout/Fitters.h"
#include "ui/root/UIManager.h"
#include "ui/widgets/HollowOutMask.h"
#include "ui/widgets/WidgetCalls.h"
#include "ui/widgets/input/EventForward.h"

namespace {

bool SceneLoading() {
    return shell::Port<SceneLoadingPort>::Get().IsInLoading();
}

// The one poll wait of every search.
const engine::WaitSeconds kPollWait(TutorialHelper::kPollSeconds);

}  // namespace

// Without a game manager the guide runs the routines on itself.
engine::Component& TutorialHelper::Host() {
    if (ClientFramework::GameManager* manager = ClientFramework::LuaHelper::GetGameManager()) return *manager;
    return *this;
}

// Gives null both when Circle is unset and when the component in it is no FocusHole, so callers
// test the result.
FocusHole* TutorialHelper::Hole() const {
    return dynamic_cast<FocusHole*>(Circle.Get());
}

void TutorialHelper::FindNorrel(const std::string& path, float waitTime, float timeout, bool ignoreActive) {
    targetPath_ = path;
    // Searches used to run side by side, each looking for the latest path and ending in the
    // latest callback, so a stale one could hand the new step a second target or a nil; a new
    // search now ends the old one.
    if (engine::Component* host = searchHost_.Get()) host->StopRoutine(search_);
    engine::Component& host = Host();
    // The host is remembered because Host() may answer differently next time, and the search has
    // to be stopped on the component that started it.
    searchHost_.Reset(&host);
    search_ =
        host.StartRoutine(FindTarget(engine::Handle<TutorialHelper>(this), waitTime, timeout, ignoreActive));
}

// The guide is looked up again through self after the waits, since the overlay may be destroyed
// during any of them. For the same reason the body must not touch members directly.
engine::Routine TutorialHelper::FindTarget(engine::Handle<TutorialHelper> self, float waitTime, float timeout,
                                           bool ignoreActive) {
    // FindAction and the path must be set by the time the routine first runs; otherwise the search
    // ends without a callback.
    if (TutorialHelper* guide = self.Get();
        !guide || !widgets::IsSet(guide->FindAction) || guide->targetPath_.empty())
        co_return;
    // Even an object that already exists is reported after this wait, so FindNorrel has returned
    // before FindAction is called.
    engine::NextFrame frame;
    co_await frame;
    // A time-out of 0 or less means the search waits without limit.
    const bool counts = timeout > 0;
    // A counted poll takes its step off the remaining time-out however long its wait lasted; true
    // once the time-out has run out (FindAction then hears nothing).
    auto timedOut = [&] {
        if (!counts) return false;
        // A time-out of 0.06 falls to 0.035, then 0.01, then -0.015, so the third counted poll
        // ends the search.
        timeout -= kPollSeconds;
        if (timeout > 0) return false;
        if (TutorialHelper* guide = self.Get()) widgets::Call(guide->FindAction, {});
        return true;
    };
    engine::Handle<engine::SceneObject> found;
    while (!found) {
        // Time spent loading a scene is not taken off the time-out, as these waits skip timedOut.
        while (SceneLoading())
            co_await kPollWait;
        TutorialHelper* guide = self.Get();
        if (!guide) co_return;
        engine::SceneObject* object = engine::Runtime::Current().FindActive(guide->targetPath_);
        if (!object) {
            co_await kPollWait;
            if (timedOut()) co_return;
            continue;
        }
        found.Reset(object);
        // With ignoreActive set, an object is accepted even while it is inactive in the hierarchy.
        // These polls draw on the same time-out as the lookup.
        while (!ignoreActive && found && !found->ActiveInHierarchy()) {
            co_await kPollWait;
            if (timedOut()) co_return;
        }
        // An object destroyed while it was waited for is looked up again.
    }
    while (SceneLoading())
        co_await kPollWait;
    // The extra delay starts after the object is found and any loading is over, and it does not
    // count towards the time-out.
    if (waitTime > 0) {
        engine::WaitSeconds wait(waitTime);
        co_await wait;
    }
    // The object may have been destroyed during the last waits, so the script has to be ready for
    // an empty result here too.
    if (TutorialHelper* guide = self.Get())
        widgets::Call(guide->FindAction, {engine::Handle<engine::Object>(found.Get())});
}

void TutorialHelper::SetTarget(engine::RectTransform* rectTrans, bool hollowEvnet) {
    // A null rect changes nothing: the earlier target and its fit stay in place.
    if (!rectTrans) return;
    followTarget_.Reset(rectTrans);
    // Sharing a root transform with the guide is what makes a target 2D. This must be settled
    // before the fit below, which chooses its branch by it.
    is2D_ = &rectTrans->Root() == &GetTransform().Root();
    MatchTargetSizeAndPosition();
    if (HollowOutMask* mask = m_hollowMask.Get()) {
        mask->IsHollowEvent = hollowEvnet;
        // Cancelling first keeps a single refit timer however often SetTarget is called. The fit
        // above has already been done at once, so the timer may begin a full interval later.
        CancelCalls("MatchTargetSizeAndPosition");
        CallRepeating(
            "MatchTargetSizeAndPosition", [this] { MatchTargetSizeAndPosition(); }, kMaskRefitSeconds,
            kMaskRefitSeconds);
    } else if (FocusHole* hole = Hole()) {
        hole->SetHollowEvent(hollowEvnet);
    }
}

// The full fit, size included, in contrast to the position-only one that OnUpdate asks for. After
// ReleaseFollow the refit timer still gets here but finds no target.
void TutorialHelper::MatchTargetSizeAndPosition() {
    if (followTarget_) MatchTargetSizeAndPosition(false);
}

void TutorialHelper::MatchTargetSizeAndPosition(bool onlyPos) {
    engine::RectTransform* target = followTarget_.Get();
    if (!target) return;
    if (is2D_)
        Set2DTarget(*target, onlyPos);
    else
        Set3DTarget(*target, onlyPos);
    // The mask is given the proxy and not the real target, so it works the same for 2D and 3D
    // targets. It takes precedence over a hole when both are set.
    if (HollowOutMask* mask = m_hollowMask.Get())
        mask->SetTarget(m_transProxy.Get());
    else if (FocusHole* hole = Hole())
        hole->RefreshCenter();
}

namespace {

// The centre is in the guide's own space and is written as a local position, so the rect's parent
// has to share that space and its pivot should be in the middle.
void Fit(engine::RectTransform* rect, engine::Vector2 center, engine::Vector2 size, bool onlyPos) {
    if (!rect) return;
    rect->SetLocalPosition({center.x, center.y, 0});
    if (onlyPos) return;
    rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, size.x);
    rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, size.y);
}

}  // namespace

void TutorialHelper::Set2DTarget(engine::RectTransform& target, bool onlyPos) {
    const engine::Rect r = ContentRatioFitter::CalculateRelativeRect(GetTransform(), &target);
    Fit(m_transProxy.Get(), r.center(), r.size(), onlyPos);
    // The block rectangle follows 2D targets; the 3D fit leaves it where it is.
    Fit(m_transBlock.Get(), r.center(), r.size(), onlyPos);
}

void TutorialHelper::Set3DTarget(engine::RectTransform& target, bool onlyPos) {
    engine::Camera* main = engine::Camera::Main();
    // Without a main camera nothing can be projected, so the proxy keeps its last fit.
    if (!main) return;
    // The box of the target and its child rects in the target's own space.
    constexpr float kInf = std::numeric_limits<float>::infinity();
    // The box starts inside out, so the first corner sets both ends.
    engine::Vector3 lo(kInf, kInf, kInf), hi(-kInf, -kInf, -kInf);
    for (engine::RectTransform* rect : target.Owner().FindAllInChildren<engine::RectTransform>(true))
        for (const engine::Vector3& corner : rect->WorldCorners()) {
            const engine::Vector3 p = target.InverseTransformPoint(corner);
            lo = engine::Vector3::Min(lo, p);
            hi = engine::Vector3::Max(hi, p);
        }
    const engine::Vector3 a = main->WorldToScreenPoint(target.TransformPoint(hi));
    const engine::Vector3 b = main->WorldToScreenPoint(target.TransformPoint(lo));
    // Projection can swap the corners, so they are sorted per axis: (300, 500) and (420, 380) give
    // a minimum of (300, 380) and a maximum of (420, 500).
    const engine::Vector2 screenMin(std::min(a.x, b.x), std::min(a.y, b.y));
    const engine::Vector2 screenMax(std::max(a.x, b.x), std::max(a.y, b.y));
    UIManager* ui = UIManager::GetInst();
    const engine::Camera* uiCamera = ui ? ui->UICamera() : nullptr;
    auto* overlay = dynamic_cast<engine::RectTransform*>(&GetTransform());
    engine::Vector2 min, max;
    if (overlay) {
        // The screen corners are brought into the guide's own rectangle, the same space the 2D fit
        // uses, so both fits can share Fit.
        engine::RectUtility::ScreenPointToLocalPointInRectangle(*overlay, screenMin, uiCamera, min);
        engine::RectUtility::ScreenPointToLocalPointInRectangle(*overlay, screenMax, uiCamera, max);
    }
    Fit(m_transProxy.Get(), (min + max) * 0.5f, max - min, onlyPos);
}

// The offset runs from the centre of the box to its edge plus a gap. Extents of (50, 30) with ext
// (35, 25) give x = 85 and y = 55, so TopRight yields (85, 55) and Left yields (-85, 0).
engine::Vector2 TutorialHelper::GetBoundsOffset(const engine::Bounds& bounds, int32_t side,
                                                engine::Vector2 ext) {
    const float ex = bounds.extents.x, ey = bounds.extents.y;
    const float x = ex + ext.x, y = ey + ext.y;
    switch (static_cast<ElementSide>(side)) {
        case ElementSide::Top:
            return {0, y};
        case ElementSide::TopRight:
            return {x, y};
        case ElementSide::Right:
            return {x, 0};
        case ElementSide::BottomRight:
            return {x, -y};
        case ElementSide::Bottom:
            return {0, -y};
        case ElementSide::BottomLeft:
            return {-x, -y};
        case ElementSide::Left:
            return {-x, 0};
        case ElementSide::TopLeft:
            return {-x, y};
    }
    // A number outside the enum gives no offset, which puts the arrow on the centre of the box.
    return {0, 0};
}

engine::Vector3 TutorialHelper::GetArrowLocalPos(int32_t side) const {
    const engine::RectTransform* proxy = m_transProxy.Get();
    if (!proxy) return {};
    const engine::Vector2 size = proxy->Size();
    // The proxy's local position is taken as the centre of the box, which again relies on a pivot
    // in the middle.
    const engine::Bounds box(proxy->LocalPosition(), {size.x, size.y, 0});
    const engine::Vector2 offset = GetBoundsOffset(box, side, m_arrowOffset);
    return {box.center.x + offset.x, box.center.y + offset.y, 0};
}

void TutorialHelper::ArrowFollow(int32_t side) {
    if (!m_transProxy) {
        ReleaseFollow();
        return;
    }
    needFollow_ = true;
    // The side is kept so that OnUpdate can place the arrow again as the target moves.
    arrowSide_ = side;
    if (engine::Transform* arrow = m_arrowParent.Get()) arrow->SetLocalPosition(GetArrowLocalPos(side));
}

// Dropping the target stops the per-frame following and also turns the mask's repeated refit into
// a no-op.
void TutorialHelper::ReleaseFollow() {
    if (engine::Transform* arrow = m_arrowParent.Get()) arrow->SetLocalPosition({});
    followTarget_.Reset(nullptr);
    needFollow_ = false;
}

void TutorialHelper::ForwardEvent(engine::SceneObject* dst, int32_t eventType) {
    EventForward* forward = m_forward.Get();
    if (!dst || !forward) return;
    forward->Target.Reset(dst);
    forward->EventType = static_cast<ForwardEventType>(eventType);
    engine::Handle<TutorialHelper> self(this);
    forward->SuccessAction = [self] {
        if (TutorialHelper* guide = self.Get()) guide->OnForwardSuccess();
    };
}

void TutorialHelper::OnForwardSuccess() {
    // Cleared before the script is called, so that a ForwardEvent made from within EventAction
    // installs a new action that stays. Each ForwardEvent thus reports one success.
    if (EventForward* forward = m_forward.Get()) forward->SuccessAction = nullptr;
    widgets::Call(EventAction, {});
}

void TutorialHelper::CoypBatch(const std::vector<std::string>& paths, engine::Transform* parent) {
    // Paths that lead to no object are skipped, and the rest are still copied.
    for (const std::string& path : paths)
        if (engine::SceneObject* source = engine::Runtime::Current().FindActive(path))
            Copy2Tutorial(*source, parent);
}

void TutorialHelper::Copy2Tutorial(engine::SceneObject& source, engine::Transform* parent) {
    engine::SceneObject* copy = engine::Instantiate(source);
    if (!copy) return;
    engine::Transform& t = copy->GetTransform();
    // The parent is set before the transform is copied, because keeping the world placement on
    // reparenting may alter the local scale. Position and rotation are then matched in world
    // space, the scale in local space.
    t.SetParent(parent, true);
    t.SetPosition(source.GetTransform().Position());
    t.SetRotation(source.GetTransform().Rotation());
    t.SetLocalScale(source.GetTransform().LocalScale());
}

void TutorialHelper::Wait(float seconds, std::shared_ptr<shell::ScriptFunction> fun) {
    Host().StartRoutine(DelayedCall(seconds, std::move(fun)));
}

// Static, with its arguments held by the routine, so the call goes ahead even if the guide is gone
// by then.
engine::Routine TutorialHelper::DelayedCall(float seconds, std::shared_ptr<shell::ScriptFunction> fun) {
    engine::WaitSeconds wait(seconds);
    co_await wait;
    widgets::Call(fun, {});
    // The function is used up by this one call. The check covers a function that was already
    // disposed of by the time the call returns.
    if (fun && fun->IsAlive()) fun->Dispose();
}

void TutorialHelper::OnUpdate() {
    // Following needs both a target from SetTarget and a side from ArrowFollow. The proxy is moved
    // first, as the arrow's place is worked out from it.
    if (needFollow_ && followTarget_) {
        MatchTargetSizeAndPosition(true);
        ArrowFollow(arrowSide_);
    }
    if (!widgets::IsSet(AnyClickAction)) return;
    engine::InputSystem* input = engine::InputSystem::CurrentOrNull();
    if (!input) return;
    // A tap counts on release, and just after a press seen while AnyClickAction was set. Letting
    // go of a button that was already held when the action was assigned reports nothing.
    if (!detect_) {
        if (input->GetMouseButtonDown(0)) detect_ = true;
    } else if (input->GetMouseButtonUp(0)) {
        detect_ = false;
        widgets::Call(AnyClickAction, {});
    }
}
