/*
 * Checks the static table that maps message numbers to handlers. Constructing a handler registers
 * it and destroying it removes it, so the tests steer the table through object lifetimes. Each
 * test uses numbers of its own because the table is shared.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/base/Log.h"
#include "net/MsgDispatcher.h"
#include "net/MsgHandlerBase.h"

namespace {

class Recorder : public MsgHandlerBase {
  public:
    explicit Recorder(uint16_t id) : MsgHandlerBase(id) {}
    // The span does not own its bytes, so they are copied for checks made after the dispatch.
    void Handle(std::span<const uint8_t> body) override { bodies.emplace_back(body.begin(), body.end()); }
    std::vector<std::vector<uint8_t>> bodies;
};

}  // namespace

TEST(MsgDispatcher, TheLastRegisteredHandlerWins) {
    Recorder first(9001), second(9001);
    EXPECT_EQ(MsgDispatcher::Find(9001), &second);
    const std::vector<uint8_t> body = {1, 2, 3};
    MsgDispatcher::Dispatch(9001, body);
    EXPECT_TRUE(first.bodies.empty());
    ASSERT_EQ(second.bodies.size(), 1u);
    EXPECT_EQ(second.bodies[0], body);
    EXPECT_EQ(second.Id(), 9001);
}

TEST(MsgDispatcher, UnhandledNumbersAreLoggedAndDropped) {
    engine::LogCapture log;
    Recorder other(9002);
    MsgDispatcher::Dispatch(9003, {});
    EXPECT_TRUE(log.Contains("[消息处理]消息未处理，消息ID = 9003"));
    EXPECT_TRUE(other.bodies.empty());
}

TEST(MsgDispatcher, ADestroyedHandlerLeavesTheTable) {
    auto handler = std::make_unique<Recorder>(9004);
    EXPECT_EQ(MsgDispatcher::Find(9004), handler.get());
    Recorder replacement(9005);
    {
        Recorder older(9005);  // registered after replacement: wins, then goes
    }
    // The table has one slot per number: replacement lost it when older registered, and does not
    // get it back when older goes.
    EXPECT_EQ(MsgDispatcher::Find(9005), nullptr);
    handler.reset();
    EXPECT_EQ(MsgDispatcher::Find(9004), nullptr);
    engine::LogCapture log;
    MsgDispatcher::Dispatch(9004, {});
    EXPECT_TRUE(log.Contains("消息ID = 9004"));
}
