/*
 * Fills a message box and runs the callback that belongs to the clicked button. OnCreate gives all
 * buttons the same click, which ends in OnButtonClick; that method finds the callback by comparing
 * objects at click time, so the callbacks may be set or replaced after OnCreate. A button whose
 * callback is not set does nothing when clicked.
 */
#include "login/panels/UI_MessageBox_Update.h"

#include "script/ui/LuaBehaviour.h"
#include "script/ui/PanelManager.h"
#include "shell/Port.h"
#include "shell/ShellPorts.h"

namespace {
void Show(engine::SceneObject* go, bool shown) {
    if (go) go->SetActive(shown);
}
void Write(engine::Text* text, const std::string& value) {
    if (text) text->SetText(value);
}
}  // namespace

void UI_MessageBox_Update::OnCreate() {
    // Nothing shows the close button again: its callback stays out of the player's reach.
    Show(btn_close.Get(), false);
    Show(text_title_obj.Get(), false);
    for (engine::SceneObject* button : {btn_ok.Get(), btn_cancel.Get(), btn_close.Get(), btn_bg.Get()}) {
        // A panel may lack one of the buttons; the rest are still wired.
        if (!button) continue;
        auto* behaviour = button->Add<ClientFramework::LuaBehaviour>();
        if (!behaviour) continue;
        engine::Handle<UI_MessageBox_Update> self(this);
        behaviour->AddClick(button, [self](engine::SceneObject* go) {
            if (UI_MessageBox_Update* panel = self.Get()) panel->OnButtonClick(go);
        });
    }
}

void UI_MessageBox_Update::SetTitleText(const std::string& text) {
    Write(text_title.Get(), text);
    // OnCreate hides the title, so it appears only with a text; an empty one hides it again.
    Show(text_title_obj.Get(), !text.empty());
}

void UI_MessageBox_Update::SetContentText(const std::string& text) {
    Write(text_content.Get(), text);
}
void UI_MessageBox_Update::SetOkButtonText(const std::string& text) {
    Write(text_btn_ok.Get(), text);
}
void UI_MessageBox_Update::SetCancelButtonText(const std::string& text) {
    Write(text_btn_cancel.Get(), text);
}

void UI_MessageBox_Update::SetBtnShowState(bool ok, bool cancel, bool background) {
    Show(btn_ok.Get(), ok);
    Show(btn_cancel.Get(), cancel);
    Show(btn_bg.Get(), background);
}

void UI_MessageBox_Update::SetOkBtnIconShowState(bool shown) {
    engine::SceneObject* icon = image_btn_icon_obj.Get();
    if (icon && icon->ActiveSelf() != shown) icon->SetActive(shown);
}

void UI_MessageBox_Update::CloseUI() {
    ClientFramework::PanelManager::ClosePanelUI(&Owner(), true);
}

void UI_MessageBox_Update::OnButtonClick(engine::SceneObject* go) {
    // A null object would otherwise match the first button handle that is empty.
    if (!go) return;
    const MessageBoxAction* action = nullptr;
    if (go == btn_ok.Get())
        action = &okFunc;
    else if (go == btn_cancel.Get())
        action = &cancelFunc;
    else if (go == btn_close.Get())
        action = &closeFunc;
    else if (go == btn_bg.Get())
        action = &bgFunc;
    if (!action || !*action) return;
    // The callback usually closes this panel: run a copy so it outlives the component.
    MessageBoxAction run = *action;
    // Members are not touched after this call, because the component may be gone.
    run();
}
