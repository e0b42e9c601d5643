/*
 * Each change to a group is announced to the behaviours on its object and below it, while the
 * combined values are not stored here: the three static queries climb from an object through Walk
 * and work them out afresh. The setters compare first, so writing the value already held announces
 * nothing.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/ui/UiSystem.h"
#include "engine/world/SceneObject.h"

namespace engine {
namespace {

// Visits the active groups from the object up, stopping after one that ignores its parents.
template <class F>
void Walk(const SceneObject& o, F&& f) {
    // All the active groups on one object are visited before the climb ends, so stop is acted on
    // only after the inner loop. The group that ignores its parents still counts itself.
    for (const SceneObject* at = &o; at; at = at->ParentObject()) {
        bool stop = false;
        for (auto& c : at->Components())
            if (auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && g->IsActive()) {
                f(*g);
                stop = stop || g->IgnoreParentGroups();
            }
        if (stop) return;
    }
}

}  // namespace

void CanvasGroup::OnEnable() {
    UiSystem::Current().GroupEnabled(true);
    Changed();
}

void CanvasGroup::OnDisable() {
    // Find may give null, unlike the use of Current in OnEnable, so a group can be disabled when
    // no UI system is left.
    if (UiSystem* ui = UiSystem::Find()) ui->GroupEnabled(false);
    Changed();
}

void CanvasGroup::Changed() {
    ui_detail::Send(Owner(), &UiBehaviour::OnCanvasGroupChanged, "canvas group changed");
    ui_detail::SendToDescendants(Owner(), &UiBehaviour::OnCanvasGroupChanged, "canvas group changed");
}

void CanvasGroup::SetAlpha(float alpha) {
    if (alpha == alpha_) return;
    alpha_ = alpha;
    Changed();
}

void CanvasGroup::SetInteractable(bool on) {
    if (on == interactable_) return;
    interactable_ = on;
    Changed();
}

void CanvasGroup::SetBlocksRaycasts(bool on) {
    if (on == blocksRaycasts_) return;
    blocksRaycasts_ = on;
    Changed();
}

void CanvasGroup::SetIgnoreParentGroups(bool on) {
    if (on == ignoreParentGroups_) return;
    ignoreParentGroups_ = on;
    Changed();
}

float CanvasGroup::GroupAlpha(const SceneObject& o) {
    float alpha = 1.0f;
    // Nested alphas of 0.5 and 0.8 give 0.4; with no active group the result stays 1.
    Walk(o, [&](const CanvasGroup& g) { alpha *= g.alpha_; });
    return alpha;
}

bool CanvasGroup::GroupsAllowInteraction(const SceneObject& o) {
    bool allowed = true;
    Walk(o, [&](const CanvasGroup& g) { allowed = allowed && g.interactable_; });
    return allowed;
}

bool CanvasGroup::GroupsBlockRaycasts(const SceneObject& o) {
    bool blocks = true;
    Walk(o, [&](const CanvasGroup& g) { blocks = blocks && g.blocksRaycasts_; });
    return blocks;
}

}  // namespace engine
