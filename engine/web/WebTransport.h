#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class TransferThread;
class WebRequest;
struct TransferSpec;

// The part of the web service that moves bytes: libcurl on its transfer thread (CurlTransport) in
// the program, canned responses (FakeWebTransport) in tests. The calls below run on the main
// thread: Start and Cancel from the request's calls, Poll once a frame from the service. A
// transport reports what arrives through the helpers below; the service turns that into progress,
// time-outs and completion.
class WebTransport {
  public:
    virtual ~WebTransport() = default;

    // Begins a transfer; the transport keeps the request until it reports TransferOver or is
    // asked to cancel it.
    virtual void Start(const std::shared_ptr<WebRequest>& request) = 0;
    // Stops a transfer at once and forgets it; nothing more is reported for it.
    virtual void Cancel(WebRequest& request) = 0;
    // Advances the transfers without blocking.
    virtual void Poll() = 0;
    // The thread that runs the transport's transfers, for code that lets transfers, checks and
    // stores go on between frames; none when the transport has none (then everything is polled).
    virtual std::shared_ptr<TransferThread> Thread() const { return nullptr; }

  protected:
    // Keeps the bytes; false when the body would pass the request's limit (see
    // WebRequest::SetMaxBodyBytes) or the transfer is already over: then nothing is kept, the
    // request is over with the limit text, and the transport stops the transfer.
    [[nodiscard]] static bool Received(WebRequest& request, std::string_view bytes);
    // For a transport that keeps the body until the end: the count of bytes received so far, then
    // the whole body (already held to the request's limits).
    static void SetReceived(WebRequest& request, uint64_t bytes);
    static void Deliver(WebRequest& request, std::string body);
    // The transfer was stopped at the request's limit (see TransferOver for the text).
    static void MarkTooLarge(WebRequest& request);
    // The request's URL and body limits, as a transfer thread takes them.
    static TransferSpec SpecOf(const WebRequest& request);
    // An announced length past the request's limit ends the transfer as Received does (false).
    static bool SetContentLength(WebRequest& request, int64_t length);
    // The final status line of the response ("HTTP/1.1 404 Not Found") may be empty when the
    // transport has none; the error text then names the code.
    static void SetStatus(WebRequest& request, long code, std::string statusLine);
    // Everything has arrived (transportError empty) or the transfer failed with that text. A
    // transfer already over (its body too large) keeps its first text.
    static void TransferOver(WebRequest& request, std::string transportError);
};

// "HTTP/1.1 <code> <reason>" for the common codes, "HTTP/1.1 <code>" for the others.
std::string HttpStatusLine(long code);

}  // namespace engine
