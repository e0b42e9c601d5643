/*
 * Runs one coroutine per monitor that compares clock stamps once a frame. Net reports its traffic
 * through OnSend and OnReceive, and the loop reads those stamps to send a heartbeat or to
 * disconnect. It ends after a timeout, or at the first resumption that finds the stop flag set.
 */
#include "net/HeartbeatMonitor.h"

#include "engine/base/Log.h"
#include "net/Net.h"
#include "net/NetLog.h"
#include "net/NetUtil.h"
#include "net/proto/LoginMessages.pb.h"

namespace {

// One heartbeat message for every monitor, sent as it is each time.
const MsgHeartbeat& SharedHeartbeat() {
    static const MsgHeartbeat heartbeat;
    return heartbeat;
}

}  // namespace

engine::Routine HeartbeatMonitor::Run() {
    // The coroutine's own shared pointer keeps the monitor alive after Net drops its reference;
    // shared_from_this needs a monitor already owned by a shared_ptr.
    return Loop(shared_from_this());
}

void HeartbeatMonitor::OnSend() {
    lastSend_ = NetUtil::NowMs();
}

void HeartbeatMonitor::OnReceive() {
    lastReceive_ = NetUtil::NowMs();
    // Any received packet counts as the reply, whatever its message number.
    state_ = HeartbeatState::Idle;
}

void HeartbeatMonitor::RemoveStopHandler() {
    if (Net* net = net_.Get()) net->OnDisconnectHandler.Remove(stopKey_);
}

void HeartbeatMonitor::SendHeartbeat() {
    if (Net* net = net_.Get()) net->Send(HeartbeatMsgId, SharedHeartbeat(), false);
    state_ = HeartbeatState::AwaitingReply;
    heartbeatSent_ = NetUtil::NowMs();
}

engine::Routine HeartbeatMonitor::Loop(std::shared_ptr<HeartbeatMonitor> self) {
    netlog::Info("心跳检测开始");
    self->state_ = HeartbeatState::Idle;
    self->lastSend_ = self->lastReceive_ = NetUtil::NowMs();
    self->stopKey_ = engine::ListenerKey{self.get(), 1};
    // The handler holds a weak pointer, so a registration left in Net does not prolong the
    // monitor's life.
    std::weak_ptr<HeartbeatMonitor> weak = self;
    if (Net* net = self->net_.Get())
        net->OnDisconnectHandler.Add(
            [weak] {
                if (auto monitor = weak.lock()) monitor->stopped_ = true;
            },
            self->stopKey_);
    for (;;) {
        if (self->stopped_) break;
        const uint64_t now = NetUtil::NowMs();
        // A heartbeat sent at 20000 still waits at 25000 and times out from 25001.
        if (self->state_ == HeartbeatState::AwaitingReply && now > self->heartbeatSent_ + ReplyTimeoutMs) {
            if (Net* net = self->net_.Get()) net->Disconnect();
            break;
        }
        if (self->state_ == HeartbeatState::Idle && now > self->lastReceive_ + QuietIntervalMs)
            self->SendHeartbeat();
        if (now > self->lastSend_ + QuietIntervalMs) self->SendHeartbeat();
        co_await engine::NextFrame();
    }
    self->RemoveStopHandler();
    netlog::Info("心跳检测结束");
}
