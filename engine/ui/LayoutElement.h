#pragma once
#include "engine/ui/Layout.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

// Sizes set by hand for the layout system (negative: not set), at priority 1 by default, and a
// switch that takes the rect out of its parent's group.
class LayoutElement : public UiBehaviour, public LayoutInput, public LayoutIgnorer {
  public:
    bool IgnoreLayout() const override { return ignoreLayout_; }
    void SetIgnoreLayout(bool on) { Change(ignoreLayout_, on); }
    float MinWidth() const override { return minWidth_; }
    float PreferredWidth() const override { return preferredWidth_; }
    float FlexibleWidth() const override { return flexibleWidth_; }
    float MinHeight() const override { return minHeight_; }
    float PreferredHeight() const override { return preferredHeight_; }
    float FlexibleHeight() const override { return flexibleHeight_; }
    int LayoutPriority() const override { return priority_; }
    void SetMinWidth(float v) { Change(minWidth_, v); }
    void SetPreferredWidth(float v) { Change(preferredWidth_, v); }
    void SetFlexibleWidth(float v) { Change(flexibleWidth_, v); }
    void SetMinHeight(float v) { Change(minHeight_, v); }
    void SetPreferredHeight(float v) { Change(preferredHeight_, v); }
    void SetFlexibleHeight(float v) { Change(flexibleHeight_, v); }
    void SetLayoutPriority(int v) { Change(priority_, v); }

    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }
    void OnParentChanged() override { SetDirty(); }

  private:
    template <class T>
    void Change(T& field, T value) {
        if (field == value) return;
        field = value;
        SetDirty();
    }
    void SetDirty();

    bool ignoreLayout_ = false;
    float minWidth_ = -1, minHeight_ = -1;
    float preferredWidth_ = -1, preferredHeight_ = -1;
    float flexibleWidth_ = -1, flexibleHeight_ = -1;
    int priority_ = 1;
};

// Sets its own rect's size per axis to the layout system's minimum or preferred size of the rect,
// keeping the anchors (unconstrained leaves the axis alone).
class SizeFitter : public UiBehaviour, public LayoutSelfController {
  public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode HorizontalFit() const { return horizontal_; }
    void SetHorizontalFit(FitMode m);
    FitMode VerticalFit() const { return vertical_; }
    void SetVerticalFit(FitMode m);

    void SetLayoutHorizontal() override { FitAxis(0); }
    void SetLayoutVertical() override { FitAxis(1); }

    void OnEnable() override { SetDirty(); }
    void OnDisable() override;
    void OnRectSizeChanged() override { SetDirty(); }

  protected:
    // The fitting of one axis; derived fitters add to it.
    void FitAxis(int axis);
    void SetDirty();
    DrivenRects driven_;

  private:
    FitMode horizontal_ = FitMode::Unconstrained;
    FitMode vertical_ = FitMode::Unconstrained;
};

}  // namespace engine
