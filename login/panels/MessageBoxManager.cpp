/*
 * Shows one message box at a time and brings displaced ones back, last in, first out. A request
 * passes the duplicate check, displaces the box on screen and becomes _current; OpenPanel then
 * asks the panel manager for a panel, which OnPanelCreated fills from _current. CloseAndShowNext
 * either replays the top of the pending stack or retires the service. The stack is static and so
 * outlives a service, while the content hashes and the panel handle belong to one.
 */
#include "login/panels/MessageBoxManager.h"

#include <algorithm>

#include "config/localisation/LauncherTexts.h"
#include "engine/base/StaticState.h"
#include "engine/world/SceneObject.h"
#include "login/panels/MessageBoxPanel.h"
#include "script/ui/PanelManager.h"
#include "shell/Port.h"
#include "shell/ShellPorts.h"

std::unique_ptr<MessageBoxManager>& MessageBoxManager::Instance() {
    static std::unique_ptr<MessageBoxManager> instance;
    return instance;
}

std::stack<MessageBoxParams>& MessageBoxManager::PendingBoxes() {
    static std::stack<MessageBoxParams> pending;
    return pending;
}

// Drops the service. It may be dropped from inside one of its own calls, so it is kept aside
// until the next service is made.
struct MessageBoxRetire {
    static void Now() {
        auto& instance = MessageBoxManager::Instance();
        // The move leaves Instance() empty, so Exists() turns false at once while the object
        // itself lives on in retired_.
        if (instance) MessageBoxManager::retired_.push_back(std::move(instance));
    }
};

MessageBoxManager& MessageBoxManager::GetInstance(engine::Object*) {
    auto& instance = Instance();
    if (!instance) {
        retired_.clear();
        instance.reset(new MessageBoxManager());
    }
    return *instance;
}

void MessageBoxManager::ResetForTesting() {
    Instance().reset();
    retired_.clear();
    while (!PendingBoxes().empty())
        PendingBoxes().pop();
}

int32_t MessageBoxManager::ContentHash(const std::optional<std::string>& content) {
    // FNV-1a: equal texts, equal keys.
    uint32_t hash = 2166136261u;
    // A missing content adds no bytes and so gets the same key as an empty one. The text "a" gives
    // 0xE40C292C, returned as -468965076.
    if (content)
        for (unsigned char c : *content) {
            // c is unsigned so that a byte such as 0xE4 enters as 228 and touches the low eight
            // bits only; as a negative char it would flip the upper ones too.
            hash ^= c;
            hash *= 16777619u;
        }
    return static_cast<int32_t>(hash);
}

MessageBoxPanel* MessageBoxManager::Panel() const {
    return _panel.Get();
}

void MessageBoxManager::Show(std::optional<std::string> title, std::optional<std::string> content,
                             MessageBoxAction okFunc, MessageBoxAction cancelFunc, MessageBoxAction closeFunc,
                             MessageBoxAction bgFunc, bool showCancel, std::string okText,
                             std::string cancelText, bool showOkIcon, bool unique, bool keepPrevious) {
    // The holder stays alive after this method through the forwarders stored in _current, each of
    // which owns a share of it.
    auto holder = std::make_shared<MessageBoxCallbacks>();
    holder->kOkFunc = std::move(okFunc);
    holder->kCancelFunc = std::move(cancelFunc);
    holder->kCloseFunc = std::move(closeFunc);
    holder->kBGFunc = std::move(bgFunc);
    // A duplicate returns before anything is displaced, so the box on screen stays untouched. A
    // replayed box comes with keepPrevious false and skips this test, since its hash may still be
    // listed from its first Show and would make it drop itself.
    if (unique && keepPrevious) {
        const int32_t hash = ContentHash(content);
        if (std::find(_contentHashes.begin(), _contentHashes.end(), hash) != _contentHashes.end()) return;
        _contentHashes.push_back(hash);
    }
    if (MessageBoxPanel* panel = _panel.Get()) {
        // The displaced box goes on the stack before _current is overwritten below. Its hash stays
        // in the list, so a unique request for the same content is refused while it waits.
        if (keepPrevious) PendingBoxes().push(_current);
        _panel.Reset(nullptr);
        panel->CloseUI();
    }
    _current = MessageBoxParams(std::move(title), std::move(content), holder->OkForwarder(),
                                holder->CancelForwarder(), holder->CloseForwarder(), holder->BGForwarder(),
                                showCancel, std::move(okText), std::move(cancelText), showOkIcon, unique);
    OpenPanel();
}

