#include <memory>

#include "engine/web/WebRequest.h"
#include "shell/ShellPorts.h"

namespace shell {

namespace {

// One GET through the platform's web requests from the first base address; a request that makes
// no progress for 10 seconds of real time fails.
class WebDownload : public FileDownload {
  public:
    explicit WebDownload(std::string base) : base_(std::move(base)) {}
    engine::Routine Download(std::string file) override {
        request_ = engine::WebRequest::Get(base_ + file);
        request_->SetStallTimeout(kStallSeconds);
        request_->Send();
        engine::WaitFor done(request_);  // named: see the note in DownloadManager.cpp
        co_await done;
    }
    std::optional<std::string> Error() const override {
        if (!request_) return "no download was made";
        return request_->Error();
    }
    const std::string& Bytes() const override { return request_ ? request_->Body() : empty_; }

    static constexpr double kStallSeconds = 10;

  private:
    std::string base_;
    std::shared_ptr<engine::WebRequest> request_;
    std::string empty_;
};

}  // namespace

std::unique_ptr<FileDownload> HttpDownloaderPort::Create(std::vector<std::string> baseUrls) {
    return std::make_unique<WebDownload>(baseUrls.empty() ? std::string() : baseUrls.front());
}

}  // namespace shell
