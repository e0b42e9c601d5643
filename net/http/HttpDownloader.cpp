#include "net/http/HttpDownloader.h"

#include <algorithm>
#include <utility>

#include "engine/base/Log.h"
#include "engine/web/WebRequest.h"
#include "net/NetUtil.h"
#include "net/http/HttpUrl.h"

namespace {

// The request in flight: aborted when the routine lets go of it, also when the routine is stopped
// (its component destroyed) in the middle of a transfer.
struct InFlight {
    std::shared_ptr<engine::WebRequest> request;
    ~InFlight() { Release(); }
    void Release() {
        if (request && !request->IsDone()) request->Abort();
        request.reset();
    }
};

// The share of the body received: received / announced length, 1 once it has all arrived, 0 while
// the length is unknown. (The operation's own progress reads 1 for a failed request too.)
float FractionOf(const engine::WebRequest& request) {
    if (request.IsDone() && request.Error().empty()) return 1.0f;
    const int64_t length = request.ContentLength();
    if (length <= 0) return 0.0f;
    const double f = static_cast<double>(request.DownloadedBytes()) / static_cast<double>(length);
    return static_cast<float>(std::min(f, 1.0));
}

struct RunningFlag {
    bool& flag;
    ~RunningFlag() { flag = false; }
};

}  // namespace

HttpDownloader::HttpDownloader(std::vector<std::string> baseUrls) : urls_(baseUrls.begin(), baseUrls.end()) {}

HttpDownloader::StallWatch::StallWatch(uint64_t startMs, engine::RateFloor floor)
    : lastGrowthMs_(startMs), floor_(floor) {}

HttpDownloader::StallWatch::Stall HttpDownloader::StallWatch::Update(uint64_t nowMs, uint64_t bytes) {
    const bool keeps = floor_.Keeps(nowMs, bytes);
    if (bytes > bytesSeen_) {
        bytesSeen_ = bytes;
        lastGrowthMs_ = nowMs;
    } else if (nowMs - lastGrowthMs_ > kStallLimitMs) {
        return Stall::NoData;
    }
    return keeps ? Stall::None : Stall::BelowFloor;
}

std::string HttpDownloader::StallWatch::Error(Stall stall) const {
    if (stall == Stall::NoData) return kTimeoutText;
    if (stall == Stall::BelowFloor) return std::string(kStalledText) + ": " + floor_.Why();
    return {};
}

void HttpDownloader::LogFailedRequest(const std::string& url, const std::string& error, int attempt) {
    engine::Log::Warning("[HttpDownloader]" + url + ",error:" + error + ",retry:" + std::to_string(attempt));
}

engine::Routine HttpDownloader::Download(std::string file) {
    return Run(weak_from_this().lock(), this, std::move(file));
}

engine::Routine HttpDownloader::Run(std::shared_ptr<HttpDownloader> keep, HttpDownloader* self,
                                    std::string file) {
    (void)keep;  // holds the downloader for the routine's lifetime
    if (self->running_) {
        engine::Log::Error("[HttpDownloader]a download is already running on this object, refused: " + file);
        co_return;
    }
    self->running_ = true;
    RunningFlag running{self->running_};
    if (self->urls_.empty()) {
        self->error_ = kNoUrlText;
        self->done_ = true;
        co_return;
    }

    size_t givenUp = 0;
    for (;;) {
        const std::string fileurl = self->urls_.front() + file;
        const bool allowed = IsHttpOrHttpsUrl(fileurl);
        int attempts = 0;
        while (attempts < kAttemptsPerUrl) {
            // The pause before this attempt (none before the first).
            const uint64_t waitMs = kPauseSeconds[attempts] * 1000;
            ++attempts;
            const uint64_t pauseStart = NetUtil::NowMs();
            if (waitMs > 0) {
                engine::WaitUntil pause([=] { return NetUtil::NowMs() >= pauseStart + waitMs; });
                co_await pause;
            }

            self->error_.clear();
            self->done_ = false;
            self->progress_ = 0;
            InFlight inFlight;
            if (!allowed) {
                self->error_ = kRefusedText;
            } else {
                auto made = engine::WebRequest::Get(fileurl);
                if (self->expectedSize_)
                    made->SetMaxBodyBytes(*self->expectedSize_);
                else
                    made->SetMaxUnannouncedBodyBytes(self->unsizedLimit_);
                inFlight.request = made->Send();
                engine::WebRequest& request = *inFlight.request;
                // The no-data limit counts from the send and restarts whenever bytes arrive; it
                // wins over a request that is done in the same frame. The floor fails no request
                // that is done.
                StallWatch watch(NetUtil::NowMs());
                std::string stalled;
                for (;;) {
                    co_await engine::NextFrame();
                    self->progress_ = std::max(self->progress_, FractionOf(request));
                    const StallWatch::Stall stall = watch.Update(NetUtil::NowMs(), request.DownloadedBytes());
                    if (stall == StallWatch::Stall::NoData ||
                        (stall == StallWatch::Stall::BelowFloor && !request.IsDone())) {
                        stalled = watch.Error(stall);
                        break;
                    }
                    if (request.IsDone()) break;
                }
                if (!stalled.empty()) {
                    self->error_ = stalled;
                } else if (request.Error().empty()) {
                    self->data_ = request.TakeBody();
                    self->done_ = true;
                } else {
                    self->error_ = request.Error();
                }
            }
            if (!self->error_.empty()) LogFailedRequest(fileurl, self->error_, attempts);
            inFlight.Release();
            if (self->error_.empty()) {
                self->done_ = true;
                co_return;
            }
            if (!allowed) break;  // no retry can make the address acceptable
        }
        // This base URL failed every attempt: it goes to the end of the queue.
        self->urls_.push_back(self->urls_.front());
        self->urls_.pop_front();
        if (++givenUp >= self->urls_.size()) {
            self->done_ = true;
            co_return;
        }
    }
}
