/*
 * Plays one clip at a time on an OpenAL source, either from a single buffer shared through the
 * clip or from a queue fed by an AudioStream. Start only attaches the sound and records the wanted
 * state; Update or SetRunning later reaches Follow, which plays or pauses the source to match. For
 * a streamed clip, Update calls Feed before Follow so that blocks are queued when playback is
 * asked for. Buffers of a dropped stream are kept for reuse until the voice is destroyed.
 */
#include "engine/audio/AudioVoice.h"

#include <AL/al.h>
#include <AL/alext.h>

#include <cmath>

#include "engine/assets/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioStream.h"
#include "engine/base/Log.h"

namespace engine {

namespace {

// The queue length aimed for; Feed goes beyond it when one render needs more frames.
constexpr size_t kQueuedBuffers = 4;

// Returns 0 for a channel count that cannot be played, which callers must check.
ALenum FormatOf(int channels) {
    return channels == 1 ? AL_FORMAT_MONO_FLOAT32 : channels == 2 ? AL_FORMAT_STEREO_FLOAT32 : 0;
}

// A decoded clip's samples in one AL buffer, made once per clip and output.
struct ClipBuffer {
    // Held so that the output still exists when the destructor makes it current to delete the
    // buffer.
    std::shared_ptr<AudioOutput> output;
    ALuint id = 0;
    ~ClipBuffer() {
        output->MakeCurrent();
        alDeleteBuffers(1, &id);
    }
};

std::shared_ptr<ClipBuffer> BufferOf(const AudioClip& clip, const std::shared_ptr<AudioOutput>& output) {
    // A buffer made for another output is not reused; the clip's entry is replaced by the new one
    // below.
    if (auto made = std::static_pointer_cast<ClipBuffer>(clip.MixerData()); made && made->output == output)
        return made;
    const ALenum format = FormatOf(clip.Channels());
    const int64_t frames = clip.Frames();
    if (!format || frames <= 0 || clip.Frequency() <= 0) {
        if (!clip.Samples().empty())
            Log::Error("[audio] the sound clip \"" + clip.GetName() + "\" cannot be played: it has " +
                       std::to_string(clip.Channels()) + " channels at " + std::to_string(clip.Frequency()) +
                       " Hz (a clip has 1 or 2)");
        return nullptr;
    }
    // Owned before the upload, so the early return on an error deletes the buffer too.
    auto buffer = std::make_shared<ClipBuffer>();
    buffer->output = output;
    alGenBuffers(1, &buffer->id);
    alBufferData(buffer->id, format, clip.Samples().data(),
                 static_cast<ALsizei>(frames * clip.Channels() * static_cast<int64_t>(sizeof(float))),
                 clip.Frequency());
    if (alGetError() != AL_NO_ERROR) {
        Log::Error("[audio] the sound clip \"" + clip.GetName() + "\" cannot be given to the mixer");
        return nullptr;
    }
    clip.MixerData() = buffer;
    return buffer;
}

}  // namespace

AudioVoice::AudioVoice(std::shared_ptr<AudioOutput> output) : output_(std::move(output)) {
    output_->MakeCurrent();
    // Clears any earlier error, so the check below concerns alGenSources alone.
    alGetError();
    ALuint id = 0;
    alGenSources(1, &id);
    if (alGetError() != AL_NO_ERROR) {
        Log::Error("[audio] no more sources can play at once: this one stays silent");
        return;
    }
    source_ = id;
    alSourcei(id, AL_SOURCE_RELATIVE, AL_FALSE);
}

AudioVoice::~AudioVoice() {
    output_->MakeCurrent();
    if (source_) {
        alSourceStop(source_);
        // OpenAL refuses to delete a buffer that is still attached to a source, so the source lets
        // go of its buffers and is deleted first.
        alSourcei(source_, AL_BUFFER, 0);
        alDeleteSources(1, &source_);
    }
    for (const auto& [id, frames] : queued_)
        alDeleteBuffers(1, &id);
    for (ALuint id : spare_)
        alDeleteBuffers(1, &id);
}

// The source must have released its buffers before this, since the ids go straight to the spare
// list for refilling. Resetting the stream joins its worker thread.
void AudioVoice::DropStream() {
    for (const auto& [id, frames] : queued_)
        spare_.push_back(id);
    queued_.clear();
    stream_.reset();
}

// The order matters: OpenAL rejects a buffer change on a playing or paused source, and only once
// detached may the queued buffers be reused and the shared one released.
void AudioVoice::Stop() {
    if (!source_) return;
    output_->MakeCurrent();
    // Rewound, the source starts its next clip from its initial state.
    alSourceRewind(source_);
    alSourcei(source_, AL_BUFFER, 0);
    DropStream();
    buffer_.reset();
    clip_.reset();
    started_ = false;
}

// Any return before the end leaves started_ false, and Update then does nothing: the voice is
// silent until the next Start.
void AudioVoice::Start(const std::shared_ptr<AudioClip>& clip, double seconds, bool loop, bool paused) {
    if (!source_) return;
    Stop();
    if (!clip || clip->Frames() <= 0 || clip->Frequency() <= 0) return;
    // At 44100 Hz, 1.5 s is frame 66150; a looping clip of 40000 frames wraps that to 26150, while
    // without looping it lies past the end and nothing starts.
    int64_t frame = static_cast<int64_t>(std::floor(std::max(0.0, seconds) * clip->Frequency()));
    if (loop) frame %= clip->Frames();
    if (frame >= clip->Frames()) return;
    clip_ = clip;
    output_->MakeCurrent();
    if (clip->Streamed()) {
        if (!FormatOf(clip->Channels())) return;
        // Looping is left to the AudioStream: a looping OpenAL source would repeat its queue and
        // never report buffers as processed, so Feed could not refill them.
        alSourcei(source_, AL_LOOPING, AL_FALSE);
        stream_ = std::make_unique<AudioStream>(*clip, frame, loop);
    } else {
        auto buffer = BufferOf(*clip, output_);
        if (!buffer) return;
        buffer_ = buffer;
        alSourcei(source_, AL_BUFFER, static_cast<ALint>(buffer->id));
        alSourcei(source_, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
        alSourcei(source_, AL_SAMPLE_OFFSET, static_cast<ALint>(frame));
    }
    started_ = true;
    running_ = !paused;
}

void AudioVoice::SetRunning(bool running) {
    running_ = running;
    if (source_ && started_) Follow();
}

void AudioVoice::SetLoop(bool loop) {
    if (!source_ || !started_) return;
    if (stream_) {
        stream_->SetLoop(loop);
        return;
    }
    output_->MakeCurrent();
    alSourcei(source_, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void AudioVoice::Update(float gain, float pitch, const Vector3& position, int frames, bool wait) {
    if (!source_ || !started_) return;
    output_->MakeCurrent();
    // Only changes reach OpenAL: each one has the mixer work the source's panning out again.
    if (gain != gain_) alSourcef(source_, AL_GAIN, gain_ = gain);
    // OpenAL accepts only a pitch above 0, so a pitch of 0 is kept in pitch_ alone and Follow
    // pauses the source for it.
    if (pitch > 0 && pitch != alPitch_) alSourcef(source_, AL_PITCH, alPitch_ = pitch);
    if (!(position == position_)) {
        position_ = position;
        const auto at = ToOpenAlSpace(position);
        alSource3f(source_, AL_POSITION, at[0], at[1], at[2]);
    }
    pitch_ = pitch;
    if (stream_) Feed(pitch, frames, wait);
    Follow();
}

void AudioVoice::Feed(float pitch, int frames, bool wait) {
    ALint processed = 0;
    alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
    // OpenAL releases buffers in the order they were queued, so the front of queued_ is the one
    // unqueued.
    for (; processed > 0 && !queued_.empty(); --processed) {
        ALuint id = queued_.front().first;
        alSourceUnqueueBuffers(source_, 1, &id);
        spare_.push_back(id);
        queued_.pop_front();
    }
    ALint offset = 0;
    alGetSourcei(source_, AL_SAMPLE_OFFSET, &offset);
    // The offset counts from the start of the oldest buffer still queued: two blocks of 8192
    // frames with the offset at 3000 leave 13384 ahead.
    int64_t ahead = -static_cast<int64_t>(offset);
    for (const auto& q : queued_)
        ahead += q.second;
    // What the next render reads at this pitch, and a little for the resampler's reach.
    const int64_t need = wait && running_ && pitch > 0
                             ? static_cast<int64_t>(std::ceil(static_cast<double>(frames) * pitch *
                                                              clip_->Frequency() / AudioOutput::kRate)) +
                                   64
                             : 0;
    while (queued_.size() < kQueuedBuffers || ahead < need) {
        // Waits only while the coming render would run short; blocks that merely fill the queue
        // are taken if they are ready.
        auto block = stream_->Take(wait && ahead < need);
        // Either the stream has ended or, without waiting, its next block is not decoded yet; a
        // later Feed tries again.
        if (!block) break;
        ALuint id = 0;
        if (!spare_.empty()) {
            id = spare_.front();
            spare_.pop_front();
        } else {
            alGenBuffers(1, &id);
        }
        alBufferData(id, FormatOf(clip_->Channels()), block->samples.data(),
                     static_cast<ALsizei>(block->samples.size() * sizeof(float)), clip_->Frequency());
        alSourceQueueBuffers(source_, 1, &id);
        queued_.emplace_back(id, block->frames);
        ahead += block->frames;
    }
    // Taking the fault empties it, so it is logged once although Feed runs on every update.
    if (std::string fault = stream_->TakeFault(); !fault.empty())
        Log::Error("[audio] the sound clip \"" + clip_->GetName() + "\" stops here: " + fault);
}

void AudioVoice::Follow() {
    ALint state = 0;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    const bool want = running_ && pitch_ > 0;
    if (!want) {
        if (state == AL_PLAYING) alSourcePause(source_);
        return;
    }
    if (state == AL_PAUSED || state == AL_INITIAL) {
        // A stream with nothing queued is not played yet, as OpenAL would stop it at once.
        if (!stream_ || !queued_.empty()) alSourcePlay(source_);
    } else if (state == AL_STOPPED && stream_) {
        // A stream that ran dry plays on once its next blocks are queued (a decoded clip that
        // stopped has ended).
        if (!queued_.empty()) alSourcePlay(source_);
    }
}

}  // namespace engine
