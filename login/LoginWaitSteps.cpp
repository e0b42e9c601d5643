/*
 * Holds the waits around a login: one sits until the connection is lost and then logs in again,
 * one triggers a retransmission, and one takes the player from waiting through the queue to the
 * role list. The waiting routines only poll once per frame; other code moves them on by changing
 * flags or m_State between frames. The queue step goes from Idle or WaitingForGame to Queueing and
 * Ready, or to Cancelled by the queue button.
 */
#include "login/LoginWaitSteps.h"

#include "config/localisation/LanguageService.h"
#include "engine/base/Log.h"
#include "engine/text/Format.h"
#include "login/LoginManager.h"
#include "login/panels/LoginQueuePanel.h"
#include "login/panels/UI_Waiting_Panel_Manager.h"
#include "net/Net.h"
#include "net/NetUtil.h"
#include "net/proto/LoginMessages.pb.h"
#include "net/protocol/MessageIds.h"
#include "script/player/RoleController.h"

AutoReloginWaitStep::~AutoReloginWaitStep() {
    Unsubscribe();
}

void AutoReloginWaitStep::Unsubscribe() {
    if (Net* net = net_.Get()) net->OnDisconnectHandler.Remove(engine::ListenerKey{this, 1});
    // Clearing the handle makes a second call, such as the destructor's after Run has ended, do
    // nothing.
    net_.Reset(nullptr);
}

engine::Routine AutoReloginWaitStep::Run() {
    m_Cancelled = false;
    m_Disconnected = false;
    engine::Log::Info("等待自动重登开始");
    Net& net = Net::Instance();
    net_.Reset(&net);
    net.OnDisconnectHandler.Add([this] { OnNetDisconnected(); }, engine::ListenerKey{this, 1});
    while (!m_Cancelled && !m_Disconnected)
        co_await engine::NextFrame{};
    // Taken out before Relogin, so connection losses during the new login no longer reach this
    // step. A cancel outweighs a loss: with both flags set, nothing is restarted.
    Unsubscribe();
    engine::Log::Info("等待自动重登结束");
    if (!m_Cancelled)
        if (LoginManager* manager = LoginManager::Instance()) manager->Relogin();
}

engine::Routine RetransmitStep::Run() {
    Net::Instance().RetransCmd();
    m_Done = true;
    co_await engine::NextFrame{};
}

void EnterGameQueueStep::BeginWaitForGame() {
    // Leaves Idle only, so a queue number or a ready mark that came first is not undone.
    if (m_State == EnterGameQueueState::Idle) m_State = EnterGameQueueState::WaitingForGame;
}

void EnterGameQueueStep::SetQueueNumber(int32_t number) {
    m_QueueNumber = number;
    // The number is stored in any state, but Ready and Cancelled are not drawn back into the queue
    // by a late message.
    if (m_State == EnterGameQueueState::Idle || m_State == EnterGameQueueState::WaitingForGame)
        m_State = EnterGameQueueState::Queueing;
}

void EnterGameQueueStep::MarkReady() {
    if (m_State != EnterGameQueueState::Cancelled) m_State = EnterGameQueueState::Ready;
}

void EnterGameQueueStep::OnQueueButton(engine::SceneObject*) {
    // Set before UnLogin, so a ready mark that comes in during it is ignored by MarkReady.
    m_State = EnterGameQueueState::Cancelled;
    if (LoginManager* manager = LoginManager::Instance()) manager->UnLogin();
}

void EnterGameQueueStep::SendQueueRequest() {
    Net::Instance().Send(MsgId::QueueStatusReq, MsgQueueStatusReq(), true);
}

std::string EnterGameQueueStep::QueueText() const {
    const std::string text =
        LanguageService::Instance()->GetFromFile(TextType::Hint, 39).value_or("ERROR_TEXT");
    const engine::FormatArg args[] = {m_QueueNumber};
    std::string out;
    if (engine::TryFormat(text, args, out)) return out;
    // The text service's own form for a text that does not format.
    return "<color=red>GetFromFileWithParam Error:Hint,39</color>";
}

engine::Routine EnterGameQueueStep::Run() {
    // These are separate tests, not alternatives: each wait ends on a state change, and the next
    // test picks up the new state. Idle and Cancelled fall through without a role list.
    if (m_State == EnterGameQueueState::WaitingForGame) {
        auto wait = WaitForGame();
        co_await wait;
    }
    if (m_State == EnterGameQueueState::Queueing) {
        auto queue = WaitInQueue();
        co_await queue;
    }
    if (m_State == EnterGameQueueState::Ready) RoleController::Instance()->ListRole();
}

engine::Routine EnterGameQueueStep::WaitForGame() {
    engine::Log::Info("游戏等待开始");
    UI_Waiting_Panel_Manager::GetInstance()->ShowUI(FloatType::NETCONNECTING);
    while (m_State == EnterGameQueueState::WaitingForGame)
        co_await engine::NextFrame{};
    UI_Waiting_Panel_Manager::GetInstance()->HideUI(FloatType::NETCONNECTING);
    engine::Log::Info("游戏等待结束");
}

engine::Routine EnterGameQueueStep::WaitInQueue() {
    engine::Log::Info("游戏排队开始");
    // The panel may outlive the step (a routine stopped with its object): the button then does nothing.
    std::weak_ptr<EnterGameQueueStep> self = weak_from_this();
    LoginQueuePanelController::GetInst().ShowQueue(QueueText(), [self, this](engine::SceneObject* clicked) {
        if (auto alive = self.lock()) OnQueueButton(clicked);
    });
    const uint64_t begun = NetUtil::NowMs();
    // Both intervals count from here, as the panel has just been given its text; the first queue
    // request therefore goes out only after kRequestIntervalMs has passed.
    m_LastRequestTime = begun;
    m_LastTextTime = begun;
    for (;;) {
        if (m_State != EnterGameQueueState::Queueing) {
            LoginQueuePanelController::GetInst().CloseQueue();
            engine::Log::Info("游戏排队结束");
            co_return;
        }
        const uint64_t now = NetUtil::NowMs();
        if (m_LastTextTime + kTextIntervalMs < now) {
            LoginQueuePanelController::GetInst().UpdateQueueText(QueueText());
            m_LastTextTime = now;
        }
        if (m_LastRequestTime + kRequestIntervalMs < now) {
            SendQueueRequest();
            m_LastRequestTime = now;
        }
        co_await engine::NextFrame{};
    }
}
