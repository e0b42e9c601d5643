#pragma once
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/world/SceneObject.h"
#include "net/MsgHandlerBase.h"
#include "net/Net.h"
#include "net/Packet.h"
#include "support/FakeNetConnection.h"
#include "support/TestRuntime.h"

// A handler that records the packets of one number.
class RecordingHandler : public MsgHandlerBase {
  public:
    RecordingHandler(uint16_t id, std::vector<std::string>* events) : MsgHandlerBase(id), events_(events) {}
    void Handle(std::span<const uint8_t> body) override {
        ++count;
        if (events_) events_->push_back("msg " + std::to_string(Id()));
        last.assign(body.begin(), body.end());
        bodies.push_back(last);
    }
    int count = 0;
    std::vector<uint8_t> last;
    std::vector<std::vector<uint8_t>> bodies;

  private:
    std::vector<std::string>* events_;
};

// A runtime with manual time, a Net whose connections are fakes, and a runner for its routines.
class NetFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        object = engine::SceneObject::Create("Net");
        net = object->Add<Net>();
        net->SetConnectionFactory([this](const std::string& host, int32_t port, bool) {
            auto c = std::make_shared<FakeConnection>(host, port);
            c->startWorks = nextStartWorks;
            c->connectWorks = nextConnectWorks;
            made.push_back(c);
            return c;
        });
    }

    // Starts a routine on the Net component and runs frames until it ends (or the frame budget).
    void Run(engine::Routine routine, int maxFrames = 2000, float dt = 0.02f) {
        auto handle = net->StartRoutine(std::move(routine));
        for (int i = 0; i < maxFrames && handle.Running(); ++i)
            rt.Frame(dt);
        ASSERT_FALSE(handle.Running()) << "the routine did not end";
    }
    // Opens a fake connection to "game:1".
    FakeConnection& OpenConnected() {
        Run(net->Open("game", 1));
        EXPECT_TRUE(net->Connected());
        return *made.back();
    }

    testing_support::TestRuntime rt;
    engine::SceneObject* object = nullptr;
    Net* net = nullptr;
    std::vector<std::shared_ptr<FakeConnection>> made;
    bool nextStartWorks = true;
    bool nextConnectWorks = true;
};
