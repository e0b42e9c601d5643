#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <stack>
#include <string>
#include <vector>

#include "engine/base/Object.h"
#include "login/panels/MessageBoxParams.h"

namespace engine {
class SceneObject;
}
class MessageBoxPanel;

// The one service that puts message boxes on screen: one box at a time, a displaced box kept on
// a stack to come back when the newer one closes, and a unique request dropped while the same
// content is on screen or pending. The service replaces itself: callers fetch it with GetInstance
// for every call. Main thread only.
class MessageBoxManager {
  public:
    static constexpr const char* kPanelPath = "UIPrefab/UI_MessageBox_Local";

    static MessageBoxManager& GetInstance(engine::Object* owner = nullptr);
    // Whether a service exists (without making one).
    static bool Exists() { return static_cast<bool>(Instance()); }

    void Show(std::optional<std::string> title, std::optional<std::string> content, MessageBoxAction okFunc,
              MessageBoxAction cancelFunc, MessageBoxAction closeFunc, MessageBoxAction bgFunc,
              bool showCancel = true, std::string okText = "", std::string cancelText = "",
              bool showOkIcon = false, bool unique = true, bool keepPrevious = true);
    void ShowOk(std::optional<std::string> title, std::optional<std::string> content, MessageBoxAction okFunc,
                std::string okText = "", std::string cancelText = "", bool showOkIcon = false,
                bool unique = true, bool keepPrevious = true);
    void ShowTip(std::optional<std::string> content, MessageBoxAction bgFunc);
    void CloseAndShowNext();
    void CloseAll();

    // The 32-bit key of a content text.
    static int32_t ContentHash(const std::optional<std::string>& content);

    // What tests and the port adapter read.
    MessageBoxPanel* Panel() const;
    const MessageBoxParams& Current() const { return _current; }
    const std::vector<int32_t>& ContentHashes() const { return _contentHashes; }
    static size_t PendingCount() { return PendingBoxes().size(); }

    // No service and nothing pending (tests).
    static void ResetForTesting();

  private:
    void Show(const MessageBoxParams& record);
    void Close();
    void OpenPanel();
    void OnPanelCreated(engine::SceneObject* panel);

    static std::unique_ptr<MessageBoxManager>& Instance();
    static std::stack<MessageBoxParams>& PendingBoxes();

    engine::Handle<MessageBoxPanel> _panel;
    std::vector<int32_t> _contentHashes;
    MessageBoxParams _current;
    // Services dropped while one of their calls still runs (a button closing its own box).
    static inline std::vector<std::unique_ptr<MessageBoxManager>> retired_;
    friend struct MessageBoxRetire;
};
