#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace engine {

// The limit a body may not pass: the fixed maximum, tightened to the announced length, or, while no
// length is announced, to the maximum for unannounced bodies; none when nothing limits it.
std::optional<uint64_t> BodyLimitOf(std::optional<uint64_t> maxBody, int64_t contentLength,
                                    std::optional<uint64_t> maxUnannouncedBody);

// One HTTP GET for the transfer thread.
struct TransferSpec {
    std::string url;
    std::optional<uint64_t> maxBody;
    std::optional<uint64_t> maxUnannouncedBody;
    // Counted by Background(); the web service counts its requests' own transfers itself.
    bool background = true;
};

// What a transfer has received so far: written by the transfer thread, read by any thread.
struct TransferProgress {
    std::atomic<uint64_t> received{0};
    std::atomic<int64_t> contentLength{-1};
    std::atomic<long> code{0};
};

// How a transfer ended.
struct TransferOutcome {
    uint64_t id = 0;  // the transfer's
    long code = 0;
    std::string statusLine;  // of the last response of a redirect chain
    int64_t contentLength = -1;
    std::string body;
    // Empty when everything arrived (whatever the status); the transport's text, or the limit text
    // when the body would have passed its limit (tooLarge).
    std::string error;
    bool tooLarge = false;
};

// HTTP and HTTPS through libcurl's multi interface on a thread of its own, so that transfers go
// on between frames. Only this thread touches curl's handles. Start and Cancel may be called from
// any thread; a transfer's Done runs on the transfer thread once it has ended (it must be short,
// and it may start further transfers). Redirects are followed (at most 10, HTTP and HTTPS only);
// certificates are verified. Ids are never reused: a Done may still come for a transfer that
// another thread cancels meanwhile, so callers match it by id. Destroying the thread drops what is
// still running without calling its Done.
class TransferThread {
  public:
    using Done = std::function<void(TransferOutcome)>;

    TransferThread();
    ~TransferThread();
    TransferThread(const TransferThread&) = delete;
    TransferThread& operator=(const TransferThread&) = delete;

    // The transfer's id; progress (may be none) follows its bytes.
    uint64_t Start(TransferSpec spec, std::shared_ptr<TransferProgress> progress, Done done);
    // Stops the transfer and forgets it; nothing when it has ended already.
    void Cancel(uint64_t id);
    // Background transfers started, neither cancelled nor ended with their outcome handed over. An
    // outcome that starts the next background transfer hands its count on, so the count neither
    // drops to 0 between the two nor goes past the transfers that run.
    size_t Background() const { return background_.load(); }

    // libcurl's receive buffer per transfer: large bodies arrive in fewer, larger pieces; a body
    // whose size is known gets no more than it needs (down to curl's default).
    static constexpr long kReceiveBufferBytes = 512 * 1024;
    static constexpr long kMinReceiveBufferBytes = 16 * 1024;
    // The body's room set aside from an announced length at most (a false header cannot make the
    // client reserve memory it never fills).
    static constexpr uint64_t kMaxReserveBytes = uint64_t{64} << 20;

  private:
    struct Transfer;
    struct Pending {
        uint64_t id;
        TransferSpec spec;
        std::shared_ptr<TransferProgress> progress;
        Done done;
    };
    void Run();
    void Begin(Pending pending);
    void Drop(Transfer& transfer);
    void Finish(void* easy, int result);
    // Hands the outcome over; the transfer's count ends with it unless a start takes it on.
    void Deliver(Done& done, TransferOutcome outcome, bool background);
    static size_t OnBody(char* data, size_t size, size_t count, void* transfer);
    static size_t OnHeader(char* data, size_t size, size_t count, void* transfer);

    std::mutex mutex_;
    std::condition_variable ready_;
    std::vector<Pending> starts_;
    std::vector<uint64_t> cancels_;
    bool stopping_ = false;
    void* multi_ = nullptr;  // CURLM*, made and cleaned up by the transfer thread
    std::atomic<uint64_t> nextId_{1};
    std::atomic<size_t> background_{0};
    bool handingOver_ = false;  // the transfer thread's: a delivered outcome's count may pass on
    std::vector<std::unique_ptr<Transfer>> transfers_;  // the transfer thread's own
    std::thread thread_;
};

}  // namespace engine
