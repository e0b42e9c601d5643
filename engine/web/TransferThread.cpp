/*
 * Runs curl transfers on one worker thread, which creates, drives and frees the multi handle.
 * Start and Cancel only change queues under a mutex and wake the worker. Run takes the queues,
 * begins and drops transfers, lets curl feed OnHeader and OnBody, and sends each finished transfer
 * through Finish to its callback, which therefore runs on the worker. A separate count follows
 * background transfers from Start until their outcome is handed over or they are dropped.
 */
#include "engine/web/TransferThread.h"

#include <curl/curl.h>

#include <algorithm>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/web/WebRequest.h"

namespace engine {

// Picks the smallest limit that applies, or none. The cap for unannounced bodies counts only when
// the length is unknown, that is, negative. With maxBody 1000, a length of 400 gives 400; a length
// of -1 with an unannounced cap of 300 gives 300.
std::optional<uint64_t> BodyLimitOf(std::optional<uint64_t> maxBody, int64_t contentLength,
                                    std::optional<uint64_t> maxUnannouncedBody) {
    std::optional<uint64_t> limit = maxBody;
    auto tighten = [&limit](uint64_t n) {
        if (!limit || n < *limit) limit = n;
    };
    if (contentLength >= 0)
        tighten(static_cast<uint64_t>(contentLength));
    else if (maxUnannouncedBody)
        tighten(*maxUnannouncedBody);
    return limit;
}

// One transfer as the worker sees it. The easy handle keeps raw pointers to this object and to its
// error buffer, so it lives behind a unique_ptr, keeps its address when the list grows, and must
// outlast the handle.
struct TransferThread::Transfer {
    uint64_t id = 0;
    TransferSpec spec;
    std::shared_ptr<TransferProgress> progress;
    Done done;
    CURL* easy = nullptr;
    std::string statusLine;
    std::string body;
    int64_t contentLength = -1;
    bool bodyStarted = false;
    bool tooLarge = false;
    uint64_t limit = 0;  // passed, when tooLarge
    char error[CURL_ERROR_SIZE] = {};

