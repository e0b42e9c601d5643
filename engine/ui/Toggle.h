#pragma once
#include <vector>

#include "engine/base/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;
class ToggleGroup;

// An on/off control. Setting the state fires onValueChanged(state) only when it changes (the
// without-notify form fires nothing); a click or a submit while interactable flips it. The
// graphic (the check mark) is enabled while on. In a group, turning one on turns the others off,
// and turning the last one off is refused unless the group allows switching off.
class Toggle : public Selectable, public PointerClickHandler, public SubmitHandler {
  public:
    using ToggleEvent = Event<bool>;
    ToggleEvent onValueChanged;
    Handle<Graphic> graphic;

    bool IsOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    ToggleGroup* Group() const;
    // Leaves the old group and joins the new one (none: no group).
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& data) override;
    void OnSubmit(BaseEventData& data) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowGraphic();

    bool isOn_ = false;
    Handle<ToggleGroup> group_;
};

// A set of toggles of which at most one is on (exactly one unless switching off is allowed).
class ToggleGroup : public UiBehaviour {
  public:
    bool AllowSwitchOff() const { return allowSwitchOff_; }
    void SetAllowSwitchOff(bool allow) { allowSwitchOff_ = allow; }

    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);
    // Turns the group's other toggles off (with notification).
    void NotifyToggleOn(Toggle& toggle, bool sendCallback = true);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool sendCallback = true);
    // When none is on and switching off is not allowed, the first active toggle is turned on.
    void EnsureValidState();

    void OnStart() override { EnsureValidState(); }
    void OnEnable() override { EnsureValidState(); }

  private:
    bool allowSwitchOff_ = false;
    std::vector<Handle<Toggle>> toggles_;
};

}  // namespace engine
