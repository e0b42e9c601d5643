#pragma once
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "resources/update/AssetBundleMD5.h"

namespace engine {
class TransferThread;
}
class BundleStore;

// Downloads bundles, checks them against their records and stores them between frames: the
// transfers run on the web's transfer thread, the checks and stores (temporary file, flush,
// rename) on the store threads, and as soon as a transfer has its body the next bundle waiting
// starts, from the transfer thread. At most `slots` transfers run at a time, and the bodies that
// wait for their check and write hold at most kMaxWaitingBodyBytes (one at least). What happened
// is handed to the main thread once a frame (TakeEvents), which takes every other decision:
// retries and their pauses, stalls, fetching a wrong body again, the boxes. A bundle whose
// transfer failed keeps its slot until the main thread fetches it again (Fetch) or lets it wait
// for the player (Hold); one whose body was refused or could not be stored waits, without a slot,
// to be fetched again (Again) or held.
//
// Every call below is the main thread's; none blocks on a transfer or the disk.
class BundleFetcher {
  public:
    struct Item {
        std::string url;
        AssetBundleMD5 expected;
        std::string path;
    };
    enum class Ended {
        Stored,          // checked and stored
        TransferFailed,  // why: the transport's text, the status line or a refusal
        WrongBody,       // why: what differs from the record; nothing stored
        NotStored,       // why: the store failed
    };
    struct Event {
        size_t item = 0;
        Ended what = Ended::Stored;
        std::string why;
    };
    // A bundle on its way: transferring (its transfer's id and bytes so far), failed and holding
    // its slot (transfer 0, no bytes), or being checked and stored (transfer 0, its whole body).
    struct Underway {
        size_t item = 0;
        uint64_t transfer = 0;
        uint64_t received = 0;
    };
    static constexpr uint64_t kMaxWaitingBodyBytes = uint64_t{64} << 20;

    // Without a transfer thread (no web service runs) every transfer fails at once with kNoWebText.
    BundleFetcher(std::shared_ptr<engine::TransferThread> transfers, size_t slots, size_t storeThreads);
    // Stops the transfers; stores already under way finish first.
    ~BundleFetcher();
    BundleFetcher(const BundleFetcher&) = delete;
    BundleFetcher& operator=(const BundleFetcher&) = delete;

    // Queues a bundle; the items are numbered from 0 in the order added. Start begins as many as
    // the slots take.
    size_t Add(Item item);
    void Start();

    // What happened since the last call, in order.
    std::vector<Event> TakeEvents();
    // When the last item was reported stored, its batch on the disk (on the steady clock); none
    // before the first.
    std::optional<std::chrono::steady_clock::time_point> LastStored() const;
    std::vector<Underway> Bundles() const;

    // Fetches an item that holds its slot after a failed transfer again now.
    void Fetch(size_t item);
    // Stops the item's transfer if `transfer` is still the one running; it keeps its slot. False
    // when that transfer has ended meanwhile (its event comes).
    bool Stop(size_t item, uint64_t transfer);
    // A failed or refused item waits for the player (a failed one gives up its slot): while any
    // item waits, no queued item starts.
    void Hold(size_t item);
    // A held or refused item is fetched again, before the queued ones.
    void Again(size_t item);

    static constexpr const char* kNoWebText = "No web service is running";

  private:
    struct Core;
    std::shared_ptr<engine::TransferThread> transfers_;
    std::shared_ptr<Core> core_;
    std::unique_ptr<BundleStore> store_;
};
