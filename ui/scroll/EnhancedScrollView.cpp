/*
 * Runs a carousel of pages placed in a ring. InitScroll binds the pages, links each to its
 * neighbours and turns the ring to the wanted page. The recognisers added in OnEnable lead to
 * OnTap and OnPanEnded; a finished pan starts a slide, in which the pages move themselves while
 * OnUpdate only times it. The centre is not tracked through a slide but found again from the
 * distances to the main camera whenever it is asked for.
 */
#include "ui/scroll/EnhancedScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Material.h"
#include "engine/base/Error.h"
#include "engine/input/GestureKit.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PanRecognizer.h"
#include "engine/input/TapRecognizer.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/world/Clock.h"
#include "engine/world/SceneObject.h"
#include "shell/timers/DelayLuaFun.h"

namespace {
// Looks at direct children only and returns the first match, so pages need distinct names.
engine::SceneObject* ChildNamed(engine::Transform& parent, const std::string& name) {
    for (engine::Transform* child : parent.Children())
        if (child->Owner().GetName() == name) return &child->Owner();
    return nullptr;
}
}  // namespace

// --- the ring -----------------------------------------------------------------------------------

void EnhancedScrollView::InitScroll(const std::vector<std::string>& names, int32_t offset) {
    // Sliding stays off until the neighbours are linked, so an exception or a destroyed page below
    // leaves a ring that ignores swipes.
    canSlide = false;
    // A list that already holds these pages in this order is kept, and the children are not
    // searched again.
    bool same = scrollViewItems.size() == names.size();
    for (size_t i = 0; same && i < names.size(); ++i) {
        ScrollViewItem* item = scrollViewItems[i].Get();
        same = item && item->Owner().GetName() == names[i];
    }
    if (!same) {
        scrollViewItems.clear();
        for (const std::string& name : names) {
            engine::SceneObject* page = ChildNamed(Owner().GetTransform(), name);
            if (!page)
                throw engine::Error("EnhancedScrollView " + Owner().GetName() + " has no page " + name);
            scrollViewItems.emplace_back(page->GetOrAdd<ScrollViewItem>());
        }
    }
    for (const auto& item : scrollViewItems)
        if (!item) return;  // a page destroyed since: the ring stays unbound
    const int32_t n = static_cast<int32_t>(scrollViewItems.size());
    for (int32_t j = 0; j < n; ++j) {
        ScrollViewItem* item = scrollViewItems[static_cast<size_t>(j)].Get();
        // The ends wrap: with three pages, page 0 has page 2 on its left and page 2 has page 0 on
        // its right. A single page is its own neighbour.
        item->neighbor.left.Reset(&scrollViewItems[static_cast<size_t>(j == 0 ? n - 1 : j - 1)]->Owner());
        item->neighbor.right.Reset(&scrollViewItems[static_cast<size_t>(j == n - 1 ? 0 : j + 1)]->Owner());
    }
    canSlide = true;
    FindCenter();
    // The index is still -1 if there has been no main camera to measure from; the pages then keep
    // their placements but can slide.
    if (centerIndex == -1 || n == 0) return;
    // Page i takes the placement page i + d had, so page `offset` stands where the centre was.
    struct Snapshot {
        engine::Vector3 position;
        engine::Quaternion rotation;
        engine::Color colour;
    };
    // All placements are read before any is written, because each page moves to a place another
    // page holds and copying directly would overwrite placements still needed.
    std::vector<Snapshot> snapshots;
    // With five pages, the centre at 1 and offset 3, d is -2: page 3 takes the placement of page
    // 1, and page 0 gets k = -2, wrapped to 3.
    const int32_t d = centerIndex - offset;
    for (int32_t i = 0; i < n; ++i) {
        int32_t k = i + d;
        if (k > n - 1) k -= n;
        if (k < 0) k += n;
        // One wrap only: an offset further away than one ring leaves the placements alone.
        if (k < 0 || k > n - 1) return;
        engine::SceneObject& page = scrollViewItems[static_cast<size_t>(k)]->Owner();
        engine::Renderer* renderer = page.Get<engine::Renderer>();
        auto material = renderer ? renderer->GetMaterial() : nullptr;
        snapshots.push_back({page.GetTransform().Position(), page.GetTransform().Rotation(),
                             material ? material->GetColor(snapshotKeys[2]) : engine::Color()});
    }
    for (int32_t i = 0; i < n; ++i) {
        engine::SceneObject& page = scrollViewItems[static_cast<size_t>(i)]->Owner();
        const Snapshot& s = snapshots[static_cast<size_t>(i)];
        page.GetTransform().SetPosition(s.position);
        page.GetTransform().SetRotation(s.rotation);
        if (engine::Renderer* renderer = page.Get<engine::Renderer>())
            if (auto material = renderer->GetMaterial()) material->SetColor(snapshotKeys[2], s.colour);
    }
}

