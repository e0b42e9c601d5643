#pragma once
#include <string>

#include "engine/world/Component.h"
#include "login/panels/MessageBoxParams.h"

// The panel script of a message box ("UIPrefab/UI_MessageBox_Local") as the message box service
// drives it. The panel never decides its own lifetime: the service fills it once and closes it.
class MessageBoxPanel : public engine::Component {
  public:
    // An empty title hides the title line.
    virtual void SetTitleText(const std::string& text) = 0;
    virtual void SetContentText(const std::string& text) = 0;
    virtual void SetButtonOkFunc(MessageBoxAction action) = 0;
    virtual void SetButtonCancelFunc(MessageBoxAction action) = 0;
    virtual void SetButtonCloseFunc(MessageBoxAction action) = 0;
    virtual void SetButtonBGFunc(MessageBoxAction action) = 0;
    virtual void SetBtnShowState(bool ok, bool cancel, bool background) = 0;
    virtual void SetOkButtonText(const std::string& text) = 0;
    virtual void SetCancelButtonText(const std::string& text) = 0;
    virtual void SetOkBtnIconShowState(bool shown) = 0;
    // Closes the panel through the panel manager, keeping the asset loaded.
    virtual void CloseUI() = 0;
};
