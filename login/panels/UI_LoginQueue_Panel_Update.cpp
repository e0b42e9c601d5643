/*
 * Shows the queue text and gives the button its click. ShowContent sets both, while UpdateContent
 * changes the text alone and leaves the click in place, so it suits later changes to the text.
 */
#include "login/panels/UI_LoginQueue_Panel_Update.h"

#include "engine/world/SceneObject.h"
#include "script/ui/LuaBehaviour.h"
#include "script/ui/PanelManager.h"
#include "shell/Port.h"
#include "shell/ShellPorts.h"

void UI_LoginQueue_Panel_Update::ShowContent(const std::string& text, ClickHandler handler) {
    UpdateContent(text);
    engine::Button* button = m_Btn.Get();
    // The text is already written, even when there is no button.
    if (!button) return;
    engine::SceneObject* buttonObject = &button->Owner();
    // The panel manager gives every panel a behaviour; a panel made some other way uses one on the button.
    auto* behaviour = Owner().Get<ClientFramework::LuaBehaviour>();
    if (!behaviour) behaviour = buttonObject->Add<ClientFramework::LuaBehaviour>();
    if (!behaviour) return;
    // An empty handler is replaced by one that closes the panel, so the button has a click either
    // way.
    if (!handler) {
        engine::Handle<UI_LoginQueue_Panel_Update> self(this);
        handler = [self](engine::SceneObject* go) {
            if (UI_LoginQueue_Panel_Update* panel = self.Get()) panel->OnButtonDefaultClick(go);
        };
    }
    behaviour->AddClick(buttonObject, std::move(handler));
}

void UI_LoginQueue_Panel_Update::UpdateContent(const std::string& text) {
    if (engine::Text* content = m_TextContent.Get()) content->SetText(text);
}

void UI_LoginQueue_Panel_Update::CloseUI() {
    ClientFramework::PanelManager::ClosePanelUI(&Owner(), true);
}
