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
#include "support/TestRuntime.h"

// A connection without a socket: records what is sent and keyed, delivers what the test queues,
// and connects (or not) as the test says.
class FakeConnection : public NetConnection {
  public:
    FakeConnection(std::string host, int32_t port) : host_(std::move(host)), port_(port) {}

    const std::string& Host() const override { return host_; }
    int32_t Port() const override { return port_; }
    void SetKey(std::span<const uint8_t> key) override { keys.emplace_back(key.begin(), key.end()); }
    std::shared_ptr<PendingConnect> BeginConnect() override {
        ++connectStarts;
        if (!startWorks) return nullptr;
        pending = std::make_shared<PendingConnect>();
        if (completeAtOnce) Finish();
        return pending;
    }
    // Completes the pending connect (connected when connectWorks).
    void Finish() {
        connected = connectWorks;
        if (pending) pending->Complete();
    }
    bool IsConnected() const override { return connected; }
    void Send(std::span<const uint8_t> packet) override {
        if (connected) sent.emplace_back(packet.begin(), packet.end());
        else ++dropped;
    }
    std::optional<std::vector<uint8_t>> TryDequeue() override {
        if (incoming.empty()) return std::nullopt;
        auto p = std::move(incoming.front());
        incoming.pop_front();
        return p;
    }
    void Close() override {
        ++closes;
        connected = false;
    }

    void Deliver(uint16_t msgId, uint16_t seq, uint16_t ack, std::vector<uint8_t> body = {}) {
        incoming.push_back(Packet(PacketHeader(msgId, seq, ack), std::move(body)).ToBytes());
    }
    Packet SentPacket(size_t i) const { return *Packet::FromBytes(sent.at(i)); }

    bool startWorks = true;
    bool connectWorks = true;
    bool completeAtOnce = true;
    bool connected = false;
    int connectStarts = 0;
    int closes = 0;
    int dropped = 0;
    std::vector<std::vector<uint8_t>> keys;
    std::vector<std::vector<uint8_t>> sent;
    std::deque<std::vector<uint8_t>> incoming;
    std::shared_ptr<PendingConnect> pending;

  private:
    std::string host_;
    int32_t port_;
};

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
