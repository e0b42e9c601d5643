/*
 * Connects a scroll view's bars and up to four arrow buttons once, at start. From then on bar
 * changes decide which arrows are shown, and clicks tween the content by a fixed step. The
 * listeners hold the controller through a handle and look it up on each event, so they do nothing
 * once it is gone.
 */
#include "ui/widgets/scroll/UI_ScrollerCtrl.h"

#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/world/SceneObject.h"
#include "tween/tweens/uTweenValues.h"

namespace {
void Show(const engine::Handle<engine::Button>& button, bool shown) {
    if (engine::Button* b = button.Get()) b->Owner().SetActive(shown);
}
}  // namespace

void UI_ScrollerCtrl::OnStart() {
    engine::ScrollRect* scroll = Owner().Get<engine::ScrollRect>();
    // Without both parts the start ends here, before any listener is attached, so the arrows
    // neither move the content nor change their visibility.
    if (!obj_Content || !scroll) {
        engine::Log::Error("[UI_ScrollerCtrl]" + Owner().GetName() + " needs a content and a scroll view");
        return;
    }
    engine::Handle<UI_ScrollerCtrl> self(this);
    // The two axes have their own thresholds.
    if (engine::Scrollbar* bar = scroll->HorizontalScrollbar(); bar && bar->Size() < 0.98f)
        bar->onValueChanged.Add([self](float v) {
            if (UI_ScrollerCtrl* c = self.Get()) c->UpdateHorizontalButtons(v);
        });
    // A bar at or above its threshold gets no listener: at size 0.985 a vertical bar is still
    // wired, while a horizontal one is left out.
    if (engine::Scrollbar* bar = scroll->VerticalScrollbar(); bar && bar->Size() < 0.99f)
        bar->onValueChanged.Add([self](float v) {
            if (UI_ScrollerCtrl* c = self.Get()) c->UpdateVerticalButtons(v);
        });
    const std::pair<engine::Handle<engine::Button>*, int> buttons[] = {
        {&button_L, 1}, {&button_R, 2}, {&button_U, 3}, {&button_D, 4}};
    // The direction is copied into each lambda because the lambdas outlive this local table. Unset
    // buttons are passed over.
    for (const auto& [button, direction] : buttons)
        if (engine::Button* b = button->Get())
            b->onClick.Add([self, direction = direction] {
                if (UI_ScrollerCtrl* c = self.Get()) c->MoveContent(direction);
            });
}

// At 0 the left arrow hides, at 1 the right one; at 0.4 both show.
void UI_ScrollerCtrl::UpdateHorizontalButtons(float value) {
    Show(button_R, value < 1);
    Show(button_L, value > 0);
}

// The vertical value grows upwards, so 1 hides the up arrow and 0 the down arrow.
void UI_ScrollerCtrl::UpdateVerticalButtons(float value) {
    Show(button_U, value < 1);
    Show(button_D, value > 0);
}

void UI_ScrollerCtrl::MoveContent(int direction) {
    engine::SceneObject* content = obj_Content.Get();
    if (!content) return;
    // The step counts from where the content is at the click: at x = -80 with an offset of 200,
    // direction 2 leads to x = -280.
    const engine::Vector3 p = content->GetTransform().LocalPosition();
    engine::Vector3 to;
    switch (direction) {
        case 1:
            to = p + engine::Vector3(move_offset, 0, 0);
            break;
        case 2:
            to = p - engine::Vector3(move_offset, 0, 0);
            break;
        case 3:
            to = p - engine::Vector3(0, move_offset, 0);
            break;
        case 4:
            to = p + engine::Vector3(0, move_offset, 0);
            break;
        default:
            return;
    }
    Brenlow::uTweenLocalPosition::Begin(content, p, to, kMoveSeconds, 0);
}
