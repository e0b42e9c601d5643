#pragma once
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

class Graphic;
class Image;
class Sprite;

// The colours of a colour-tint transition, by state.
struct ColorBlock {
    Color normalColor = Color(1, 1, 1, 1);
    Color highlightedColor = Color(0.9608f, 0.9608f, 0.9608f, 1);
    Color pressedColor = Color(0.7843f, 0.7843f, 0.7843f, 1);
    Color selectedColor = Color(0.9608f, 0.9608f, 0.9608f, 1);
    Color disabledColor = Color(0.7843f, 0.7843f, 0.7843f, 0.502f);
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;
};

// The sprites of a sprite-swap transition, by state (none: the image's own sprite).
struct SpriteState {
    std::shared_ptr<Sprite> highlightedSprite;
    std::shared_ptr<Sprite> pressedSprite;
    std::shared_ptr<Sprite> selectedSprite;
    std::shared_ptr<Sprite> disabledSprite;
};

// The base of the controls: whether it may be used, and how its target graphic shows its state.
// A control is interactable when its own flag is on and every canvas group above allows it.
// States: disabled (not interactable), pressed (held by a pointer that is over it), highlighted
// (a pointer over it), selected (the event system's selection), normal. The colour tint is kept
// as the control's tint (the graphic's own colour is left alone; TintColor gives the tint times
// the multiplier); the sprite swap sets the target image's override sprite; the animation
// transition records the trigger name.
class Selectable : public UiBehaviour,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler,
                   public SelectHandler,
                   public DeselectHandler {
  public:
    enum class Transition { None = 0, ColorTint = 1, SpriteSwap = 2, Animation = 3 };
    enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };

    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    SpriteState spriteState;
    Handle<Graphic> targetGraphic;

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool on);
    // Own flag and the canvas groups above.
    virtual bool IsInteractable() const;
    SelectionState CurrentSelectionState() const;
    bool IsPressed() const;
    bool IsHighlighted() const;
    // Makes this control the event system's selection.
    virtual void Select();

    Color TintColor() const;
    // The trigger name of the state shown by the animation transition ("Normal", "Highlighted",
    // "Pressed", "Selected", "Disabled").
    const char* AnimationTrigger() const;
    // The target graphic as an image (none when it is not one).
    Image* GetImage() const;

    // Every active selectable, in the order they were enabled.
    static const std::vector<Selectable*>& AllSelectables();

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;
    void OnSelect(BaseEventData& data) override;
    void OnDeselect(BaseEventData& data) override;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnCanvasGroupChanged() override;

  protected:
    // Shows the current state through the transition.
    void EvaluateAndTransition();

  private:
    bool interactable_ = true;
    bool pointerInside_ = false;
    bool pointerDown_ = false;
    bool hasSelection_ = false;
    bool groupsAllow_ = true;
    SelectionState shown_ = SelectionState::Normal;
};

}  // namespace engine
