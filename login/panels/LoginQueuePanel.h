#pragma once
#include <functional>
#include <string>

#include "engine/world/Component.h"

namespace engine {
class SceneObject;
}

// The queue panel's script ("UI_LoginQueue_Panel") as its controller drives it: one text and a
// give-up button whose handler receives the button's object.
class LoginQueuePanel : public engine::Component {
  public:
    using ClickHandler = std::function<void(engine::SceneObject*)>;
    // Sets the text and binds the button; an absent handler makes the button close the panel.
    virtual void ShowContent(const std::string& text, ClickHandler handler) = 0;
    virtual void UpdateContent(const std::string& text) = 0;
    // Closes the panel through the panel manager, keeping its asset.
    virtual void CloseUI() = 0;
};

// Opens the queue panel, remembers its script and forwards text updates and the close to it.
class LoginQueuePanelController {
  public:
    static constexpr const char* kPanelPath = "UI_LoginQueue_Panel";
    static LoginQueuePanelController& GetInst();

    void ShowQueue(const std::string& sContentStr, LoginQueuePanel::ClickHandler kFunc);
    void UpdateQueueText(const std::string& text);
    void CloseQueue();

    LoginQueuePanel* Panel() const { return m_Panel.Get(); }
    static void ResetForTesting();

  private:
    engine::Handle<LoginQueuePanel> m_Panel;
    // A panel asked for and not arrived yet, and whether a close came meanwhile.
    bool m_Opening = false;
    bool m_CloseWhenCreated = false;
};
