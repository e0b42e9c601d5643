#pragma once
#include <memory>
#include <vector>

namespace engine {

class Runtime;
class TransferThread;
class WebRequest;
class WebTransport;

// The web requests of one runtime, which it must not outlive: requests sent while it is the
// newest service alive go to its transport, which it polls once a frame in the input phase
// (before the asynchronous asset operations). There the requests' progress, stall time-outs and
// completions are settled, so completion callbacks and routines see them in that frame. Destroying
// the service aborts what is still in flight. Code that lets transfers go on between frames
// (bundle downloads, their checks and stores) starts them on the transport's thread
// (BackgroundTransfers) and hands their results to the main thread itself.
class WebService {
  public:
    // Input-phase hook order: after the injected input (-200), before asset operations (0).
    static constexpr int kPollOrder = -100;

    // Without a transport the service talks HTTP through libcurl.
    explicit WebService(Runtime& runtime, std::shared_ptr<WebTransport> transport = nullptr);
    ~WebService();
    WebService(const WebService&) = delete;
    WebService& operator=(const WebService&) = delete;

    // The newest service alive, or none.
    static WebService* CurrentOrNull();

    WebTransport& Transport() const { return *transport_; }
    // The transport's transfer thread; none when the transport has none.
    std::shared_ptr<TransferThread> BackgroundTransfers() const;
    // The requests in flight and the transfers running on the transport's thread for others.
    size_t InFlight() const;

  private:
    friend class WebRequest;
    void Begin(const std::shared_ptr<WebRequest>& request);
    void Cancel(WebRequest& request);
    void Poll();

    Runtime& runtime_;
    WebService* previous_;
    std::shared_ptr<WebTransport> transport_;
    std::vector<std::shared_ptr<WebRequest>> inFlight_;
    int hook_ = 0;
};

}  // namespace engine
