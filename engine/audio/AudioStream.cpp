/*
 * Decodes a sound file ahead of playback on a worker thread and passes the blocks through a
 * bounded queue. Run waits for room, decodes outside the lock and appends; Take removes the oldest
 * block and wakes it again. One mutex guards the queue and the end, stop and fault state, and one
 * condition variable serves both sides.
 */
#include "engine/audio/AudioStream.h"

#include "engine/assets/AudioClip.h"

namespace engine {

AudioStream::AudioStream(const AudioClip& clip, int64_t fromFrame, bool loop)
    : file_(clip.File()), encoding_(clip.Encoding()), loop_(loop) {
    worker_ = std::thread([this, fromFrame] { Run(fromFrame); });
}

AudioStream::~AudioStream() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock, so the worker cannot miss it between testing its condition and going
        // to sleep.
        stopping_ = true;
    }
    changed_.notify_all();
    worker_.join();
}

void AudioStream::Run(int64_t fromFrame) {
    std::string why;
    // The fault and done_ change together, so a waiting Take wakes to a finished state.
    auto finish = [this](std::string fault) {
        std::lock_guard lock(mutex_);
        fault_ = std::move(fault);
        done_ = true;
        changed_.notify_all();
    };
    auto reader = file_ ? audio_file::Reader::Open(file_, encoding_, why) : nullptr;
    if (!reader) return finish(file_ ? why : "no sound file");
    const int channels = reader->Shape().channels;
    if (fromFrame > 0 && !reader->Seek(fromFrame)) return finish("it cannot be read from its place");
    bool readSomething = false;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [this] { return stopping_ || ready_.size() < kAhead; });
            if (stopping_) break;
        }
        Block block;
        block.samples.resize(static_cast<size_t>(kBlockFrames * channels));
        const int64_t n = reader->Read(block.samples.data(), kBlockFrames, why);
        if (n < 0) return finish(why);
        if (n == 0) {
            // At the end: a looping stream starts over (a file that gave nothing ends it).
            if (loop_ && readSomething && reader->Seek(0)) {
                // Cleared on each rewind: a pass that then yields no frames ends the stream
                // instead of rewinding for ever.
                readSomething = false;
                continue;
            }
            return finish({});
        }
        readSomething = true;
        block.frames = n;
        block.samples.resize(static_cast<size_t>(n * channels));
        std::lock_guard lock(mutex_);
        ready_.push_back(std::move(block));
        changed_.notify_all();
    }
    std::lock_guard lock(mutex_);
    done_ = true;
}

std::optional<AudioStream::Block> AudioStream::Take(bool wait) {
    std::unique_lock lock(mutex_);
    // Waking on done_ as well keeps a waiting caller from hanging after the last block.
    if (wait) changed_.wait(lock, [this] { return !ready_.empty() || done_; });
    if (ready_.empty()) return std::nullopt;
    Block block = std::move(ready_.front());
    ready_.pop_front();
    changed_.notify_all();
    return block;
}

bool AudioStream::Ended() {
    std::lock_guard lock(mutex_);
    return done_ && ready_.empty();
}

std::string AudioStream::TakeFault() {
    std::lock_guard lock(mutex_);
    return std::exchange(fault_, {});
}

}  // namespace engine
