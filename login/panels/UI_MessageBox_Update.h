#pragma once
#include <string>

#include "engine/base/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/SceneObject.h"
#include "login/panels/MessageBoxPanel.h"

// The message box panel's script: texts, the OK / Cancel / background buttons and the caller's
// callbacks. Its parts are set in the panel's template; the message box service fills it once
// and closes it through the panel manager.
class UI_MessageBox_Update : public MessageBoxPanel {
  public:
    void OnCreate() override;

    void SetTitleText(const std::string& text) override;
    void SetContentText(const std::string& text) override;
    void SetButtonOkFunc(MessageBoxAction action) override { okFunc = std::move(action); }
    void SetButtonCancelFunc(MessageBoxAction action) override { cancelFunc = std::move(action); }
    void SetButtonCloseFunc(MessageBoxAction action) override { closeFunc = std::move(action); }
    void SetButtonBGFunc(MessageBoxAction action) override { bgFunc = std::move(action); }
    void SetBtnShowState(bool ok, bool cancel, bool background) override;
    void SetOkButtonText(const std::string& text) override;
    void SetCancelButtonText(const std::string& text) override;
    void SetOkBtnIconShowState(bool shown) override;
    void CloseUI() override;
    // Runs the callback of the first of OK, Cancel, close and background that is the object;
    // the panel stays open either way.
    void OnButtonClick(engine::SceneObject* go);

    engine::Handle<engine::SceneObject> node_dialog;
    engine::Handle<engine::SceneObject> btn_bg;
    engine::Handle<engine::SceneObject> btn_close;
    engine::Handle<engine::SceneObject> btn_ok;
    engine::Handle<engine::Text> text_btn_ok;
    engine::Handle<engine::SceneObject> image_btn_icon_obj;
    engine::Handle<engine::Image> image_btn_icon;
    engine::Handle<engine::SceneObject> btn_cancel;
    engine::Handle<engine::Text> text_btn_cancel;
    engine::Handle<engine::SceneObject> text_title_obj;
    engine::Handle<engine::Text> text_title;
    engine::Handle<engine::Text> text_content;

    MessageBoxAction okFunc, cancelFunc, closeFunc, bgFunc;
};
