#pragma once
#include "engine/world/Component.h"

namespace engine {
class Button;
class SceneObject;
class Scrollbar;
}  // namespace engine

// Arrow buttons for the scroll view on its object: each moves the content by move_offset with a
// 0.5 s tween, and the buttons of an axis hide when the view has reached that end.
class UI_ScrollerCtrl : public engine::Component {
  public:
    engine::Handle<engine::Button> button_L;
    engine::Handle<engine::Button> button_R;
    engine::Handle<engine::Button> button_U;
    engine::Handle<engine::Button> button_D;
    engine::Handle<engine::SceneObject> obj_Content;
    float move_offset = 200;

    void OnStart() override;

    // 1 toward +x, 2 toward -x, 3 toward -y, 4 toward +y; any other does nothing.
    void MoveContent(int direction);
    void UpdateHorizontalButtons(float value);
    void UpdateVerticalButtons(float value);

    static constexpr float kMoveSeconds = 0.5f;
};