    // False (and the transfer over as too large) when `size` would pass the limit.
    bool Fits(uint64_t size) {
        // Takes the size the body would reach, not the size of the chunk; a body exactly at the
        // limit still fits.
        auto l = BodyLimitOf(spec.maxBody, contentLength, spec.maxUnannouncedBody);
        if (!l || size <= *l) return true;
        tooLarge = true;
        limit = *l;
        return false;
    }
    // An announced length past the fixed limit fails before any of the body is read.
    bool Announced(int64_t length) {
        contentLength = length < 0 ? -1 : length;
        if (progress) progress->contentLength.store(contentLength);
        if (spec.maxBody && length > 0 && static_cast<uint64_t>(length) > *spec.maxBody) {
            tooLarge = true;
            limit = *spec.maxBody;
            return false;
        }
        return true;
    }
};

namespace {

CURLM* Multi(void* m) {
    return static_cast<CURLM*>(m);
}

void GlobalInit() {
    // curl's global setup has to come before its other calls, and several TransferThreads may be
    // constructed at once, so the first one does it and the others wait for it.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string_view TrimLineEnd(std::string_view line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
        line.remove_suffix(1);
    return line;
}

}  // namespace

TransferThread::TransferThread() {
    GlobalInit();
    thread_ = std::thread([this] { Run(); });
    std::unique_lock lock(mutex_);
    // The worker creates the multi handle. Waiting for it here means that a Start right after
    // construction finds a handle to wake.
    ready_.wait(lock, [this] { return multi_ != nullptr; });
}

TransferThread::~TransferThread() {
    {
        // Woken under the lock: the thread cannot have cleaned its handle up before.
        std::lock_guard lock(mutex_);
        stopping_ = true;
        curl_multi_wakeup(Multi(multi_));
    }
    thread_.join();
}

uint64_t TransferThread::Start(TransferSpec spec, std::shared_ptr<TransferProgress> progress, Done done) {
    const uint64_t id = nextId_.fetch_add(1);
    if (spec.background) {
        // A background transfer started inside another's callback inherits that one's count, so
        // the count does not dip between the steps of a chain. Only the first such start inherits;
        // a second adds its own. The thread test comes first, so other threads do not read
        // handingOver_.
        if (std::this_thread::get_id() == thread_.get_id() && handingOver_)
            handingOver_ = false;  // started by an outcome: takes its count on
        else
            ++background_;
    }
    std::lock_guard lock(mutex_);
    starts_.push_back({id, std::move(spec), std::move(progress), std::move(done)});
    // Without the wake, the worker could sleep for up to a second in curl_multi_poll before it saw
    // the new entry.
    if (multi_) curl_multi_wakeup(Multi(multi_));
    return id;
}

void TransferThread::Cancel(uint64_t id) {
    std::lock_guard lock(mutex_);
    // One not begun yet goes at once.
    auto it = std::find_if(starts_.begin(), starts_.end(), [id](const Pending& p) { return p.id == id; });
    if (it != starts_.end()) {
        // A queued transfer was counted in Start but will not reach Drop or Deliver, so its count
        // is given back here.
        if (it->spec.background) --background_;
        starts_.erase(it);
        return;
    }
    // The worker acts on this later, so the callback can still run after Cancel has returned. An
    // id that has already finished matches nothing in Run and is skipped.
    cancels_.push_back(id);
    if (multi_) curl_multi_wakeup(Multi(multi_));
}

size_t TransferThread::OnBody(char* data, size_t size, size_t count, void* transfer) {
    auto* t = static_cast<Transfer*>(transfer);
    const size_t n = size * count;
    if (!t->bodyStarted) {
        // The announced length is known once the body starts: one allocation instead of doublings.
        t->bodyStarted = true;
        curl_off_t length = -1;
        curl_easy_getinfo(t->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        if (!t->Announced(length)) return 0;
        // The announced length is only the server's claim, so the reserve stops at
        // kMaxReserveBytes and append grows the body beyond that if needed.
        if (length > 0) t->body.reserve(static_cast<size_t>(std::min<uint64_t>(length, kMaxReserveBytes)));
    }
    // Returning less than was handed over stops the transfer (a body past its limit).
    if (!t->Fits(t->body.size() + n)) return 0;
    t->body.append(data, n);
    if (t->progress) t->progress->received.store(t->body.size());
    return n;
}

size_t TransferThread::OnHeader(char* data, size_t size, size_t count, void* transfer) {
    auto* t = static_cast<Transfer*>(transfer);
    const size_t n = size * count;
    // curl does not null-terminate header data, hence the explicit length.
    std::string_view line(data, n);
    // Every response of a redirect chain starts with its status line; the last one counts.
    if (line.starts_with("HTTP/")) t->statusLine = std::string(TrimLineEnd(line));
    if (TrimLineEnd(line).empty()) {
        // The end of one response's headers.
        long code = 0;
        curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &code);
        if (t->progress) t->progress->code.store(code);
        // A redirect's length describes its own body, not that of the response it leads to, and
        // could fail the limit wrongly.
        const bool redirect = code >= 300 && code < 400;
        curl_off_t length = -1;
        curl_easy_getinfo(t->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        if (!redirect && !t->Announced(length)) return 0;
    }
    return n;
}

void TransferThread::Begin(Pending pending) {
    auto t = std::make_unique<Transfer>();
    t->id = pending.id;
    t->spec = std::move(pending.spec);
    t->progress = std::move(pending.progress);
    t->done = std::move(pending.done);
    t->easy = curl_easy_init();
    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, t->spec.url.c_str());
    curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    // Keeps curl from using signals for its timeouts, which does not work well in a process with
    // several threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // Holds redirects to the same two schemes, so a server cannot send the transfer on to a local
    // file, for example.
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_USERAGENT, "gameclient");
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
    // A buffer as large as the body is expected to be, within curl's default and ours: small
    // bodies do not each set aside the large one.
    long buffer = kReceiveBufferBytes;
    if (t->spec.maxBody)
        buffer = static_cast<long>(
            std::clamp<uint64_t>(*t->spec.maxBody, kMinReceiveBufferBytes, kReceiveBufferBytes));
    curl_easy_setopt(e, CURLOPT_BUFFERSIZE, buffer);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &TransferThread::OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &TransferThread::OnHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    CURLMcode rc = curl_multi_add_handle(Multi(multi_), e);
    if (rc != CURLM_OK) {
        std::string why = curl_multi_strerror(rc);
        Log::Error("[WebRequest] cannot start " + t->spec.url + ": " + why);
        // The transfer has not joined transfers_ or the multi handle, so it is cleaned up here and
        // not through Drop. Deliver still runs, so the caller hears of the failure and a
        // background count is released.
        curl_easy_cleanup(e);
        TransferOutcome outcome;
        outcome.id = t->id;
        outcome.error = why;
        Deliver(t->done, std::move(outcome), t->spec.background);
        return;
    }
    transfers_.push_back(std::move(t));
}

