#pragma once
#include <string>

#include "engine/base/Object.h"
#include "engine/world/Component.h"

namespace engine {
class Button;
class Camera;
class Text;
}  // namespace engine

// A test panel that writes, every frame, where its close button ends up (name, world, local and
// anchored position) and the UI camera's orthographic size into a text.
class UI_TestFull_Panel : public engine::Component {
  public:
    static constexpr const char* kTemplate =
        "name[{0}]\np[{1},{2},{3}]\nlp[{4},{5},{6}]\nap[{7},{8}]\nsize[{9}]";

    engine::Handle<engine::Text> Text_Desc;
    engine::Handle<engine::Button> Button_Close;

    static std::string ProbeText(const engine::Button& button, const engine::Camera* uiCamera);
    void OnUpdate() override;
};
