#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace engine {
class Object;
}
namespace engine::lua {
class Registrar;
}

namespace shell {

// The login manager and its record, as the game manager uses them.
class LoginManagerPort {
  public:
    virtual ~LoginManagerPort() = default;
    virtual void Logout() {}
    // Goes back to the launcher's update check (after a long pause).
    virtual void JumpToCheckUpdate() {}
    // LoginRecord.ResetRecord.
    virtual void ResetRecord() {}
};

}  // namespace shell

// The two kinds of waiting panel.
enum class FloatType : int32_t { NETCONNECTING = 0, NORMALWAITTING = 1 };
void FloatTypeWrap(engine::lua::Registrar& r);

namespace shell {

// The waiting panel manager (UI_Waiting_Panel_Manager).
class WaitingPanelPort {
  public:
    virtual ~WaitingPanelPort() = default;
    // The single manager, created when absent; none without the panels.
    virtual engine::Object* GetInstance() { return nullptr; }
    virtual void SetForceSilentMode(bool) {}
    virtual void SetReconnectSilentMode(bool) {}
    virtual void ShowUI(FloatType) {}
    // The two-argument ShowUI: the panel after a delay in seconds.
    virtual void ShowUIAfter(FloatType, float /*delay*/) {}
    virtual void HideUI(FloatType) {}
};

// The fade manager (UI_FadeInOut_Manager).
class FadePort {
  public:
    virtual ~FadePort() = default;
    virtual bool Exists() { return false; }
    virtual engine::Object* GetInst() { return nullptr; }
    virtual void CloseUI() {}
};

// One message box. The service suppresses a box whose content it is already showing or keeping
// (suppressDuplicate) and keeps a box that this one displaces for later (keepDisplaced).
struct MessageBoxRequest {
    std::string title;
    std::string content;
    bool showCancel = false;
    std::string okText;
    std::string cancelText;
    bool suppressDuplicate = false;
    bool keepDisplaced = false;
    std::function<void()> onOk;
    std::function<void()> onCancel;
};

// The message box service (MessageBoxManager).
class MessageBoxPort {
  public:
    virtual ~MessageBoxPort() = default;
    // False when no box is shown: suppressed as a duplicate, or no service (logged here).
    virtual bool ShowMessageBox(const MessageBoxRequest& request);
    virtual void CloseMessageBox() {}
};

}  // namespace shell