void TransferThread::Drop(Transfer& t) {
    // curl requires an easy handle to leave its multi handle before it is cleaned up. The caller
    // erases the list entry afterwards.
    curl_multi_remove_handle(Multi(multi_), t.easy);
    curl_easy_cleanup(t.easy);
    t.easy = nullptr;
    if (t.spec.background) --background_;
}

void TransferThread::Finish(void* easy, int result) {
    auto it = std::find_if(transfers_.begin(), transfers_.end(),
                           [easy](const std::unique_ptr<Transfer>& t) { return t->easy == easy; });
    if (it == transfers_.end()) return;
    std::unique_ptr<Transfer> t = std::move(*it);
    transfers_.erase(it);
    TransferOutcome outcome;
    outcome.id = t->id;
    // Everything asked of the easy handle is read before Drop frees it below.
    curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &outcome.code);
    curl_off_t length = -1;
    curl_easy_getinfo(t->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    // Repeats the length check for a response that ended without any body. It can set tooLarge, so
    // it has to come before the test of that flag.
    if (!t->tooLarge && static_cast<CURLcode>(result) == CURLE_OK) t->Announced(length);
    outcome.contentLength = length < 0 ? -1 : length;
    outcome.statusLine = std::move(t->statusLine);
    if (t->tooLarge) {
        outcome.tooLarge = true;
        outcome.error = WebRequest::TooLargeText(t->limit);
    } else if (static_cast<CURLcode>(result) != CURLE_OK) {
        // curl's error buffer holds the more detailed text but may be left empty; then the general
        // text for the code is used.
        outcome.error = t->error[0] ? t->error : curl_easy_strerror(static_cast<CURLcode>(result));
    } else {
        outcome.body = std::move(t->body);
    }
    if (t->progress) t->progress->code.store(outcome.code);
    Done done = std::move(t->done);
    const bool background = t->spec.background;
    // With the flag cleared, Drop leaves the count alone, and Deliver can offer it to a follow-up
    // transfer.
    t->spec.background = false;  // counted until its outcome is handed over
    Drop(*t);
    Deliver(done, std::move(outcome), background);
}

void TransferThread::Deliver(Done& done, TransferOutcome outcome, bool background) {
    // Marks the finished transfer's count as free to inherit while the callback runs. From a count
    // of 1, a callback that starts no background transfer leaves 0, one that starts a single
    // transfer leaves 1, and one that starts two leaves 2.
    handingOver_ = background;
    if (done) done(std::move(outcome));
    if (handingOver_) --background_;
    handingOver_ = false;
}

void TransferThread::Run() {
    {
        std::lock_guard lock(mutex_);
        multi_ = curl_multi_init();
    }
    ready_.notify_all();
    for (;;) {
        std::vector<Pending> starts;
        std::vector<uint64_t> cancels;
        {
            std::lock_guard lock(mutex_);
            // Leaves at once: queued starts are not begun, and running transfers are dropped below
            // without a callback.
            if (stopping_) break;
            starts.swap(starts_);
            cancels.swap(cancels_);
        }
        for (Pending& p : starts)
            Begin(std::move(p));
        // A transfer cancelled after its start was taken from the queue is found in the next round
        // at the latest, once Begin has listed it.
        for (uint64_t id : cancels) {
            auto it = std::find_if(transfers_.begin(), transfers_.end(),
                                   [id](const std::unique_ptr<Transfer>& t) { return t->id == id; });
            if (it == transfers_.end()) continue;
            Drop(**it);
            transfers_.erase(it);
        }
        int running = 0;
        curl_multi_perform(Multi(multi_), &running);
        int left = 0;
        // Finish gets the handle and result by value, because removing the easy handle makes msg
        // invalid.
        while (CURLMsg* msg = curl_multi_info_read(Multi(multi_), &left))
            if (msg->msg == CURLMSG_DONE) Finish(msg->easy_handle, static_cast<int>(msg->data.result));
        // Sleeps until a socket is ready, a transfer is started or cancelled, or curl's own timer.
        curl_multi_poll(Multi(multi_), nullptr, 0, 1000, nullptr);
    }
    for (auto& t : transfers_)
        Drop(*t);
    transfers_.clear();
    // Start and Cancel wake the handle under this same lock and test it for null, so they cannot
    // touch it once it is cleaned up.
    std::lock_guard lock(mutex_);
    curl_multi_cleanup(Multi(multi_));
    multi_ = nullptr;
}

}  // namespace engine
