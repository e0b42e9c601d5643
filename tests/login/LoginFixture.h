#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"
#include "login/LoginManager.h"
#include "login/LoginRecord.h"
#include "login/LoginScriptEvents.h"
#include "login/panels/FadePanel.h"
#include "login/panels/FloatDelayCtrl.h"
#include "login/panels/LoginQueuePanel.h"
#include "login/panels/MessageBoxManager.h"
#include "login/panels/MessageBoxPanel.h"
#include "login/panels/UI_FadeInOut_Manager.h"
#include "login/panels/UI_Waiting_Panel_Manager.h"
#include "net/Net.h"
#include "net/proto/RoleMessages.pb.h"
#include "net/sdk/SDKAndroidBridge.h"
#include "net/sdk/SDKManager.h"
#include "script/player/PlayerSession.h"
#include "script/ui/PanelManager.h"
#include "shell/ManagerNames.h"
#include "shell/Port.h"
#include "shell/ShellPorts.h"
#include "shell/framework/ILuaManager.h"
#include "shell/framework/ManagerFacade.h"
#include "support/FakeNetConnection.h"
#include "support/HintTexts.h"
#include "support/RecordingSdkPlatform.h"
#include "support/ShellState.h"
#include "support/TestRuntime.h"

// A message box panel that keeps what the service gave it.
class FakeMessageBoxPanel : public MessageBoxPanel {
  public:
    void SetTitleText(const std::string& t) override { title = t; }
    void SetContentText(const std::string& t) override { content = t; }
    void SetButtonOkFunc(MessageBoxAction a) override { ok = std::move(a); }
    void SetButtonCancelFunc(MessageBoxAction a) override { cancel = std::move(a); }
    void SetButtonCloseFunc(MessageBoxAction a) override { close = std::move(a); }
    void SetButtonBGFunc(MessageBoxAction a) override { bg = std::move(a); }
    void SetBtnShowState(bool o, bool c, bool b) override {
        okShown = o;
        cancelShown = c;
        bgShown = b;
    }
    void SetOkButtonText(const std::string& t) override { okText = t; }
    void SetCancelButtonText(const std::string& t) override { cancelText = t; }
    void SetOkBtnIconShowState(bool s) override { iconShown = s; }
    void CloseUI() override {
        closed = true;
        ClientFramework::PanelManager::ClosePanelUI(&Owner(), true);
    }
    // The panel runs its button's action; the box stays until the action closes it.
    void Press(MessageBoxAction& action) {
        MessageBoxAction copy = action;
        copy();
    }
    std::string title, content, okText, cancelText;
    MessageBoxAction ok, cancel, close, bg;
    bool okShown = false, cancelShown = false, bgShown = false, iconShown = false, closed = false;
};

class FakeFadePanel : public FadePanel {
  public:
    struct Request {
        bool in;
        float duration;
        std::shared_ptr<shell::ScriptFunction> lua;
        std::function<void()> action;
    };
    void FadeIn(float d, std::shared_ptr<shell::ScriptFunction> l, std::function<void()> a) override {
        requests.push_back({true, d, std::move(l), std::move(a)});
    }
    void FadeOut(float d, std::shared_ptr<shell::ScriptFunction> l, std::function<void()> a) override {
        requests.push_back({false, d, std::move(l), std::move(a)});
    }
    void CloseUI() override {
        closed = true;
        ClientFramework::PanelManager::ClosePanelUI(&Owner(), false);
    }
    std::vector<Request> requests;
    bool closed = false;
};

class FakeQueuePanel : public LoginQueuePanel {
  public:
    void ShowContent(const std::string& t, ClickHandler h) override {
        text = t;
        handler = std::move(h);
    }
    void UpdateContent(const std::string& t) override {
        text = t;
        ++updates;
    }
    void CloseUI() override {
        closed = true;
        ClientFramework::PanelManager::ClosePanelUI(&Owner(), true);
    }
    std::string text;
    ClickHandler handler;
    int updates = 0;
    bool closed = false;
};

