#pragma once
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "login/panels/LoginQueuePanel.h"

// The queue panel's script: the queue text and the give-up button. Its parts are set in the
// panel's template; the queue logic stays with the enter-game step.
class UI_LoginQueue_Panel_Update : public LoginQueuePanel {
  public:
    void ShowContent(const std::string& text, ClickHandler handler) override;
    void UpdateContent(const std::string& text) override;
    void CloseUI() override;
    // Public so that a control in the template may be bound to it; it does nothing.
    void ButtonClick() {}

    engine::Handle<engine::Text> m_TextContent;
    // The caption comes from the template; no code writes it.
    engine::Handle<engine::Text> m_TextBtn;
    engine::Handle<engine::Button> m_Btn;

  private:
    void OnButtonDefaultClick(engine::SceneObject*) { CloseUI(); }
};
