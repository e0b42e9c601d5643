#include "resources/update/BundleFetcher.h"

#include <algorithm>
#include <deque>
#include <mutex>

#include "engine/web/TransferThread.h"
#include "engine/web/WebTransport.h"
#include "net/http/HttpDownloader.h"
#include "net/http/HttpUrl.h"
#include "resources/update/BundleStore.h"

// The state the transfer and store threads share with the main thread, under one lock. The
// transfers' callbacks hold it weakly: one that comes after the fetcher has gone finds nothing.
struct BundleFetcher::Core : std::enable_shared_from_this<Core> {
    enum class State {
        Queued,
        Fetching,  // holds a slot
        Failed,    // holds a slot until fetched again or held
        Storing,   // checked, written and committed by the store
        Refused,   // by the check or the store; no slot
        Held,      // waits for the player
        Stored,
    };
    struct Entry {
        Item item;
        State state = State::Queued;
        uint64_t transfer = 0;
        std::shared_ptr<engine::TransferProgress> progress;
    };

    explicit Core(size_t slotCount) : slots(std::max<size_t>(slotCount, 1)) {}

    // Starts waiting items while slots are free and the bodies waiting for the store leave room:
    // the fetched-again first, the queued ones only while no item waits for the player.
    void Fill() {
        while (!stopping && busy < slots && waitingBodyBytes < kMaxWaitingBodyBytes) {
            size_t i = 0;
            if (!again.empty()) {
                i = again.front();
                again.pop_front();
            } else if (held == 0 && !queue.empty()) {
                i = queue.front();
                queue.pop_front();
            } else {
                break;
            }
            ++busy;
            Begin(i);
        }
    }

    // The item's transfer, in the slot it holds.
    void Begin(size_t i) {
        Entry& e = entries[i];
        e.state = State::Fetching;
        e.transfer = 0;
        const char* refused = !IsHttpOrHttpsUrl(e.item.url) ? HttpDownloader::kRefusedText
                              : !transfers                  ? kNoWebText
                                                            : nullptr;
        if (refused) {
            e.state = State::Failed;
            events.push_back({i, Ended::TransferFailed, refused});
            return;
        }
        e.progress = std::make_shared<engine::TransferProgress>();
        engine::TransferSpec spec;
        spec.url = e.item.url;
        // The body may not grow past the listed size: a longer one fails the transfer at once.
        spec.maxBody = static_cast<uint64_t>(std::max<int64_t>(e.item.expected.size, 0));
        std::weak_ptr<Core> weak = weak_from_this();
        e.transfer =
            transfers->Start(std::move(spec), e.progress, [weak, i](engine::TransferOutcome outcome) {
                if (auto core = weak.lock()) core->Transferred(i, std::move(outcome));
            });
    }

    // On the transfer thread.
    void Transferred(size_t i, engine::TransferOutcome outcome) {
        std::lock_guard lock(mutex);
        Entry& e = entries[i];
        if (stopping || e.state != State::Fetching || e.transfer != outcome.id) return;  // stopped meanwhile
        e.transfer = 0;
        std::string why = std::move(outcome.error);
        if (why.empty() && outcome.code >= 400)
            why = outcome.statusLine.empty() ? engine::HttpStatusLine(outcome.code) : outcome.statusLine;
        if (!why.empty()) {
            e.state = State::Failed;
            events.push_back({i, Ended::TransferFailed, std::move(why)});
            return;
        }
        e.state = State::Storing;
        --busy;
        waitingBodyBytes += outcome.body.size();
        store->Submit({i, std::move(outcome.body), e.item.expected, e.item.path});
        Fill();  // the next bundle starts now, not on the next frame
    }

    // On a store thread: a body has been checked and written.
    void Released(uint64_t bytes) {
        std::lock_guard lock(mutex);
        waitingBodyBytes -= std::min(bytes, waitingBodyBytes);
        Fill();
    }

    // On a store thread.
    void Stored(BundleStore::Result result) {
        std::lock_guard lock(mutex);
        Entry& e = entries[result.id];
        if (result.why.empty()) {
            e.state = State::Stored;
            events.push_back({result.id, Ended::Stored, {}});
            lastStored = std::chrono::steady_clock::now();
            return;
        }
        e.state = State::Refused;
        events.push_back(
            {result.id, result.wrongBody ? Ended::WrongBody : Ended::NotStored, std::move(result.why)});
    }

