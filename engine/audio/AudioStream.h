#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/AudioFile.h"

namespace engine {

class AudioClip;

// A streamed clip decoded in blocks on a worker thread of its own; the blocks wait in the
// stream's queue until the main thread takes them for the mixer. The worker keeps a few blocks
// ahead and touches no engine object.
class AudioStream {
  public:
    static constexpr int64_t kBlockFrames = 8192;
    static constexpr size_t kAhead = 6;

    struct Block {
        std::vector<float> samples;  // interleaved
        int64_t frames = 0;
    };

    // Decoding from `fromFrame`; a looping stream starts over at its end.
    AudioStream(const AudioClip& clip, int64_t fromFrame, bool loop);
    ~AudioStream();
    AudioStream(const AudioStream&) = delete;
    AudioStream& operator=(const AudioStream&) = delete;

    // Blocks not yet decoded follow the new setting.
    void SetLoop(bool loop) { loop_ = loop; }
    // The next block; none when none is ready (with `wait`, only once the stream has ended).
    std::optional<Block> Take(bool wait);
    // True once every block was taken and no more will come.
    bool Ended();
    // The fault that ended the stream (once; empty when none).
    std::string TakeFault();

  private:
    void Run(int64_t fromFrame);

    std::shared_ptr<const std::string> file_;
    audio_file::Encoding encoding_;
    std::atomic<bool> loop_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Block> ready_;
    bool done_ = false;      // the worker has ended
    bool stopping_ = false;  // the owner is going
    std::string fault_;
    std::thread worker_;
};

}  // namespace engine
