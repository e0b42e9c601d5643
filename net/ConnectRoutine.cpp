/*
 * Tries one connection repeatedly, spending each wait a frame at a time; Succeeded and Attempts
 * give the outcome once Run ends.
 */
#include "net/ConnectRoutine.h"

#include <string>

#include "engine/base/Log.h"
#include "net/NetLog.h"
#include "net/NetUtil.h"

engine::Routine ConnectRoutine::Run() {
    for (;;) {
        // Indexed before the increment, so the first attempt waits 0 ms and the fifth 8000; the
        // check at the loop's end keeps the index below five.
        wait_.kWaitTimeout = PauseSeconds[static_cast<size_t>(attempts_)] * 1000;
        ++attempts_;
        waitStart_ = NetUtil::NowMs();
        while (NetUtil::NowMs() < waitStart_ + wait_.kWaitTimeout)
            co_await engine::NextFrame();
        netlog::Info("第" + std::to_string(attempts_) + "次尝试连接...");
        wait_.result = connection_->BeginConnect();
        if (wait_.result) {
            waitStart_ = NetUtil::NowMs();
            while (!wait_.result->IsCompleted() && NetUtil::NowMs() < waitStart_ + ConnectTimeoutMs)
                co_await engine::NextFrame();
            // A completed connect may still have failed, so the connection itself is asked.
            if (connection_->IsConnected()) {
                succeeded_ = true;
                co_return;
            }
            // Also abandons a connect that is still pending.
            connection_->Close();
        }
        if (attempts_ >= MaxAttempts) co_return;
    }
}
