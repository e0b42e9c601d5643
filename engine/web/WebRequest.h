#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/web/RateFloor.h"
#include "engine/world/AsyncOp.h"

namespace engine {

class WebService;

// One HTTP GET, or one read of a built-in file. Make it with Get, start it with Send; a routine
// waits for it with `co_await WaitFor(request)`.
//
// Built-in URLs ("file://<path>", "jar:file://<package>!/<entry>", an absolute path; see
// BuiltInReader) are read inside Send, so the request is done when Send returns. Every other URL goes to the
// running WebService, whose transport is polled once a frame in the input phase; the request completes there,
// never inside Send. The URL is used as given: callers add their own separators and query stamps.
//
// Once done, Error() is empty on success, else the transport's failure text, the status line
// ("HTTP/1.1 404 Not Found") for a status of 400 or more, "Request aborted", or a stall's text.
// The body is kept for error statuses too.
class WebRequest : public AsyncOp, public std::enable_shared_from_this<WebRequest> {
    struct Token {};

  public:
    static std::shared_ptr<WebRequest> Get(std::string url);
    WebRequest(Token, std::string url);

    const std::string& Url() const { return url_; }

    // Starts the request (once; a second call is logged and ignored). Returns the request.
    std::shared_ptr<WebRequest> Send();
    bool IsSent() const { return sent_; }
    // Stops it: done at once with "Request aborted"; no effect once done. Before Send it makes the
    // request done without starting it.
    void Abort();

    // A request whose received bytes and status do not change for longer than this many seconds
    // of the runtime's monotonic real time fails with the stall text, and so does one that, from
    // its first byte on, brings less than the rate floor (RateFloor's defaults) in a window: then
    // the text is kStalledText and the short window. 0 (the default): no limit, no floor.
    void SetStallTimeout(double seconds) { stallTimeout_ = seconds; }
    double StallTimeout() const { return stallTimeout_; }

    // The body never grows past its announced length, nor past maxBytes, nor, while no length is
    // announced, past unannouncedMaxBytes (no limit until set): the bytes that would pass
    // are not kept and the request fails at once with the limit text, so an endless or oversized
    // body cannot fill the memory.
    void SetMaxBodyBytes(uint64_t maxBytes) { maxBody_ = maxBytes; }
    void SetMaxUnannouncedBodyBytes(uint64_t unannouncedMaxBytes) {
        maxUnannouncedBody_ = unannouncedMaxBytes;
    }
    // The limit in force now; none when there is none.
    std::optional<uint64_t> BodyLimit() const;
    bool TooLarge() const { return tooLarge_; }

    // 0 until a status arrives; 200 for a built-in file that was read, 404 for one that was not.
    long ResponseCode() const { return code_; }
    const std::string& StatusLine() const { return statusLine_; }
    const std::string& Error() const { return error_; }
    bool Succeeded() const { return IsDone() && error_.empty(); }
    bool Aborted() const { return aborted_; }
    bool TimedOut() const { return timedOut_; }
    // The response's bytes: those received so far from a transport that hands them over as they
    // arrive, the whole body once the request is done.
    const std::string& Body() const { return body_; }
    // Moves the body out of a finished request (large downloads are not copied); Body() is then
    // empty. Nothing before the request is done.
    std::string TakeBody();
    // The bytes of the body received so far (also after TakeBody).
    uint64_t DownloadedBytes() const { return received_; }
    // The announced length of the body; -1 while unknown.
    int64_t ContentLength() const { return contentLength_; }

    static constexpr const char* kAbortedText = "Request aborted";
    static constexpr const char* kStalledText = "Request stalled";
    // "Response body passes its limit of <n> bytes".
    static std::string TooLargeText(uint64_t limit);

  private:
    friend class WebTransport;
    friend class WebService;

    // Ends the request: a transport failure wins, else a status of 400 or more gives its line.
    void Finish(const std::string& transportError);
    void UpdateProgress();

    std::string url_;
    std::string body_;
    std::string error_;
    std::string statusLine_;
    std::string transportError_;
    long code_ = 0;
    uint64_t received_ = 0;
    int64_t contentLength_ = -1;
    bool sent_ = false;
    bool transferOver_ = false;  // the transport has delivered everything (or failed)
    bool aborted_ = false;
    bool timedOut_ = false;
    bool tooLarge_ = false;
    std::optional<uint64_t> maxBody_;
    std::optional<uint64_t> maxUnannouncedBody_;
    double stallTimeout_ = 0;
    RateFloorWatch floor_;
    double lastActivity_ = 0;
    uint64_t bytesAtActivity_ = 0;
    long codeAtActivity_ = 0;
    WebService* service_ = nullptr;  // while it is in flight
};

}  // namespace engine
