#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/web/RateFloor.h"
#include "engine/world/Routine.h"

// Fetches one file over HTTP into memory from a list of base URLs. Each base URL is tried up to
// five times, after pauses of 0, 1, 2, 4 and 8 seconds; then the next one. A request whose received
// bytes do not grow for more than 10 seconds fails as "HttpDownloader timeout", one that from its
// first byte on brings less than the rate floor in a window fails as stalled (a byte now and then
// keeps no request alive), and one whose body passes its expected size (or announced length, or
// the unsized limit) fails at once. Every failed request logs the warning
// "[HttpDownloader]<url>,error:<error>,retry:<attempt>".
//
//   auto dl = std::make_shared<HttpDownloader>(std::vector<std::string>{base});
//   co_await dl->Download("/Android/FileList.json");      // inside a routine, or
//   host.StartRoutine(dl->Download(name));                 // and poll IsDone() / Progress()
//   if (dl->Error().empty()) use(*dl->Data());
//
// The URL is the base URL followed by the file, joined with nothing between them; callers add
// separators and query stamps. Only http and https URLs are fetched: any other is given up at once
// with kRefusedText (downloaded configuration names these addresses).
//
// Pauses and the stall are measured on the monotonic clock (NetUtil::NowMs, the runtime's real
// time), so a time scale of 0 stops neither. The transfer is the platform's web request, polled once
// a frame. The queue of base URLs keeps its rotated order: a later Download starts with the URL after
// the last one given up. One Download at a time per object. A downloader made with make_shared stays
// alive while its routine runs; a routine stopped early aborts its request.
class HttpDownloader : public std::enable_shared_from_this<HttpDownloader> {
  public:
    static constexpr int kAttemptsPerUrl = 5;
    static constexpr uint64_t kPauseSeconds[kAttemptsPerUrl] = {0, 1, 2, 4, 8};
    static constexpr uint64_t kStallLimitMs = 10000;  // timed out strictly above this
    static constexpr const char* kTimeoutText = "HttpDownloader timeout";
    // Followed by ": " and what the window that fell short of the floor brought.
    static constexpr const char* kStalledText = "HttpDownloader stalled";
    static constexpr const char* kRefusedText =
        "HttpDownloader refused the URL: only http and https are fetched";
    static constexpr const char* kNoUrlText = "HttpDownloader has no base URL";
    // A body whose size nobody knows (no expected size, no announced length) may grow this far.
    static constexpr uint64_t kUnsizedLimitBytes = uint64_t{64} << 20;

    explicit HttpDownloader(std::vector<std::string> baseUrls);

    // The routine: ends after a success or after every base URL has failed.
    engine::Routine Download(std::string file);

    // A body never grows past its expected size (set it when the size is known, as a file list
    // gives it for a bundle), else past its announced length, else past the unsized limit; a body
    // that would is a failed request at once (retried like any other failure).
    void SetExpectedSize(uint64_t bytes) { expectedSize_ = bytes; }
    void SetUnsizedLimit(uint64_t bytes) { unsizedLimit_ = bytes; }

    // The body of the last successful request; none until one succeeds.
    const std::optional<std::string>& Data() const { return data_; }
    const std::optional<std::string>& Bytes() const { return data_; }
    // Moves the body of the last success out, for callers that keep it (Data() is then none).
    std::optional<std::string> TakeData() { return std::exchange(data_, std::nullopt); }
    // The failure of the latest finished request; empty while a request runs and after success.
    const std::string& Error() const { return error_; }
    // True once the routine has succeeded or given up; false from the start of each request.
    bool IsDone() const { return done_; }
    // The highest progress (0 to 1) seen in the current request.
    float Progress() const { return progress_; }
    // The base URLs, the one in use first.
    const std::deque<std::string>& BaseUrls() const { return urls_; }

    // The warning of a failed request: "[HttpDownloader]<url>,error:<error>,retry:<attempt>".
    static void LogFailedRequest(const std::string& url, const std::string& error, int attempt);

    // A request's two ways to stall, for every transfer that follows this downloader's rules:
    // received bytes that do not grow for more than kStallLimitMs, counted from startMs, or, from
    // the first byte on, a window that brings less than the rate floor.
    class StallWatch {
      public:
        enum class Stall { None, NoData, BelowFloor };
        explicit StallWatch(uint64_t startMs, engine::RateFloor floor = {});
        // The request's received bytes at nowMs (the monotonic clock).
        Stall Update(uint64_t nowMs, uint64_t bytes);
        // The request's error for a stall: kTimeoutText, or kStalledText and the short window.
        std::string Error(Stall stall) const;

      private:
        uint64_t bytesSeen_ = 0;
        uint64_t lastGrowthMs_;
        engine::RateFloorWatch floor_;
    };

  private:
    static engine::Routine Run(std::shared_ptr<HttpDownloader> keep, HttpDownloader* self, std::string file);

    std::optional<std::string> data_;
    std::string error_;
    bool done_ = false;
    float progress_ = 0;
    std::deque<std::string> urls_;
    std::optional<uint64_t> expectedSize_;
    uint64_t unsizedLimit_ = kUnsizedLimitBytes;
    bool running_ = false;
};
