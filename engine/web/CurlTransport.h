#pragma once
#include <memory>
#include <vector>

#include "engine/web/WebTransport.h"

namespace engine {

// HTTP and HTTPS through libcurl's multi interface, driven from the main thread: Poll performs
// whatever the sockets allow without blocking and reports what arrived. Redirects are followed
// (at most 10, HTTP and HTTPS only); certificates are verified; the status line of the last
// response is kept for the error text.
class CurlTransport : public WebTransport {
  public:
    CurlTransport();
    ~CurlTransport() override;
    CurlTransport(const CurlTransport&) = delete;
    CurlTransport& operator=(const CurlTransport&) = delete;

    void Start(const std::shared_ptr<WebRequest>& request) override;
    void Cancel(WebRequest& request) override;
    void Poll() override;

    size_t Transfers() const { return transfers_.size(); }

    // libcurl's receive buffer per transfer: large bodies arrive in fewer, larger pieces.
    static constexpr long kReceiveBufferBytes = 512 * 1024;

  private:
    struct Transfer;
    static size_t OnBody(char* data, size_t size, size_t count, void* transfer);
    static size_t OnHeader(char* data, size_t size, size_t count, void* transfer);
    void Release(Transfer& transfer);

    void* multi_ = nullptr;  // CURLM*
    std::vector<std::unique_ptr<Transfer>> transfers_;
};

}  // namespace engine