// The panel manager: the local message box arrives inside CreatePanel, the other panels when the
// test delivers them.
class FakePanels : public ClientFramework::PanelManager::PanelStandIn {
  public:
    void CreatePanel(const std::string& path, bool,
                     std::function<void(engine::SceneObject*)> onCreated) override {
        requests.push_back(path);
        if (path == MessageBoxManager::kPanelPath) {
            onCreated(Make(path));
            return;
        }
        waiting.push_back({path, std::move(onCreated)});
    }
    void ClosePanelUI(engine::SceneObject* panel, bool keepResource) override {
        closes.push_back({panel->GetName(), keepResource});
        engine::Runtime::Current().DestroyNow(panel);
    }
    // Delivers the oldest waiting panel of the path; false when none waits.
    bool Deliver(const std::string& path) {
        for (auto it = waiting.begin(); it != waiting.end(); ++it)
            if (it->first == path) {
                auto callback = std::move(it->second);
                waiting.erase(it);
                callback(Make(path));
                return true;
            }
        return false;
    }
    int Count(const std::string& path) const {
        int n = 0;
        for (const auto& r : requests)
            n += r == path;
        return n;
    }
    static engine::SceneObject* Make(const std::string& path) {
        engine::SceneObject* root = engine::SceneObject::Create(path);
        if (path == MessageBoxManager::kPanelPath)
            root->Add<FakeMessageBoxPanel>();
        else if (path == UI_FadeInOut_Manager::kPanelPath)
            root->Add<FakeFadePanel>();
        else if (path == LoginQueuePanelController::kPanelPath)
            root->Add<FakeQueuePanel>();
        else if (path == UI_Waiting_Panel_Manager::kPanelPath) {
            auto child = [](engine::SceneObject* parent, const char* name) {
                engine::SceneObject* c = engine::SceneObject::Create(name);
                c->GetTransform().SetParent(&parent->GetTransform(), false);
                return c;
            };
            engine::SceneObject* bg = child(root, "Image_BG");
            engine::SceneObject* image = child(bg, "Image");
            child(image, "Text");
            child(image, "Node_Effect");
            child(root, "Button_Recover");
            root->Add<FloatDelayCtrl>();
        }
        return root;
    }
    std::vector<std::string> requests;
    std::deque<std::pair<std::string, std::function<void(engine::SceneObject*)>>> waiting;
    std::vector<std::pair<std::string, bool>> closes;
};

// The launcher's re-check before an account login, standing in for the real one: it takes some
// frames and passes or fails as the test says.
class FakeLauncher {
  public:
    engine::Routine Recheck(bool& passed) {
        ++rechecks;
        for (int i = 0; i < frames; ++i)
            co_await engine::NextFrame{};
        passed = pass;
    }
    void Install() {
        LoginManager::SetResourceRecheckForTesting([this](bool& passed) { return Recheck(passed); });
    }
    int rechecks = 0, frames = 0;
    bool pass = true;
};

// The script host as the login flow reaches it: records the script functions called
// ("Player.OnRelease", ...).
struct RecordingScripts : Manager, shell::ILuaManager {
    std::vector<std::string> calls;
    void InitStart() override {}
    void DoFile(const std::string&) override {}
    void DoString(const std::string&) override {}
    std::optional<shell::ScriptValues> CallScriptFunction(const std::string& name,
                                                          const shell::ScriptValues&) override {
        calls.push_back(name);
        return shell::ScriptValues{};
    }
    void LuaGC() override {}
    void Close() override {}
    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& c : calls)
            n += c == name;
        return n;
    }
};

// The class-wide state of the login library and the SDK as at the start of a run.
inline void ResetLoginState() {
    MessageBoxManager::ResetForTesting();
    UI_Waiting_Panel_Manager::ResetForTesting();
    UI_FadeInOut_Manager::ResetForTesting();
    LoginQueuePanelController::ResetForTesting();
    LoginRecord::ResetRecord();
    LoginRecord::serverRoles = nullptr;
    SDKManager::ResetForTesting();
    SDKAndroidBridge::GetInstance().SetPlatform(nullptr);
    LoginScriptEvents::sink = nullptr;
    LoginManager::crashSceneTag.reset();
}

