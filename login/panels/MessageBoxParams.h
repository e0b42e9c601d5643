#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

using MessageBoxAction = std::function<void()>;

// One message box request: everything needed to build the box again when it comes back from the
// service's stack. Not changed after it was made.
struct MessageBoxParams {
    MessageBoxParams() = default;
    MessageBoxParams(std::optional<std::string> title, std::optional<std::string> content,
                     MessageBoxAction okFunc, MessageBoxAction cancelFunc, MessageBoxAction closeFunc,
                     MessageBoxAction bgFunc, bool showCancel, std::string okText, std::string cancelText,
                     bool showOkIcon, bool unique)
        : m_Title(std::move(title)),
          m_Content(std::move(content)),
          m_OkFunc(std::move(okFunc)),
          m_CancelFunc(std::move(cancelFunc)),
          m_CloseFunc(std::move(closeFunc)),
          m_BGFunc(std::move(bgFunc)),
          m_ShowCancelBtn(showCancel),
          m_OkBtnText(std::move(okText)),
          m_CancelBtnText(std::move(cancelText)),
          m_ShowOkBtnIcon(showOkIcon),
          m_Unique(unique) {}

    std::optional<std::string> m_Title;
    std::optional<std::string> m_Content;
    MessageBoxAction m_OkFunc;
    MessageBoxAction m_CancelFunc;
    MessageBoxAction m_CloseFunc;
    MessageBoxAction m_BGFunc;
    bool m_ShowCancelBtn = true;
    std::string m_OkBtnText;
    std::string m_CancelBtnText;
    bool m_ShowOkBtnIcon = false;
    bool m_Unique = false;
};

// The caller's four callbacks of one request, any of them absent, behind four forwarders that
// are always present, so a panel can run a button's action without testing it.
class MessageBoxCallbacks : public std::enable_shared_from_this<MessageBoxCallbacks> {
  public:
    MessageBoxAction kOkFunc;
    MessageBoxAction kCancelFunc;
    MessageBoxAction kCloseFunc;
    MessageBoxAction kBGFunc;

    void InvokeOk() const { Run(kOkFunc); }
    void InvokeCancel() const { Run(kCancelFunc); }
    void InvokeClose() const { Run(kCloseFunc); }
    void InvokeBG() const { Run(kBGFunc); }

    // Actions that keep the holder alive as long as they live.
    MessageBoxAction OkForwarder() { return Forward(&MessageBoxCallbacks::InvokeOk); }
    MessageBoxAction CancelForwarder() { return Forward(&MessageBoxCallbacks::InvokeCancel); }
    MessageBoxAction CloseForwarder() { return Forward(&MessageBoxCallbacks::InvokeClose); }
    MessageBoxAction BGForwarder() { return Forward(&MessageBoxCallbacks::InvokeBG); }

  private:
    static void Run(const MessageBoxAction& action) {
        // A copy: the action may close its own box and drop this holder's last other owner.
        if (action) {
            MessageBoxAction copy = action;
            copy();
        }
    }
    MessageBoxAction Forward(void (MessageBoxCallbacks::*invoke)() const) {
        auto self = shared_from_this();
        return [self, invoke] { ((*self).*invoke)(); };
    }
};
