#pragma once
#include <optional>
#include <vector>

#include "engine/base/Object.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Component.h"

// Every frame sets the canvas scaler's width-or-height match to the tighter screen dimension
// against the reference resolution: relatively wider screens match height (1), taller ones width
// (0), equal ones height.
class UpdateMatchWidthOrHeight : public engine::Component {
  public:
    void OnUpdate() override { ApplyMatch(); }
    void ApplyMatch();
};

// Keeps quarter-turned child widgets filling a container that stretches with the screen: when the
// container's width changes the heights of horObjs follow it; when its height changes the widths
// of verObjs follow it, both by the ratio of the new size to the last recorded one.
class AdjustRotateUIObj : public engine::Component {
  public:
    struct UIRotateObj {
        engine::Handle<engine::RectTransform> uiRt;
        engine::Vector2 initSize;
    };

    void OnCreate() override;
    void OnUpdate() override;

    engine::Vector2 lastSize;
    std::optional<std::vector<UIRotateObj>> horObjs;
    std::optional<std::vector<UIRotateObj>> verObjs;
    engine::Handle<engine::RectTransform> selfRt;
};

// Tells the panel manager how to move or widen a marked element when a panel opens on a screen
// wider than 2:1 (d is the width of each side strip).
class AutoAdjustAllScreen : public engine::Component {
  public:
    // The panel manager's names of the same values are ShiftLeft and ShiftRight (AlignMode).
    enum class AlignType : int32_t {
        None = 0,
        Left = 1,
        Right = 2,
        Stretch = 3,
        ShiftLeft = Left,
        ShiftRight = Right
    };
    bool TakesHooks() const override { return false; }

    // Moves or widens rect's horizontal offsets by d as Align says.
    void Apply(engine::RectTransform& rect, float d) const;

    AlignType Align = AlignType::None;
};
