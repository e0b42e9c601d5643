#include "engine/web/CurlTransport.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>
#include <string>

#include "engine/base/Log.h"
#include "engine/web/WebRequest.h"

namespace engine {

struct CurlTransport::Transfer {
    std::shared_ptr<WebRequest> request;
    CURL* easy = nullptr;
    std::string statusLine;
    bool reserved = false;
    char error[CURL_ERROR_SIZE] = {};
};

namespace {

CURLM* Multi(void* m) {
    return static_cast<CURLM*>(m);
}

void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string_view TrimLineEnd(std::string_view line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
        line.remove_suffix(1);
    return line;
}

}  // namespace

CurlTransport::CurlTransport() {
    GlobalInit();
    multi_ = curl_multi_init();
}

CurlTransport::~CurlTransport() {
    for (auto& t : transfers_)
        Release(*t);
    transfers_.clear();
    curl_multi_cleanup(Multi(multi_));
}

size_t CurlTransport::OnBody(char* data, size_t size, size_t count, void* transfer) {
    auto* t = static_cast<Transfer*>(transfer);
    if (!t->reserved) {
        // The announced length is known once the body starts: one allocation instead of doublings.
        t->reserved = true;
        curl_off_t length = -1;
        curl_easy_getinfo(t->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        if (!SetContentLength(*t->request, length)) return 0;
        if (length > 0) Reserve(*t->request, static_cast<uint64_t>(length));
    }
    // Returning less than was handed over stops the transfer (a body past its limit).
    if (!Received(*t->request, std::string_view(data, size * count))) return 0;
    return size * count;
}

size_t CurlTransport::OnHeader(char* data, size_t size, size_t count, void* transfer) {
    auto* t = static_cast<Transfer*>(transfer);
    std::string_view line(data, size * count);
    // Every response of a redirect chain starts with its status line; the last one counts.
    if (line.starts_with("HTTP/")) t->statusLine = std::string(TrimLineEnd(line));
    return size * count;
}

void CurlTransport::Start(const std::shared_ptr<WebRequest>& request) {
    auto t = std::make_unique<Transfer>();
    t->request = request;
    t->easy = curl_easy_init();
    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, request->Url().c_str());
    curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_USERAGENT, "gameclient");
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
    curl_easy_setopt(e, CURLOPT_BUFFERSIZE, kReceiveBufferBytes);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &CurlTransport::OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &CurlTransport::OnHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());
    CURLMcode rc = curl_multi_add_handle(Multi(multi_), e);
    if (rc != CURLM_OK) {
        std::string why = curl_multi_strerror(rc);
        Log::Error("[WebRequest] cannot start " + request->Url() + ": " + why);
        curl_easy_cleanup(e);
        TransferOver(*request, why);
        return;
    }
    transfers_.push_back(std::move(t));
}

void CurlTransport::Release(Transfer& t) {
    curl_multi_remove_handle(Multi(multi_), t.easy);
    curl_easy_cleanup(t.easy);
    t.easy = nullptr;
}

void CurlTransport::Cancel(WebRequest& request) {
    auto it = std::find_if(transfers_.begin(), transfers_.end(),
                           [&](const std::unique_ptr<Transfer>& t) { return t->request.get() == &request; });
    if (it == transfers_.end()) return;
    Release(**it);
    transfers_.erase(it);
}

void CurlTransport::Poll() {
    if (transfers_.empty()) return;
    int running = 0;
    curl_multi_perform(Multi(multi_), &running);
    for (size_t i = 0; i < transfers_.size();) {
        Transfer& t = *transfers_[i];
        long code = 0;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &code);
        if (code > 0) SetStatus(*t.request, code, t.statusLine);
        curl_off_t length = -1;
        curl_easy_getinfo(t.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        if (SetContentLength(*t.request, length)) {
            ++i;
            continue;
        }
        // Announced past its limit (or already over): the request has failed; nothing more is read.
        Release(t);
        transfers_.erase(transfers_.begin() + static_cast<std::ptrdiff_t>(i));
    }
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(Multi(multi_), &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        CURL* easy = msg->easy_handle;
        CURLcode result = msg->data.result;
        auto it = std::find_if(transfers_.begin(), transfers_.end(),
                               [&](const std::unique_ptr<Transfer>& t) { return t->easy == easy; });
        if (it == transfers_.end()) continue;
        std::unique_ptr<Transfer> t = std::move(*it);
        transfers_.erase(it);
        std::string error;
        if (result != CURLE_OK) error = t->error[0] ? t->error : curl_easy_strerror(result);
        Release(*t);
        TransferOver(*t->request, std::move(error));
    }
}

}  // namespace engine
