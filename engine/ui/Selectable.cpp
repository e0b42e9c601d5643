/*
 * Tracks pointer, selection and permission flags for a control and derives from them the one state
 * it shows. Event handlers change a flag and then call EvaluateAndTransition, which stores the
 * state in shown_ and, for sprite swapping, updates the target image. TintColor and
 * AnimationTrigger read shown_, so they report the last evaluated state rather than working it out
 * again. Enabled controls are also listed in a registry shared by all instances.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/world/SceneObject.h"

namespace engine {
namespace {
// The list is built on first use, so it does not depend on the initialisation order of statics in
// other files. It holds plain pointers without owning them; OnDisable takes each one out again.
std::vector<Selectable*>& Registry() {
    static std::vector<Selectable*> all;
    return all;
}
}  // namespace

// Returns the live list, not a copy: enabling or disabling a control while looping over it
// invalidates the iterators.
const std::vector<Selectable*>& Selectable::AllSelectables() {
    return Registry();
}

void Selectable::OnCreate() {
    UiBehaviour::OnCreate();
    // A graphic assigned beforehand is kept; otherwise the one on the same object is used.
    if (!targetGraphic) targetGraphic.Reset(Owner().Get<Graphic>());
}

void Selectable::OnEnable() {
    Registry().push_back(this);
    groupsAllow_ = CanvasGroup::GroupsAllowInteraction(Owner());
    // The event system may already have this object selected, and OnDisable cleared the flag, so
    // it is read back here rather than waiting for OnSelect.
    if (EventSystem* es = EventSystem::Current(); es && es->CurrentSelectedGameObject() == &Owner())
        hasSelection_ = true;
    EvaluateAndTransition();
}

void Selectable::OnDisable() {
    std::erase(Registry(), this);
    // The flags are dropped by hand because a release or exit may not reach a disabled control; a
    // stale pointerDown_ would show it as pressed when it is enabled again.
    pointerInside_ = false;
    pointerDown_ = false;
    hasSelection_ = false;
    if (Image* image = GetImage(); image && transition == Transition::SpriteSwap)
        image->SetOverrideSprite(nullptr);
    // Set directly, since EvaluateAndTransition does nothing on an inactive control.
    shown_ = SelectionState::Normal;
}

void Selectable::OnCanvasGroupChanged() {
    // The groups' answer is cached, so IsInteractable does not ask them on each call; it is
    // refreshed only here and in OnEnable.
    groupsAllow_ = CanvasGroup::GroupsAllowInteraction(Owner());
    EvaluateAndTransition();
}

void Selectable::SetInteractable(bool on) {
    if (interactable_ == on) return;
    interactable_ = on;
    if (!on) {
        // A control that stops being usable gives up the selection.
        if (EventSystem* es = EventSystem::Current(); es && es->CurrentSelectedGameObject() == &Owner())
            es->SetSelectedGameObject(nullptr);
    }
    EvaluateAndTransition();
}

bool Selectable::IsInteractable() const {
    return interactable_ && groupsAllow_;
}

bool Selectable::IsPressed() const {
    return IsActive() && pointerDown_;
}

bool Selectable::IsHighlighted() const {
    return IsActive() && pointerInside_ && !pointerDown_ && !hasSelection_;
}

Selectable::SelectionState Selectable::CurrentSelectionState() const {
    // The order of these tests is the priority. A control that is selected and under the pointer
    // shows Selected, and a held one shows Pressed even after the pointer leaves it, because
    // OnPointerExit clears only pointerInside_.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_) return SelectionState::Pressed;
    if (hasSelection_) return SelectionState::Selected;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::Select() {
    EventSystem* es = EventSystem::Current();
    // A selection change already under way is not interrupted by a nested one; the request is
    // dropped, not queued.
    if (!es || es->AlreadySelecting()) return;
    es->SetSelectedGameObject(&Owner());
}

Image* Selectable::GetImage() const {
    // The cast gives null both for an empty handle and for a graphic of another kind, so callers
    // need a single check.
    return dynamic_cast<Image*>(targetGraphic.Get());
}

Color Selectable::TintColor() const {
    Color c = colors.normalColor;
    switch (shown_) {
        case SelectionState::Normal:
            c = colors.normalColor;
            break;
        case SelectionState::Highlighted:
            c = colors.highlightedColor;
            break;
        case SelectionState::Pressed:
            c = colors.pressedColor;
            break;
        case SelectionState::Selected:
            c = colors.selectedColor;
            break;
        case SelectionState::Disabled:
            c = colors.disabledColor;
            break;
    }
    return c * colors.colorMultiplier;
}

const char* Selectable::AnimationTrigger() const {
    switch (shown_) {
        case SelectionState::Normal:
            return "Normal";
        case SelectionState::Highlighted:
            return "Highlighted";
        case SelectionState::Pressed:
            return "Pressed";
        case SelectionState::Selected:
            return "Selected";
        case SelectionState::Disabled:
            return "Disabled";
    }
    return "Normal";
}

void Selectable::EvaluateAndTransition() {
    if (!IsActive()) return;
    // Stored before the transition type is looked at, so the tint and the trigger name stay
    // current for the other transitions too.
    shown_ = CurrentSelectionState();
    if (transition != Transition::SpriteSwap) return;
    Image* image = GetImage();
    if (!image) return;
    // Stays null for Normal and for a state without a sprite of its own; passing null on clears
    // the override left by the previous state.
    std::shared_ptr<Sprite> sprite;
    switch (shown_) {
        case SelectionState::Normal:
            break;
        case SelectionState::Highlighted:
            sprite = spriteState.highlightedSprite;
            break;
        case SelectionState::Pressed:
            sprite = spriteState.pressedSprite;
            break;
        case SelectionState::Selected:
            sprite = spriteState.selectedSprite;
            break;
        case SelectionState::Disabled:
            sprite = spriteState.disabledSprite;
            break;
    }
    image->SetOverrideSprite(std::move(sprite));
}

void Selectable::OnPointerDown(PointerEventData& data) {
    // Selecting comes before the press flag is set; the evaluation below then settles on Pressed,
    // which outranks Selected.
    if (data.button != PointerButton::Left) return;
    // A press selects the control (a control that cannot be used is not selected).
    if (IsInteractable()) Select();
    pointerDown_ = true;
    EvaluateAndTransition();
}

void Selectable::OnPointerUp(PointerEventData& data) {
    if (data.button != PointerButton::Left) return;
    pointerDown_ = false;
    EvaluateAndTransition();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    EvaluateAndTransition();
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    EvaluateAndTransition();
}

void Selectable::OnSelect(BaseEventData&) {
    hasSelection_ = true;
    EvaluateAndTransition();
}

void Selectable::OnDeselect(BaseEventData&) {
    hasSelection_ = false;
    EvaluateAndTransition();
}

}  // namespace engine
