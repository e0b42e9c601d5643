/*
 * Plays the part of a server from stored responses, without threads or sockets. Start copies the
 * URL's response into an open transfer, so a later Respond or Remove does not change a transfer
 * already begun. Each Poll reports status and length once, passes on the next chunk, and then ends
 * the transfer or keeps it.
 */
#include "engine/web/FakeWebTransport.h"

#include <algorithm>

#include "engine/web/WebRequest.h"

namespace engine {

void FakeWebTransport::Start(const std::shared_ptr<WebRequest>& request) {
    requests_.push_back(request->Url());
    Transfer o;
    o.request = request;
    auto it = responses_.find(request->Url());
    if (it != responses_.end()) {
        o.response = it->second;
    } else {
        o.response.status = 404;
    }
    open_.push_back(std::move(o));
}

void FakeWebTransport::Cancel(WebRequest& request) {
    auto before = open_.size();
    std::erase_if(open_, [&](const Transfer& o) { return o.request.get() == &request; });
    cancelled_ += before - open_.size();
}

void FakeWebTransport::Poll() {
    // Unfinished transfers are put back one by one, so a request started during this poll lands in
    // open_ and waits for the next.
    std::vector<Transfer> open = std::move(open_);
    open_.clear();
    for (Transfer& o : open) {
        const FakeWebResponse& r = o.response;
        if (!r.error.empty()) {
            TransferOver(*o.request, r.error);
            continue;
        }
        if (!o.started) {
            o.started = true;
            SetStatus(*o.request, r.status, r.statusLine.empty() ? HttpStatusLine(r.status) : r.statusLine);
            if (!SetContentLength(*o.request, r.knownLength ? static_cast<int64_t>(r.body.size()) : -1))
                continue;
        }
        const size_t limit = r.stall ? std::min(r.body.size(), r.stallAfter) : r.body.size();
        // A 10-byte body with chunkSize 4 arrives as 4, 4 and 2 bytes. A stalled response that has
        // reached its limit gets n = 0 and stays open.
        size_t n = r.chunkSize == 0 ? limit - o.sent : std::min(r.chunkSize, limit - o.sent);
        // A body past the request's limit ends the transfer there.
        if (n > 0 && !Received(*o.request, std::string_view(r.body).substr(o.sent, n))) continue;
        o.sent += n;
        if (!r.stall && o.sent == r.body.size()) {
            TransferOver(*o.request, "");
            continue;
        }
        open_.push_back(std::move(o));
    }
}

}  // namespace engine
