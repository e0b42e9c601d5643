#include <memory>

#include "shell/ports/NetPorts.h"

namespace shell {

namespace {

// Until the platform's web requests arrive: every try fails.
class NoWebDownload : public FileDownload {
  public:
    engine::Routine Download(std::string) override { co_return; }
    std::optional<std::string> Error() const override { return "no web requests on this platform"; }
    const std::string& Bytes() const override { return bytes_; }

  private:
    std::string bytes_;
};

}  // namespace

std::unique_ptr<FileDownload> HttpDownloaderPort::Create(std::vector<std::string>) {
    return std::make_unique<NoWebDownload>();
}

}  // namespace shell
