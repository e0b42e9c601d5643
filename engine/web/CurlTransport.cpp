/*
 * Links web requests on the polling thread to curl transfers on another thread. Start opens a
 * transfer whose callback only files the outcome in a list under a mutex. Poll takes that list,
 * matches outcomes to open requests by id and reports status, body and end; for a transfer still
 * running it reports the shared progress instead.
 */
#include "engine/web/CurlTransport.h"

#include <algorithm>
#include <string>

#include "engine/web/WebRequest.h"

namespace engine {

CurlTransport::CurlTransport()
    : thread_(std::make_shared<TransferThread>()), ended_(std::make_shared<Ended>()) {}

CurlTransport::~CurlTransport() {
    // Thread() shares the transfer thread, which may outlive this object, so the open transfers
    // are cancelled one by one.
    for (const Open& o : open_)
        thread_->Cancel(o.id);
}

void CurlTransport::Start(const std::shared_ptr<WebRequest>& request) {
    Open o;
    o.request = request;
    o.progress = std::make_shared<TransferProgress>();
    // Held weakly: an outcome that arrives after this transport is gone is dropped, and the
    // callback does not keep the list alive.
    std::weak_ptr<Ended> ended = ended_;
    // The outcome waits in the list for the next poll.
    o.id = thread_->Start(SpecOf(*request), o.progress, [ended](TransferOutcome outcome) {
        if (auto e = ended.lock()) {
            std::lock_guard lock(e->mutex);
            e->outcomes.push_back(std::move(outcome));
        }
    });
    open_.push_back(std::move(o));
}

void CurlTransport::Cancel(WebRequest& request) {
    auto it =
        std::find_if(open_.begin(), open_.end(), [&](const Open& o) { return o.request.get() == &request; });
    if (it == open_.end()) return;
    // The outcome may already be waiting in the list. With the entry erased, the next Poll finds
    // no match for it and discards it.
    thread_->Cancel(it->id);
    open_.erase(it);
}

void CurlTransport::Poll() {
    std::vector<TransferOutcome> outcomes;
    {
        // Swapped out under the lock, so the transfer thread waits only for the swap and not while
        // requests are handled.
        std::lock_guard lock(ended_->mutex);
        outcomes.swap(ended_->outcomes);
    }
    // The index moves on only when an entry stays, because erasing shifts the next one into place
    // i.
    for (size_t i = 0; i < open_.size();) {
        Open& o = open_[i];
        WebRequest& request = *o.request;
        auto ended = std::find_if(outcomes.begin(), outcomes.end(),
                                  [&](const TransferOutcome& e) { return e.id == o.id; });
        if (ended != outcomes.end()) {
            TransferOutcome& outcome = *ended;
            if (outcome.code > 0) SetStatus(request, outcome.code, outcome.statusLine);
            if (outcome.tooLarge) {
                MarkTooLarge(request);
            } else if (SetContentLength(request, outcome.contentLength) && outcome.error.empty()) {
                Deliver(request, std::move(outcome.body));
            }
            TransferOver(request, std::move(outcome.error));
            open_.erase(open_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (const long code = o.progress->code.load(); code > 0) SetStatus(request, code, "");
        SetReceived(request, o.progress->received.load());
        if (!SetContentLength(request, o.progress->contentLength.load())) {
            // Announced past its limit (or already over): the request has failed; nothing more is read.
            thread_->Cancel(o.id);
            open_.erase(open_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
    }
}

}  // namespace engine
