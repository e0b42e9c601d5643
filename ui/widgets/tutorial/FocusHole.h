#pragma once

// An overlay with a see-through hole over the tutorial guide's proxy rectangle (the focus circle
// implements it): whether clicks pass through the hole, and a refit of the hole's centre.
class FocusHole {
  public:
    virtual ~FocusHole() = default;
    virtual void SetHollowEvent(bool on) = 0;
    virtual void RefreshCenter() = 0;
};
