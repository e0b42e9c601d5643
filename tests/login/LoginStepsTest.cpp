/*
 * Drives the login routines frame by frame over fake connections whose far end is played by the
 * test. The peers list says, by order of creation, how each connection behaves; Run alternates
 * Serve, which answers the requests sent so far, with a frame in which the routine can see the
 * answers. Tests that need exact timing start the routine themselves and step the clock in fixed
 * amounts. The lists made, peers and answered share one index, so a test that goes through several
 * cases sets peers and clears the other two before each case.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/json/Client.h"
#include "config/json/ServerListConfig.h"
#include "login/LoginFixture.h"
#include "login/LoginSteps.h"
#include "login/LoginTestHandlers.h"
#include "login/LoginWaitSteps.h"
#include "net/HeartbeatMonitor.h"
#include "net/NetUtil.h"
#include "net/protocol/MessageIds.h"

namespace {

std::vector<uint8_t> Bytes(const google::protobuf::Message& m) {
    std::string s = m.SerializeAsString();
    return std::vector<uint8_t>(s.begin(), s.end());
}

// What the scripted server does with the connection made N-th.
struct Peer {
    // Unreachable fails the connect itself. Silent connects but leaves requests unanswered, so
    // that the step's own time-out decides. Reply answers with the result below.
    enum Kind { Unreachable, Reply, Silent };
    Kind kind = Reply;
    int result = 0;              // the reply's result
    bool dropWithReply = false;  // the connection is lost in the frame the reply arrives
};

// A manager and a network client whose connections are fakes played by a scripted server.
class LoginStepsTest : public LoginFixture {
  protected:
    void SetUp() override {
        LoginFixture::SetUp();
        // Connections beyond the end of peers do connect, which matches the default Peer that
        // Serve takes for them: a reply with result 0.
        net = MakeFakeNet([this](size_t index, FakeConnection& c) {
            c.connectWorks = index >= peers.size() || peers[index].kind != Peer::Unreachable;
        });
        managerObject = engine::SceneObject::Create("LoginManager");
        manager = managerObject->Add<LoginManager>();
        rt.Frame();
        ASSERT_EQ(LoginManager::Instance(), manager);
        Client::LoginUrls = std::make_shared<std::vector<std::string>>(std::vector<std::string>{"login:1"});
    }
    // The address lists are static members of Client and would otherwise still be set for the next
    // test.
    void TearDown() override {
        Client::LoginUrls.reset();
        Client::GameUrls.reset();
        LoginFixture::TearDown();
    }
    // Answers every request not answered yet, as the connection's peer says.
    void Serve() {
        for (size_t i = 0; i < made.size(); ++i) {
            FakeConnection& c = *made[i];
            const Peer peer = i < peers.size() ? peers[i] : Peer{};
            // answered[i] starts at 0 and counts the requests of connection i already looked at.
            // It also moves past requests that get no reply, so one sent to a silent peer stays
            // unanswered even if peers changes later.
            for (; answered[i] < c.sent.size(); ++answered[i]) {
                const Packet p = c.SentPacket(answered[i]);
                if (peer.kind != Peer::Reply) continue;
                if (p.header.msgId == MsgId::LoginVerifyReq) {
                    MsgLoginVerifyRep rep;
                    rep.set_result(static_cast<MsgLoginVerifyRep::Result>(peer.result));
                    rep.mutable_ticket()->set_accid(42);
                    // The reply carries the sequence number of the request it answers.
                    c.Deliver(MsgId::LoginVerifyRep, 1, p.header.seq, Bytes(rep));
                } else if (p.header.msgId == MsgId::LoginRolesReq) {
                    MsgLoginRolesRep rep;
                    rep.set_result(static_cast<MsgLoginRolesRep::Result>(peer.result));
                    auto* role = rep.add_roles();
                    role->set_zone(8);
                    role->set_level(30);
                    c.Deliver(MsgId::LoginRolesRep, 1, p.header.seq, Bytes(rep));
                } else if (p.header.msgId == MsgId::GameVerifyReq) {
                    MsgGameVerifyRep rep;
                    rep.set_result(static_cast<MsgGameVerifyRep::Result>(peer.result));
                    c.Deliver(MsgId::GameVerifyRep, 1, p.header.seq, Bytes(rep));
                } else {
                    // Leaves out the drop below, so a request this server does not know cannot
                    // cost the connection.
                    continue;
                }
                // The reply is already delivered when the connection goes, so the next frame finds
                // both at once.
                if (peer.dropWithReply) c.connected = false;
            }
        }
    }
    // Runs the routine on the manager until it ends, serving between frames.
    void Run(engine::Routine routine, float dt = 0.1f, int maxFrames = 3000) {
        // StartRoutine already runs the routine up to its first wait, so the first Serve can find
        // a request to answer. The frame limit, 300 seconds of client time by default, turns a
        // routine that never ends into a failure instead of a hang. The ASSERT at the end leaves
        // only this function, not the test that called it.
        auto handle = manager->StartRoutine(std::move(routine));
        for (int i = 0; i < maxFrames && handle.Running(); ++i) {
            Serve();
            rt.Frame(dt);
        }
        ASSERT_FALSE(handle.Running());
    }

    LoginReplyHandlers handlers;
    Net* net = nullptr;
    engine::SceneObject* managerObject = nullptr;
    LoginManager* manager = nullptr;
    std::vector<Peer> peers;
    std::map<size_t, size_t> answered;
};

TEST_F(LoginStepsTest, GameServerFailover) {
    struct Case {
        const char* name;
        std::vector<Peer> peers;
        StepResult result;
        int attempts;
    };
    // An unreachable server and a full one (result 3) both move the step on to the next address,
    // while a refusal (result 2) ends it at once: in the second case the third server would accept
    // but is never tried, so the attempts stay at 2. When the addresses run out, full servers give
    // Failed and unreachable ones TimedOut.
    const std::vector<Case> cases = {
        {"unreachable, full, accept",
         {{Peer::Unreachable}, {Peer::Reply, 3}, {Peer::Reply, 0}},
         StepResult::Success,
         3},
        {"unreachable, refused",
         {{Peer::Unreachable}, {Peer::Reply, 2}, {Peer::Reply, 0}},
         StepResult::Failed,
         2},
        {"all full", {{Peer::Reply, 3}, {Peer::Reply, 3}, {Peer::Reply, 3}}, StepResult::Failed, 3},
        {"all unreachable",
         {{Peer::Unreachable}, {Peer::Unreachable}, {Peer::Unreachable}},
         StepResult::TimedOut,
         3},
    };
    for (const Case& c : cases) {
        peers = c.peers;
        made.clear();
        answered.clear();
        // This field belongs to the manager, which outlives the case, so the verdict of the case
        // before has to be wiped.
        manager->errorcode_verify = VerifyErrorCode::None;
        Client::GameUrls =
            std::make_shared<std::vector<std::string>>(std::vector<std::string>{"g1:1", "g2:2", "g3:3"});
        auto step = std::make_shared<GameServerVerifyStep>();
        Run(step->Run());
        EXPECT_EQ(step->Result, c.result) << c.name;
        EXPECT_EQ(step->Attempts(), c.attempts) << c.name;
        // However the step ends, it must take its handlers off again; one left behind would still
        // be called for later replies or losses.
        EXPECT_EQ(manager->GameVerifiedHandler.Count(), 0u) << c.name;
        EXPECT_EQ(net->OnDisconnectHandler.Count(), 0u) << c.name;
    }
}

TEST_F(LoginStepsTest, EmptyGameServerListIsAConnectionFailure) {
    Client::GameUrls = std::make_shared<std::vector<std::string>>();
    auto step = std::make_shared<GameServerVerifyStep>();
    Run(step->Run());
    EXPECT_EQ(step->Result, StepResult::TimedOut);
    // With no address to try, the step ends without making a connection.
    EXPECT_TRUE(made.empty());
    // The game login then ends as a failure with the retry box, not as a success.
    manager->GameLogin();
    for (int i = 0; i < 5; ++i)
        rt.Frame();
    EXPECT_EQ(manager->LastError, LoginError::ConnectFailed);
    EXPECT_EQ(BoxText(), "hint 10");
    // The wait that reconnects by itself belongs to a game login that succeeded, so none may exist
    // here.
    EXPECT_EQ(manager->AutoReloginStep(), nullptr);
}

TEST_F(LoginStepsTest, AReplyAndALostConnectionInOneFrameEndAsTimedOut) {
    // The server accepts with result 0 and the connection is lost in the same frame: the loss
    // outweighs the acceptance.
    peers = {{Peer::Reply, 0, true}};
    Client::GameUrls = std::make_shared<std::vector<std::string>>(std::vector<std::string>{"g:1"});
    auto step = std::make_shared<GameServerVerifyStep>();
    Run(step->Run());
    EXPECT_EQ(step->Result, StepResult::TimedOut);
    EXPECT_TRUE(logs.Contains("游戏服务器验证断开"));
}

TEST_F(LoginStepsTest, TimeOutsAreStrict) {
    struct Case {
        std::shared_ptr<LoginStep> step;
        uint64_t timeout;
    };
    for (Case c : std::vector<Case>{{std::make_shared<LoginServerVerifyStep>(), 20000},
                                    {std::make_shared<RoleSyncStep>(), 20000}}) {
        peers = {{Peer::Silent}};
        made.clear();
        answered.clear();
        auto handle = manager->StartRoutine(c.step->Run());
        // Step in whole half seconds from the moment the request went out.
        while (c.step->StartTime() == 0)
            rt.Frame(0.5f);
        const uint64_t start = c.step->StartTime();
        EXPECT_EQ(c.step->TimeoutMs(), c.timeout);
        // The limit has to be passed, not just reached: at exactly 20000 ms the routine must still
        // be running, and the next half-second frame, at 20500 ms, ends it.
        while (NetUtil::NowMs() < start + c.timeout) {
            rt.Frame(0.5f);
            if (NetUtil::NowMs() <= start + c.timeout) {
                EXPECT_TRUE(handle.Running()) << NetUtil::NowMs() - start;
            }
        }
        rt.Frame(0.5f);
        EXPECT_FALSE(handle.Running());
        EXPECT_EQ(c.step->Result, StepResult::TimedOut);
    }
}

TEST_F(LoginStepsTest, AReplyBeforeTheLateFrameStillCounts) {
    peers = {{Peer::Silent}};
    auto step = std::make_shared<LoginServerVerifyStep>();
    auto handle = manager->StartRoutine(step->Run());
    while (step->StartTime() == 0)
        rt.Frame(0.5f);
    // Ten seconds are gone after this frame and 25 after the next long one, beyond the limit of
    // 20. The reply delivered in between must still win over the clock.
    rt.Frame(10.0f);
    // The reply arrives in a frame that is already past the time-out.
    MsgLoginVerifyRep rep;
    made[0]->Deliver(MsgId::LoginVerifyRep, 1, 1, Bytes(rep));
    rt.Frame(15.0f);
    rt.Frame(0.1f);
    EXPECT_FALSE(handle.Running());
    EXPECT_EQ(step->Result, StepResult::Success);
    // The reply carried no ticket, so the account id reads as 0.
    EXPECT_EQ(manager->Accid(), 0u);
}

TEST_F(LoginStepsTest, ReverifyTimesOutAfterFiveSecondsAndDisconnects) {
    peers = {{Peer::Silent}, {Peer::Silent}};
    Run(net->Open("g", 1));
    ASSERT_TRUE(net->Connected());
    auto step = std::make_shared<GameServerReverifyStep>();
    auto handle = manager->StartRoutine(step->Run());
    int frames = 0;
    // The frame limit only stops a step that never times out: 200 frames are 100 seconds, far
    // beyond the five expected.
    while (handle.Running() && frames < 200) {
        rt.Frame(0.5f);
        ++frames;
    }
    EXPECT_EQ(step->Result, StepResult::TimedOut);
    EXPECT_TRUE(logs.Contains("游戏服务器重新验证超时"));
    rt.Frame();  // the loss is noticed in the next update
    EXPECT_FALSE(net->Connected());
    // Five seconds are ten frames of half a second. The upper bound leaves room for the frame that
    // passes the limit and one more for the routine to end.
    EXPECT_GE(frames, 10);
    EXPECT_LE(frames, 12);
}

TEST_F(LoginStepsTest, QueueAsksEveryTwoSecondsAndRefreshesTheTextEverySecond) {
    peers = {{Peer::Silent}};
    Run(net->Open("g", 1));
    auto step = std::make_shared<EnterGameQueueStep>();
    step->SetQueueNumber(7);
    auto handle = manager->StartRoutine(step->Run());
    ASSERT_TRUE(panels->Deliver(LoginQueuePanelController::kPanelPath));
    auto* panel = dynamic_cast<FakeQueuePanel*>(LoginQueuePanelController::GetInst().Panel());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->text, "queue 7");
    rt.Frames(4, 0.5f);  // exactly 2000 ms: not yet
    EXPECT_EQ(SentCount(MsgId::QueueStatusReq), 0u);
    // Changed at 2000 ms, after the text was last rebuilt, so the panel goes on showing 7 until
    // its next refresh.
    step->SetQueueNumber(3);
    rt.Frame(0.5f);
    EXPECT_EQ(SentCount(MsgId::QueueStatusReq), 1u);
    // Pins the number that goes over the wire, which a count by the MsgId constant would not
    // notice changing.
    EXPECT_EQ(made[0]->SentPacket(made[0]->sent.size() - 1).header.msgId, 21);
    EXPECT_EQ(net->PendingPackets().size(), 1u);  // kept for retransmission
    // The text was rebuilt at 1500 ms; the next rebuild (strictly after 1000 ms more) shows 3.
    EXPECT_EQ(panel->text, "queue 7");
    rt.Frame(0.5f);
    EXPECT_EQ(panel->text, "queue 3");
    // The interval runs from the last poll. That one went out at 2500 ms, so the next is due
    // strictly after 4500 ms, and the fourth of these frames, at 5000 ms, is the first to pass
    // that.
    rt.Frames(4, 0.5f);
    EXPECT_EQ(SentCount(MsgId::QueueStatusReq), 2u);
    // Permission to enter while queueing: the panel closes and the role list is asked for.
    manager->ReadyToEnterGame();  // no step held: a fresh one
    // The step was started directly and the manager does not hold it, so the call above does not
    // reach it and it has to be marked itself.
    step->MarkReady();
    rt.Frame(0.5f);
    EXPECT_FALSE(handle.Running());
    EXPECT_TRUE(logs.Contains("游戏排队结束"));
    EXPECT_EQ(ListRoles(), 1);
    EXPECT_EQ(LoginQueuePanelController::GetInst().Panel(), nullptr);
    // Five more seconds would be time for further polls if the ended queue were still asking.
    rt.Frames(10, 0.5f);
    EXPECT_EQ(SentCount(MsgId::QueueStatusReq), 2u);
}

TEST_F(LoginStepsTest, GivingUpTheQueueUnlogs) {
    peers = {{Peer::Silent}};
    Run(net->Open("g", 1));
    auto step = std::make_shared<EnterGameQueueStep>();
    step->SetQueueNumber(1);
    auto handle = manager->StartRoutine(step->Run());
    panels->Deliver(LoginQueuePanelController::kPanelPath);
    auto* panel = dynamic_cast<FakeQueuePanel*>(LoginQueuePanelController::GetInst().Panel());
    // Calls the panel's handler as the giving-up button would. The cancel and the logout request
    // happen inside this call, while the routine ends only in the next frame, without asking for
    // the role list.
    panel->handler(nullptr);
    EXPECT_EQ(step->m_State, EnterGameQueueState::Cancelled);
    EXPECT_EQ(SentCount(MsgId::LogoutReq), 1u);
    rt.Frame();
    EXPECT_FALSE(handle.Running());
    EXPECT_EQ(ListRoles(), 0);
    // A later queue number keeps the cancel.
    step->SetQueueNumber(5);
    EXPECT_EQ(step->m_State, EnterGameQueueState::Cancelled);
    EXPECT_EQ(step->m_QueueNumber, 5);
}

TEST_F(LoginStepsTest, WaitingForGameThenReady) {
    auto step = std::make_shared<EnterGameQueueStep>();
    step->BeginWaitForGame();
    auto* waiting = UI_Waiting_Panel_Manager::GetInstance();
    panels->Deliver(UI_Waiting_Panel_Manager::kPanelPath);
    auto handle = manager->StartRoutine(step->Run());
    // The waiting panel is counted as soon as StartRoutine returns, because the routine runs up to
    // its first wait inside that call.
    EXPECT_EQ(waiting->NormalCount(), 1);
    rt.Frames(3);
    step->MarkReady();
    rt.Frame();
    EXPECT_FALSE(handle.Running());
    EXPECT_EQ(waiting->NormalCount(), 0);
    EXPECT_EQ(ListRoles(), 1);
    // Waiting for the game uses the waiting panel alone; the queue panel is not even requested.
    EXPECT_EQ(panels->Count(LoginQueuePanelController::kPanelPath), 0);
    // Ready before the routine starts asks at once.
    auto early = std::make_shared<EnterGameQueueStep>();
    // Beginning to wait must not undo a permission that came first. The role list is asked for
    // inside StartRoutine, with no frame in between, which raises the count from 1 to 2.
    early->MarkReady();
    early->BeginWaitForGame();
    manager->StartRoutine(early->Run());
    EXPECT_EQ(ListRoles(), 2);
}

TEST_F(LoginStepsTest, ADropStartsOneReloginUnlessCancelled) {
    struct Case {
        bool cancel;
        int relogins;
    };
    for (const Case& c : std::vector<Case>{{false, 1}, {true, 0}}) {
        peers = {{Peer::Silent}, {Peer::Silent}};
        made.clear();
        answered.clear();
        logs.Clear();
        Run(net->Open("g", 1));
        manager->StartAutoReloginWait();
        AutoReloginWaitStep* first = manager->AutoReloginStep();
        manager->StartAutoReloginWait();  // replaces and cancels the first
        EXPECT_TRUE(first == nullptr || first != manager->AutoReloginStep());
        rt.Frame();
        if (c.cancel) manager->AutoReloginStep()->Cancel();
        // The loss comes after two waits were started, so a first wait that had not been cancelled
        // would show as a second re-login line.
        made.back()->connected = false;
        rt.Frames(3);
        size_t starts = 0;
        for (const auto& e : logs.Entries())
            starts += e.text == "重登开始";
        EXPECT_EQ(starts, static_cast<size_t>(c.relogins)) << c.cancel;
        net->Close();
        // Gives a re-login that this case set off 20 seconds of client time to run out before the
        // next case uses the same manager.
        rt.Frames(200, 0.1f);
    }
}

TEST_F(LoginStepsTest, OriginLoginGoesFromTheLoginServerStraightToTheGameServer) {
    ServerListConfig::Instance().IsOriginLoginMode = true;
    // Asks for a fresh role list, yet in this mode no LoginRolesReq may go out: the login server's
    // answer leads straight to the game server.
    manager->NeedUpdateRoleListFromServer = true;
    peers = {{Peer::Reply, 0}, {Peer::Reply, 0}};
    Client::GameUrls = std::make_shared<std::vector<std::string>>(std::vector<std::string>{"g:1"});
    MarkPlayerValues();
    manager->OriginLogin();
    // The automatic wait appears once the game server has accepted, so its presence marks the end
    // of the whole login.
    for (int i = 0; i < 50 && !manager->AutoReloginStep(); ++i) {
        Serve();
        rt.Frame();
    }
    // The mode lives in a singleton, so it is put back as soon as the login has run and before the
    // results are checked.
    ServerListConfig::Instance().IsOriginLoginMode = false;
    EXPECT_EQ(EventCount("OnCallUILoginFunction AccountLoginOk nil"), 1);
    EXPECT_EQ(SentCount(MsgId::LoginRolesReq), 0u);
    EXPECT_EQ(SentCount(MsgId::GameVerifyReq), 1u);
    EXPECT_NE(manager->AutoReloginStep(), nullptr);
    EXPECT_TRUE(PlayerValuesCleared());
}

TEST_F(LoginStepsTest, RoleListSynchronisation) {
    struct Case {
        int result;
        LoginError error;
        std::vector<std::string> events;
    };
    // A refused synchronisation reports its error first and then RolesSyncOk as well, so scripts
    // get both events, in this order, and the login goes on.
    const std::vector<Case> cases = {
        {0, LoginError::None, {"OnCallUILoginFunction RolesSyncOk nil"}},
        {1,
         LoginError::Other,
         {"OnCallUILoginFunction LoginRolesSyncError nil", "OnCallUILoginFunction RolesSyncOk nil"}},
    };
    for (const Case& c : cases) {
        peers = {{Peer::Reply, c.result}};
        made.clear();
        answered.clear();
        events.clear();
        manager->LoginRolesSync();
        for (int i = 0; i < 50 && events.empty(); ++i) {
            Serve();
            rt.Frame();
        }
        // The loop stops at the first event; one more frame brings out any that follows late.
        rt.Frame();
        EXPECT_EQ(events, c.events) << c.result;
        EXPECT_EQ(manager->LastError, c.error) << c.result;
    }
    // A refused synchronisation keeps the list of the one before.
    ASSERT_NE(manager->RoleList(), nullptr);
    EXPECT_EQ(manager->RoleList()->size(), 1u);
    // The records can be made from the synchronised list.
    auto records = LoginRecord::GetFromServer(false);
    ASSERT_EQ(records->size(), 1u);
    EXPECT_EQ((*records)[0]->zone, 8);
    EXPECT_EQ((*records)[0]->level, 30);
}

// A second loss once the re-login's verification has been answered: in the frame of the answer,
// in the frame the resent requests went out in, or once the next automatic wait has begun.
struct SecondLoss {
    const char* name;
    int frame;  // counted from the frame that handles the answer
    bool box;   // the re-login failure box, instead of another re-login
    // googletest finds this by its name and prints a failing case as its name instead of as raw
    // bytes.
    friend void PrintTo(const SecondLoss& c, std::ostream* os) { *os << c.name; }
};

class SecondLossTest : public LoginStepsTest, public ::testing::WithParamInterface<SecondLoss> {};

TEST_P(SecondLossTest, ReachesTheFailureBoxOrTheNextWait) {
    const SecondLoss& c = GetParam();
    peers = {{Peer::Silent}};
    Run(net->Open("g", 1));
    net->Send(MsgId::QueueStatusReq, MsgQueueStatusReq(), true);  // kept for the resend
    manager->StartAutoReloginWait();
    made[0]->connected = false;
    // The frames let the loss be noticed, the re-login start and its connection come up, until the
    // verification request is out.
    for (int i = 0; i < 50 && SentCount(MsgId::GameVerifyReq) == 0; ++i)
        rt.Frame();
    ASSERT_EQ(SentCount(MsgId::GameVerifyReq), 1u);
    // The re-login has opened the same fake connection again, so the answer goes in through
    // made[0]. A message with no result set counts as accepted.
    made[0]->Deliver(MsgId::GameVerifyRep, 1, 0, Bytes(MsgGameVerifyRep()));
    for (int frame = 0; frame < 20; ++frame) {
        // Cut before the frame runs, so at 0 the answer and the loss are met in one frame, and at
        // 1 the loss meets the frame after it.
        if (frame == c.frame) made[0]->connected = false;
        rt.Frame();
    }
    EXPECT_EQ(BoxText(), c.box ? "hint 10" : "<none>");
    // The first loss accounts for one of these lines. A loss caught by the next wait adds a
    // second, while one that ends at the box must not start another re-login until the player asks
    // for it.
    EXPECT_EQ(Lines("重登开始"), c.box ? 1 : 2);
    if (c.box) {
        EXPECT_EQ(manager->LastError, LoginError::ConnectFailed);
        EXPECT_TRUE(net->HeartBeat() == nullptr || net->HeartBeat()->Stopped())
            << "no heartbeat on a lost connection";
        EXPECT_EQ(net->OnDisconnectHandler.Count(), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Relogin, SecondLossTest,
    ::testing::Values(SecondLoss{"WithTheAnswer", 0, true}, SecondLoss{"WithTheResend", 1, true},
                      SecondLoss{"OnceTheNextWaitRuns", 2, false}, SecondLoss{"Later", 6, false}),
    [](const ::testing::TestParamInfo<SecondLoss>& info) { return std::string(info.param.name); });

// The resend happens inside StartRoutine, before any frame: the one kept request goes out again,
// which makes one packet more than before. The routine then still waits for a frame, so a caller
// cannot take the end of the resend and the end of the step for the same moment.
TEST_F(LoginStepsTest, RetransmitResendsOnceAndEndsOnTheSecondFrame) {
    peers = {{Peer::Silent}};
    Run(net->Open("g", 1));
    net->Send(MsgId::QueueStatusReq, MsgQueueStatusReq(), true);
    const size_t before = made[0]->sent.size();
    auto step = std::make_shared<RetransmitStep>();
    auto handle = manager->StartRoutine(step->Run());
    EXPECT_TRUE(step->m_Done);
    EXPECT_EQ(made[0]->sent.size(), before + 1);
    EXPECT_TRUE(handle.Running());
    rt.Frame();
    EXPECT_FALSE(handle.Running());
}

}  // namespace
