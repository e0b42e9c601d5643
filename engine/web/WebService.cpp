/*
 * Drives the requests in flight from one input-phase hook. Begin lists a request and starts it on
 * the transport; Poll first lets the transport write its news into the requests, then finishes
 * those that are over, stalled or too slow, and drops the done ones last. The list shares
 * ownership, so a request lives on while in flight even when its sender lets go of it.
 */
#include "engine/web/WebService.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/web/CurlTransport.h"
#include "engine/web/TransferThread.h"
#include "engine/web/WebRequest.h"
#include "engine/web/WebTransport.h"
#include "engine/world/Runtime.h"

namespace engine {

namespace {
WebService* g_current = nullptr;

std::string StallText(double seconds) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "Request timed out: no data for %g s", seconds);
    return buf;
}
}  // namespace

WebService::WebService(Runtime& runtime, std::shared_ptr<WebTransport> transport)
    : runtime_(runtime), previous_(g_current), transport_(std::move(transport)) {
    if (!transport_) transport_ = std::make_shared<CurlTransport>();
    hook_ = runtime_.AddPhaseHook(
        FramePhase::Input, [this] { Poll(); }, kPollOrder);
    g_current = this;
}

WebService::~WebService() {
    runtime_.RemovePhaseHook(hook_);
    // Loops over a copy because Abort comes back through Cancel, which erases from inFlight_.
    for (auto& request : std::vector<std::shared_ptr<WebRequest>>(inFlight_))
        request->Abort();
    inFlight_.clear();
    if (g_current == this) g_current = previous_;
}

WebService* WebService::CurrentOrNull() {
    return g_current;
}

std::shared_ptr<TransferThread> WebService::BackgroundTransfers() const {
    return transport_->Thread();
}

size_t WebService::InFlight() const {
    auto thread = transport_->Thread();
    // Nothing is counted twice: SpecOf marks the requests' own transfers as not background.
    return inFlight_.size() + (thread ? thread->Background() : 0);
}

void WebService::Begin(const std::shared_ptr<WebRequest>& request) {
    request->service_ = this;
    // The stall clock starts here, so waiting for the first byte counts: with a limit of 10 s, a
    // request that receives nothing fails at the first poll more than 10 s later.
    request->lastActivity_ = runtime_.GetClock().realTime();
    inFlight_.push_back(request);
    transport_->Start(request);
}

void WebService::Cancel(WebRequest& request) {
    transport_->Cancel(request);
    request.service_ = nullptr;
    std::erase_if(inFlight_, [&](const std::shared_ptr<WebRequest>& r) { return r.get() == &request; });
}

void WebService::Poll() {
    transport_->Poll();
    const double now = runtime_.GetClock().realTime();
    // Completion callbacks may send or abort requests; they act on the list, not this snapshot.
    for (auto& request : std::vector<std::shared_ptr<WebRequest>>(inFlight_)) {
        WebRequest& r = *request;
        // A callback run by an earlier Finish in this loop may have aborted this one.
        if (r.IsDone()) continue;
        // Tested before the time limits, so a transfer that has ended is never reported as
        // stalled.
        if (r.transferOver_) {
            r.Finish(r.transportError_);
            continue;
        }
        r.UpdateProgress();
        // A new status counts as activity just as new bytes do.
        if (r.DownloadedBytes() != r.bytesAtActivity_ || r.code_ != r.codeAtActivity_) {
            r.bytesAtActivity_ = r.DownloadedBytes();
            r.codeAtActivity_ = r.code_;
            r.lastActivity_ = now;
        } else if (r.stallTimeout_ > 0 && now - r.lastActivity_ > r.stallTimeout_) {
            transport_->Cancel(r);
            r.timedOut_ = true;
            r.Finish(StallText(r.stallTimeout_));
            continue;
        }
        // A request held to a stall limit is held to the rate floor too: bytes that keep coming,
        // but too few, end it as well.
        const auto nowMs = static_cast<uint64_t>(std::llround(now * 1000.0));
        if (r.stallTimeout_ > 0 && !r.floor_.Keeps(nowMs, r.DownloadedBytes())) {
            transport_->Cancel(r);
            r.timedOut_ = true;
            r.Finish(std::string(WebRequest::kStalledText) + ": " + r.floor_.Why());
        }
    }
    // Requests begun by callbacks during the loop are not done, so they stay and get their first
    // check at the next poll.
    std::erase_if(inFlight_, [](const std::shared_ptr<WebRequest>& r) { return r->IsDone(); });
}

}  // namespace engine