// Without a main camera centerIndex keeps its last value. Destroyed pages are skipped but still
// counted, so the index always refers to scrollViewItems.
void EnhancedScrollView::FindCenter() {
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera) return;
    const engine::Vector3 eye = camera->GetTransform().Position();
    // The first page wins a tie; with no pages the index stays as it was.
    bool found = false;
    float best = 0;
    for (size_t i = 0; i < scrollViewItems.size(); ++i) {
        const ScrollViewItem* item = scrollViewItems[i].Get();
        if (!item) continue;
        const float d = (item->GetTransform().Position() - eye).magnitude();
        if (!found || d < best) {
            found = true;
            best = d;
            centerIndex = static_cast<int32_t>(i);
        }
    }
}

// Refreshes centerIndex as a side effect, which the callers that report the index depend on.
engine::SceneObject* EnhancedScrollView::GetCenterObj() {
    FindCenter();
    // A centre index past the list (after the list was emptied) names no page.
    if (centerIndex < 0 || centerIndex >= static_cast<int32_t>(scrollViewItems.size())) return nullptr;
    ScrollViewItem* item = scrollViewItems[static_cast<size_t>(centerIndex)].Get();
    return item ? &item->Owner() : nullptr;
}

void EnhancedScrollView::StartSliding(SlideType direction) {
    // A swipe during a slide is dropped, not queued, so the pages finish one step before the next
    // begins.
    if (!canSlide || isSliding) return;
    slideTimer = 0;
    if (CenterFunc) {
        // The call stands on its own line because it updates centerIndex; inside the argument list
        // below, the index could be read before the update. It also comes before StartMove, while
        // the pages are still in their old places.
        engine::SceneObject* center = GetCenterObj();
        CenterFunc(center, false, centerIndex);
    }
    for (const auto& item : scrollViewItems)
        if (ScrollViewItem* page = item.Get()) page->StartMove(direction);
    isSliding = true;
}

void EnhancedScrollView::OnUpdate() {
    if (!isSliding) return;
    // Unscaled time lets the slide end even when game time is slowed or stopped.
    slideTimer += engine::Clock::UnscaledDelta();
    if (slideTimer <= playTime) return;
    // Cleared before the callback, so that CenterFunc can start the next slide from within.
    isSliding = false;
    if (CenterFunc) {
        engine::SceneObject* center = GetCenterObj();
        CenterFunc(center, true, centerIndex);
    }
}

// --- pages ----------------------------------------------------------------------------------------

void EnhancedScrollView::SetPageGrayState(const std::string& name, bool gray) {
    // Searches the children and not the ring, so it also works before InitScroll. A page without a
    // renderer or material is left unchanged.
    engine::SceneObject* page = ChildNamed(Owner().GetTransform(), name);
    if (!page) throw engine::Error("EnhancedScrollView " + Owner().GetName() + " has no page " + name);
    // The page's own material: a material shared by the pages would grey them all.
    if (engine::Renderer* renderer = page->Get<engine::Renderer>())
        if (auto material = renderer->GetMaterial()) material->SetFloat("_Gray", gray ? 1.0f : 0.0f);
}

// While the colliders are off, taps cannot hit the pages, so ClickFunc is not called for them.
void EnhancedScrollView::SetColliders(bool enabled) {
    for (const auto& item : scrollViewItems)
        if (ScrollViewItem* page = item.Get())
            if (engine::Collider* collider = page->Owner().Get<engine::Collider>())
                collider->SetEnabled(enabled);
}

