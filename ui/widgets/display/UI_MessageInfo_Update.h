#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/base/Object.h"
#include "engine/world/Component.h"
#include "shell/ScriptValue.h"

namespace engine {
class Animation;
class Button;
class Image;
class Text;
}  // namespace engine

// What finishing does to the strip's own object.
enum class MessageCompleteType : int32_t { None = 0, Hide = 1, Destroy = 2 };

// A message strip: a text, up to three icons and an animation that plays each time a message is
// shown; when the animation has ended, the strip hides or destroys itself, as configured, and calls
// the script's completion function, once per message.
class UI_MessageInfo_Update : public engine::Component {
  public:
    engine::Handle<engine::Image> m_Image_BG;
    engine::Handle<engine::Text> m_Text;
    engine::Handle<engine::Animation> m_ani;
    engine::Handle<engine::Image> m_ImageIcon;
    engine::Handle<engine::Image> m_ImageTask;
    engine::Handle<engine::Image> m_ImageHead;
    engine::Handle<engine::Button> m_Button;
    MessageCompleteType m_CompleteType = MessageCompleteType::None;

    void SetMessageInfoText(const std::string& text);
    void SetMessageInfoIcon(int32_t type, int32_t id);
    void SetMessageTaskIcon(int32_t type, int32_t id);
    void SetMessageHeadIcon(int32_t id);
    void SetMessageButton(int32_t, std::shared_ptr<shell::ScriptFunction>) {}
    void SetCompleteFunc(std::shared_ptr<shell::ScriptFunction> fn) { completeFunc_ = std::move(fn); }
    void FinishEvent();
    // The per-frame check: finishes the strip once its animation has stopped.
    void Update();

    void OnCreate() override;
    void OnUpdate() override { Update(); }

  private:
    static void SetIcon(engine::Image* image, int32_t type, int32_t id);

    std::shared_ptr<shell::ScriptFunction> completeFunc_;
    bool finished_ = false;
};