// A stepped runtime, in-memory preferences, fake panels, texts, player and launcher, and the
// scripts' global events recorded as texts ("OnWaittingPanelVisible true").
class LoginFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        testing_support::ResetShellState();
        ResetLoginState();
        engine::Prefs::Get().Open("");
        engine::Prefs::Get().DeleteAll();
        ClientFramework::PanelManager::SetStandInForTesting(panels);
        testing_support::HintTexts::Install({{39, "queue {0}"}});
        launcher->Install();
        // The application object outlives scene loads, as the game manager keeps it.
        if (!GameFacade::ApplicationObject())
            rt.KeepAcrossScenes(*engine::SceneObject::Create(ManagerNames::GameManager));
        scripts = GameFacade::Instance().RegisterManager<RecordingScripts>(ManagerNames::LuaManager);
        SDKAndroidBridge::GetInstance().SetPlatform(sdk);
        LoginScriptEvents::sink = [this](const shell::ScriptValues& args) {
            events.push_back(Describe(args));
        };
    }
    void TearDown() override {
        for (engine::Scene* scene : rt.LoadedScenes()) {
            auto roots = scene->Roots();
            for (engine::SceneObject* root : roots)
                rt.DestroyNow(root);
        }
        ResetLoginState();
        testing_support::ResetShellState();
        SetConfigSource(nullptr);
    }

    // A network client "Net" whose connections are fakes, kept in `made` in the order they are
    // made; prepare, when given, sets each one up before the client uses it (its index first).
    Net* MakeFakeNet(std::function<void(size_t index, FakeConnection& connection)> prepare = {}) {
        Net* net = engine::SceneObject::Create("Net")->Add<Net>();
        net->SetConnectionFactory([this, prepare](const std::string& host, int32_t port, bool) {
            auto c = std::make_shared<FakeConnection>(host, port);
            if (prepare) prepare(made.size(), *c);
            made.push_back(c);
            return c;
        });
        return net;
    }
    std::vector<std::shared_ptr<FakeConnection>> made;
    // Packets of that message sent over every connection made so far.
    size_t SentCount(uint16_t msgId) const {
        size_t n = 0;
        for (const auto& c : made)
            for (size_t i = 0; i < c->sent.size(); ++i)
                n += c->SentPacket(i).header.msgId == msgId;
        return n;
    }

    static std::string Describe(const shell::ScriptValues& args) {
        std::string text;
        for (const auto& v : args) {
            if (!text.empty()) text += " ";
            if (std::holds_alternative<std::monostate>(v))
                text += "nil";
            else if (auto* b = std::get_if<bool>(&v))
                text += *b ? "true" : "false";
            else if (auto* d = std::get_if<double>(&v))
                text += std::to_string(static_cast<long long>(*d));
            else if (auto* s = std::get_if<std::string>(&v))
                text += *s;
            else
                text += "?";
        }
        return text;
    }
    int EventCount(const std::string& text) const {
        int n = 0;
        for (const auto& e : events)
            n += e == text;
        return n;
    }
    // What the login flow did to the player's records and the role controller.
    int Releases() const { return scripts->Count("Player.OnRelease"); }
    int ListRoles() const {
        int n = 0;
        for (const auto& e : logs.Entries())
            n += e.text == "列举角色列表...";
        return n;
    }
    // Marks the player's synchronised values; PlayerValuesCleared tells whether a login cleared them.
    void MarkPlayerValues() {
        MsgPlayerValueSync sync;
        auto* value = sync.add_values();
        value->set_key(kMarkKey);
        value->set_value(1);
        sync.set_reason(-1);  // stored without telling the scripts
        PlayerSession::Instance().ValueTable().ApplySync(sync);
    }
    bool PlayerValuesCleared() const {
        return PlayerSession::Instance().ValueTable().GetValue(kMarkKey) == 0;
    }
    static constexpr uint32_t kMarkKey = 999999;

    // The message box on screen, if any.
    FakeMessageBoxPanel* Box() const {
        if (!MessageBoxManager::Exists()) return nullptr;
        return dynamic_cast<FakeMessageBoxPanel*>(MessageBoxManager::GetInstance().Panel());
    }
    std::string BoxText() const { return Box() ? Box()->content : std::string("<none>"); }
    bool HasLine(const std::string& line) const {
        for (const auto& e : logs.Entries())
            if (e.text == line) return true;
        return false;
    }
    // The log lines that read exactly text.
    int Lines(const std::string& text) const {
        int n = 0;
        for (const auto& e : logs.Entries())
            n += e.text == text;
        return n;
    }
    // A frame of client time for a live server; the waiting and queue panels arrive as soon as
    // asked.
    void LiveFrame(float dt = 0.05f) {
        rt.LiveFrame(dt);
        panels->Deliver(UI_Waiting_Panel_Manager::kPanelPath);
        panels->Deliver(LoginQueuePanelController::kPanelPath);
    }
    // Live frames until done holds, for at most realMs of real time.
    bool PumpUntil(const std::function<bool()>& done, int realMs = 15000) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(realMs);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            LiveFrame();
        }
        return true;
    }

    testing_support::TestRuntime rt;
    engine::LogCapture logs;
    std::vector<std::string> events;
    std::shared_ptr<FakePanels> panels = std::make_shared<FakePanels>();
    std::shared_ptr<FakeLauncher> launcher = std::make_shared<FakeLauncher>();
    RecordingScripts* scripts = nullptr;
    std::shared_ptr<RecordingSdkPlatform> sdk = std::make_shared<RecordingSdkPlatform>();
};