    void Shutdown() {
        std::lock_guard lock(mutex);
        stopping = true;
        for (Entry& e : entries)
            if (e.state == State::Fetching && e.transfer) transfers->Cancel(e.transfer);
        transfers = nullptr;
        store = nullptr;
    }

    std::mutex mutex;
    engine::TransferThread* transfers = nullptr;  // while not stopping
    BundleStore* store = nullptr;                 // while not stopping
    const size_t slots;
    size_t busy = 0;  // items holding a slot
    size_t held = 0;  // items waiting for the player
    uint64_t waitingBodyBytes = 0;
    bool stopping = false;
    std::vector<Entry> entries;
    std::deque<size_t> queue;
    std::deque<size_t> again;
    std::vector<Event> events;
    std::optional<std::chrono::steady_clock::time_point> lastStored;
};

BundleFetcher::BundleFetcher(std::shared_ptr<engine::TransferThread> transfers, size_t slots,
                             size_t storeThreads)
    : transfers_(std::move(transfers)), core_(std::make_shared<Core>(slots)) {
    Core* core = core_.get();
    store_ = std::make_unique<BundleStore>(
        storeThreads, [core](BundleStore::Result r) { core->Stored(std::move(r)); },
        [core](size_t, uint64_t bytes) { core->Released(bytes); });
    core_->transfers = transfers_.get();
    core_->store = store_.get();
}

BundleFetcher::~BundleFetcher() {
    core_->Shutdown();
    store_.reset();  // its last results still reach the core
}

size_t BundleFetcher::Add(Item item) {
    std::lock_guard lock(core_->mutex);
    Core::Entry entry;
    entry.item = std::move(item);
    core_->entries.push_back(std::move(entry));
    core_->queue.push_back(core_->entries.size() - 1);
    return core_->entries.size() - 1;
}

void BundleFetcher::Start() {
    std::lock_guard lock(core_->mutex);
    core_->Fill();
}

std::vector<BundleFetcher::Event> BundleFetcher::TakeEvents() {
    std::lock_guard lock(core_->mutex);
    return std::exchange(core_->events, {});
}

std::optional<std::chrono::steady_clock::time_point> BundleFetcher::LastStored() const {
    std::lock_guard lock(core_->mutex);
    return core_->lastStored;
}

std::vector<BundleFetcher::Underway> BundleFetcher::Bundles() const {
    std::lock_guard lock(core_->mutex);
    std::vector<Underway> out;
    for (size_t i = 0; i < core_->entries.size(); ++i) {
        const Core::Entry& e = core_->entries[i];
        if (e.state == Core::State::Fetching)
            out.push_back({i, e.transfer, e.progress ? e.progress->received.load() : 0});
        else if (e.state == Core::State::Failed)
            out.push_back({i, 0, 0});
        else if (e.state == Core::State::Storing)
            out.push_back({i, 0, static_cast<uint64_t>(std::max<int64_t>(e.item.expected.size, 0))});
    }
    return out;
}

void BundleFetcher::Fetch(size_t item) {
    std::lock_guard lock(core_->mutex);
    if (item < core_->entries.size() && core_->entries[item].state == Core::State::Failed && !core_->stopping)
        core_->Begin(item);
}

bool BundleFetcher::Stop(size_t item, uint64_t transfer) {
    std::lock_guard lock(core_->mutex);
    if (item >= core_->entries.size()) return false;
    Core::Entry& e = core_->entries[item];
    if (e.state != Core::State::Fetching || e.transfer != transfer || !transfer || !core_->transfers)
        return false;
    core_->transfers->Cancel(transfer);
    e.transfer = 0;
    e.state = Core::State::Failed;
    return true;
}

void BundleFetcher::Hold(size_t item) {
    std::lock_guard lock(core_->mutex);
    if (item >= core_->entries.size()) return;
    Core::Entry& e = core_->entries[item];
    if (e.state == Core::State::Failed)
        --core_->busy;
    else if (e.state != Core::State::Refused)
        return;
    e.state = Core::State::Held;
    ++core_->held;
    core_->Fill();
}

void BundleFetcher::Again(size_t item) {
    std::lock_guard lock(core_->mutex);
    if (item >= core_->entries.size()) return;
    Core::Entry& e = core_->entries[item];
    if (e.state == Core::State::Held)
        --core_->held;
    else if (e.state != Core::State::Refused)
        return;
    e.state = Core::State::Queued;
    core_->again.push_back(item);
    core_->Fill();
}
