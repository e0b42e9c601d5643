/*
 * Writes what a transport reports into the request's fields, where the service finds it when it
 * polls; nothing here completes a request. TransferOver is the turning point: once it has latched
 * the outcome, Received, SetReceived and Deliver change nothing. A transport that keeps the body
 * itself must therefore call Deliver before TransferOver, or the body is lost.
 */
#include "engine/web/WebTransport.h"

#include "engine/web/TransferThread.h"
#include "engine/web/WebRequest.h"

namespace engine {

namespace {

// A body of exactly the limit is allowed: with a limit of 100, size 100 passes and 101 does not.
bool PastLimit(WebRequest& request, uint64_t size) {
    auto limit = request.BodyLimit();
    return limit && size > *limit;
}

}  // namespace

bool WebTransport::Received(WebRequest& request, std::string_view bytes) {
    if (request.transferOver_) return false;
    // The size is tested as it would be after appending, and a piece is refused whole: with 90
    // bytes held and a limit of 100, a piece of 20 leaves the body at 90.
    if (PastLimit(request, request.body_.size() + bytes.size())) {
        const uint64_t limit = *request.BodyLimit();
        request.tooLarge_ = true;
        TransferOver(request, WebRequest::TooLargeText(limit));
        return false;
    }
    request.body_.append(bytes);
    request.received_ = request.body_.size();
    return true;
}

void WebTransport::SetReceived(WebRequest& request, uint64_t bytes) {
    if (!request.transferOver_) request.received_ = bytes;
}

// Replaces the body rather than adding to it, and sets the count from its real size, whatever
// SetReceived last said. No limit is tested here.
void WebTransport::Deliver(WebRequest& request, std::string body) {
    if (request.transferOver_) return;
    request.body_ = std::move(body);
    request.received_ = request.body_.size();
}

// Sets the flag only; the transfer still has to be ended through TransferOver.
void WebTransport::MarkTooLarge(WebRequest& request) {
    request.tooLarge_ = true;
}

TransferSpec WebTransport::SpecOf(const WebRequest& request) {
    TransferSpec spec;
    spec.url = request.Url();
    spec.maxBody = request.maxBody_;
    spec.maxUnannouncedBody = request.maxUnannouncedBody_;
    spec.background = false;
    return spec;
}

bool WebTransport::SetContentLength(WebRequest& request, int64_t length) {
    // Any negative length is stored as -1, the mark for unknown.
    request.contentLength_ = length < 0 ? -1 : length;
    if (request.transferOver_) return false;
    // The announced length alone can already pass the fixed limit.
    if (request.maxBody_ && length > 0 && static_cast<uint64_t>(length) > *request.maxBody_) {
        request.tooLarge_ = true;
        TransferOver(request, WebRequest::TooLargeText(*request.maxBody_));
        return false;
    }
    return true;
}

// Unlike the body helpers, this also writes after the transfer is over, and a later status
// replaces an earlier one.
void WebTransport::SetStatus(WebRequest& request, long code, std::string statusLine) {
    request.code_ = code;
    request.statusLine_ = std::move(statusLine);
}

void WebTransport::TransferOver(WebRequest& request, std::string transportError) {
    if (request.transferOver_) return;
    request.transferOver_ = true;
    request.transportError_ = std::move(transportError);
}

std::string HttpStatusLine(long code) {
    const char* reason = nullptr;
    switch (code) {
        case 200:
            reason = "OK";
            break;
        case 204:
            reason = "No Content";
            break;
        case 206:
            reason = "Partial Content";
            break;
        case 301:
            reason = "Moved Permanently";
            break;
        case 302:
            reason = "Found";
            break;
        case 304:
            reason = "Not Modified";
            break;
        case 400:
            reason = "Bad Request";
            break;
        case 401:
            reason = "Unauthorized";
            break;
        case 403:
            reason = "Forbidden";
            break;
        case 404:
            reason = "Not Found";
            break;
        case 408:
            reason = "Request Timeout";
            break;
        case 416:
            reason = "Range Not Satisfiable";
            break;
        case 500:
            reason = "Internal Server Error";
            break;
        case 502:
            reason = "Bad Gateway";
            break;
        case 503:
            reason = "Service Unavailable";
            break;
        case 504:
            reason = "Gateway Timeout";
            break;
        default:
            break;
    }
    // A code without a listed reason ends after the number, with no trailing space: 418 gives
    // "HTTP/1.1 418".
    std::string line = "HTTP/1.1 " + std::to_string(code);
    if (reason) line += std::string(" ") + reason;
    return line;
}

}  // namespace engine