void MessageBoxManager::Show(const MessageBoxParams& record) {
    Show(record.m_Title, record.m_Content, record.m_OkFunc, record.m_CancelFunc, record.m_CloseFunc,
         record.m_BGFunc, record.m_ShowCancelBtn, record.m_OkBtnText, record.m_CancelBtnText,
         record.m_ShowOkBtnIcon, record.m_Unique, false);
}

void MessageBoxManager::ShowOk(std::optional<std::string> title, std::optional<std::string> content,
                               MessageBoxAction okFunc, std::string okText, std::string cancelText,
                               bool showOkIcon, bool unique, bool keepPrevious) {
    Show(std::move(title), std::move(content), std::move(okFunc), nullptr, nullptr, nullptr, false,
         std::move(okText), std::move(cancelText), showOkIcon, unique, keepPrevious);
}

void MessageBoxManager::ShowTip(std::optional<std::string> content, MessageBoxAction bgFunc) {
    Show(std::string(), std::move(content), nullptr, nullptr, nullptr, std::move(bgFunc));
    // OnPanelCreated shows the OK button and leaves the background off, so this has to follow Show
    // to turn that round for a tip.
    if (MessageBoxPanel* panel = _panel.Get()) panel->SetBtnShowState(false, false, true);
}

void MessageBoxManager::OpenPanel() {
    MessageBoxManager* self = this;
    ClientFramework::PanelManager::CreatePanel(
        kPanelPath,
        [self](engine::SceneObject* object) {
            // The service may have been replaced before a late panel arrives.
            if (Instance().get() != self) {
                if (object)
                    if (auto* panel = object->Get<MessageBoxPanel>()) panel->CloseUI();
                return;
            }
            self->OnPanelCreated(object);
        },
        true);
}

void MessageBoxManager::OnPanelCreated(engine::SceneObject* object) {
    MessageBoxPanel* panel = object ? object->Get<MessageBoxPanel>() : nullptr;
    _panel.Reset(panel);
    if (!panel) return;
    panel->SetTitleText(_current.m_Title.value_or(""));
    panel->SetContentText(_current.m_Content.value_or(""));
    panel->SetButtonOkFunc(_current.m_OkFunc);
    panel->SetButtonCancelFunc(_current.m_CancelFunc);
    panel->SetButtonCloseFunc(_current.m_CloseFunc);
    panel->SetButtonBGFunc(_current.m_BGFunc);
    panel->SetBtnShowState(true, _current.m_ShowCancelBtn, false);
    // An empty caller text selects launcher text 106 or, for the cancel button, 107; if that entry
    // is missing the label is empty.
    panel->SetOkButtonText(!_current.m_OkBtnText.empty() ? _current.m_OkBtnText
                                                         : LauncherTexts::GetText(106).value_or(""));
    panel->SetCancelButtonText(!_current.m_CancelBtnText.empty() ? _current.m_CancelBtnText
                                                                 : LauncherTexts::GetText(107).value_or(""));
    panel->SetOkBtnIconShowState(_current.m_ShowOkBtnIcon);
}

void MessageBoxManager::Close() {
    MessageBoxPanel* panel = _panel.Get();
    if (!panel) return;
    // The handle is cleared before CloseUI, so anything that runs during the close already finds
    // no box on screen.
    _panel.Reset(nullptr);
    panel->CloseUI();
    if (_current.m_Unique) {
        auto it = std::find(_contentHashes.begin(), _contentHashes.end(), ContentHash(_current.m_Content));
        if (it != _contentHashes.end()) _contentHashes.erase(it);
    }
}

void MessageBoxManager::CloseAndShowNext() {
    // With A on screen and B shown over it, the stack holds A; closing B pops A and shows it
    // again. With an empty stack the service retires.
    const size_t pending = PendingBoxes().size();
    Close();
    if (pending >= 1) {
        MessageBoxParams next = PendingBoxes().top();
        PendingBoxes().pop();
        Show(next);
    } else {
        MessageBoxRetire::Now();
    }
}

void MessageBoxManager::CloseAll() {
    Close();
    // Close removes just the current box's hash; those of the waiting boxes go here, together with
    // their records below.
    _contentHashes.clear();
    while (!PendingBoxes().empty())
        PendingBoxes().pop();
    MessageBoxRetire::Now();
}

namespace {
// The class-wide state goes back with every other at a reset of the run (tests).
const bool kMessageBoxManagerRegistered =
    engine::StaticState::Register("MessageBoxManager", [] { MessageBoxManager::ResetForTesting(); });
}  // namespace