// --- gestures -------------------------------------------------------------------------------------

void EnhancedScrollView::OnEnable() {
    isPanning = false;
    engine::InputSystem* input = engine::InputSystem::CurrentOrNull();
    if (!input) return;
    // The handlers hold a handle instead of this, because the recognisers are shared with the
    // input system and a handle can be checked once the view is gone.
    engine::Handle<EnhancedScrollView> self(this);
    if (!tapRecognizer) {
        // The tap and drag limits are read only here; as OnDisable drops the recognisers, changed
        // values take effect at the next enable.
        tapRecognizer = std::make_shared<engine::TapRecognizer>(tapMaxDuration, tapMaxMovement);
        tapRecognizer->recognized.Add([self](engine::TapRecognizer& tap) {
            if (EnhancedScrollView* view = self.Get()) view->OnTap(tap.Location(), tap.BeganOverUi());
        });
    }
    if (!panRecognizer) {
        panRecognizer = std::make_shared<engine::PanRecognizer>(dragOffset);
        panRecognizer->recognized.Add([self](engine::PanRecognizer&) {
            if (EnhancedScrollView* view = self.Get()) view->OnPanRecognized();
        });
        panRecognizer->completed.Add([self](engine::PanRecognizer& pan) {
            if (EnhancedScrollView* view = self.Get())
                view->OnPanEnded(pan.StartLocation(), pan.Location(), pan.BeganOverUi());
        });
    }
    input->Gestures().Add(tapRecognizer);
    input->Gestures().Add(panRecognizer);
}

void EnhancedScrollView::RemoveRecognizers() {
    if (engine::InputSystem* input = engine::InputSystem::CurrentOrNull()) {
        // Removal needs the pointers, so it comes before the resets.
        if (tapRecognizer) input->Gestures().Remove(tapRecognizer);
        if (panRecognizer) input->Gestures().Remove(panRecognizer);
    }
    tapRecognizer.reset();
    panRecognizer.reset();
}

void EnhancedScrollView::OnDisable() {
    isPanning = false;
    RemoveRecognizers();
}

void EnhancedScrollView::OnPanEnded(engine::Vector2 start, engine::Vector2 end, bool overUi) {
    // Cleared before the UI check; otherwise a pan that began over the UI would leave isPanning
    // set and block later taps.
    isPanning = false;
    if (overUi) return;
    // From x 300 to 420 slides right. Only the horizontal difference counts, and a difference of
    // zero slides left.
    StartSliding(end.x - start.x > 0 ? SlideType::Right : SlideType::Left);
}

void EnhancedScrollView::OnTap(engine::Vector2 screenPosition, bool overUi) {
    if (DelayLuaFun::IsInCountDown()) return;
    // The countdown restarts before the remaining checks, so a tap over the UI or one that hits
    // nothing uses it up too, while a tap rejected by the countdown does not prolong it.
    DelayLuaFun::SetNow();
    if (overUi || isPanning) return;
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera) return;
    const engine::Ray ray = camera->ScreenPointToRay({screenPosition.x, screenPosition.y, 0});
    std::vector<engine::RaycastHit> hits = engine::Physics::RaycastAll(ray, 1000, ~0u);
    if (hits.empty()) return;
    // Sorted by distance so that only the nearest hit counts: an object in front of the centre
    // page blocks the tap.
    std::stable_sort(hits.begin(), hits.end(), [](const engine::RaycastHit& a, const engine::RaycastHit& b) {
        return a.distance < b.distance;
    });
    engine::SceneObject* center = GetCenterObj();
    const engine::Collider* nearest = hits.front().GetCollider();
    // The match is by name, not identity, so the collider has to sit on an object named like the
    // centre page; a hit on a side page does nothing.
    if (center && nearest && nearest->Owner().GetName() == center->GetName() && ClickFunc) ClickFunc(center);
}

void EnhancedScrollView::OnDestroy() {
    canSlide = false;
    scrollViewItems.clear();
}
