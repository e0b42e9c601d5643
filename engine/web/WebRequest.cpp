/*
 * Takes one GET from creation to its single completion. Send settles the request on the spot for
 * built-in files or when no service runs; otherwise it hands it to the current WebService, which
 * ends it from a later poll. These endings and Abort meet in Finish, which settles the error text
 * before Complete runs the callbacks.
 */
#include "engine/web/WebRequest.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/web/BuiltInReader.h"
#include "engine/web/TransferThread.h"
#include "engine/web/WebService.h"
#include "engine/web/WebTransport.h"

namespace engine {

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
    return std::make_shared<WebRequest>(Token{}, std::move(url));
}

WebRequest::WebRequest(Token, std::string url) : url_(std::move(url)) {}

std::shared_ptr<WebRequest> WebRequest::Send() {
    auto self = shared_from_this();
    if (sent_ || IsDone()) {
        Log::Warning("[WebRequest] " + url_ + " was already sent or aborted");
        return self;
    }
    sent_ = true;
    if (BuiltInReader::Handles(url_)) {
        // Built-in files are read now: the request is done when Send returns.
        std::string error;
        if (auto bytes = BuiltInReader::Read(url_, error)) {
            body_ = std::move(*bytes);
            received_ = body_.size();
            contentLength_ = static_cast<int64_t>(body_.size());
            code_ = 200;
            Finish("");
        } else {
            code_ = 404;
            // Should the reader leave its text empty, the code of 404 still makes this an error,
            // reading "HTTP/1.1 404 Not Found".
            Finish(error);
        }
        return self;
    }
    WebService* service = WebService::CurrentOrNull();
    if (!service) {
        Finish("No web service is running");
        return self;
    }
    service->Begin(self);
    return self;
}

void WebRequest::Abort() {
    if (IsDone()) return;
    // The transport is stopped before Finish clears service_, and aborted_ is set before it too,
    // since completion callbacks run inside Finish and may ask Aborted().
    if (service_) service_->Cancel(*this);
    aborted_ = true;
    Finish(kAbortedText);
}

std::optional<uint64_t> WebRequest::BodyLimit() const {
    return BodyLimitOf(maxBody_, contentLength_, maxUnannouncedBody_);
}

std::string WebRequest::TooLargeText(uint64_t limit) {
    return "Response body passes its limit of " + std::to_string(limit) + " bytes";
}

std::string WebRequest::TakeBody() {
    if (!IsDone()) return {};
    // received_ stays as it was, so DownloadedBytes still tells the size.
    return std::exchange(body_, std::string());
}

void WebRequest::UpdateProgress() {
    // A length of 0 or -1 leaves the progress alone and avoids dividing by zero; 300 of 400 bytes
    // give 0.75.
    if (contentLength_ > 0) {
        double p = static_cast<double>(received_) / static_cast<double>(contentLength_);
        SetProgress(static_cast<float>(p < 1.0 ? p : 1.0));
    }
}

void WebRequest::Finish(const std::string& transportError) {
    if (IsDone()) return;
    service_ = nullptr;
    if (!transportError.empty())
        error_ = transportError;
    else if (code_ >= 400)
        error_ = statusLine_.empty() ? HttpStatusLine(code_) : statusLine_;
    UpdateProgress();
    Complete();
}

}  // namespace engine
