/*
 * Runs the audio pass of a runtime and keeps the listener state it depends on. Each pass first
 * follows the listener, since the sources measure their distance from it, then settles the playing
 * sources and drops the finished ones, then mixes. A loopback output is rendered up to the sample
 * count that the elapsed unscaled time calls for, while another output mode only has its voices
 * updated. The listener volume and the output mode are shared by the whole process.
 */
#include "engine/audio/AudioSystem.h"

#include <AL/al.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/assets/AssetFields.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/StaticState.h"
#include "engine/tween/TweenProperties.h"
#include "engine/world/Clock.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/world/Runtime.h"
#include "engine/world/RuntimeService.h"
#include "engine/world/Transform.h"

namespace engine {

namespace {
// Outlives a single runtime, so a reset to 1 is registered with StaticState.
float listenerVolume = 1;
const bool kListenerRegistered = StaticState::Register("AudioListener", [] { listenerVolume = 1; });
AudioOutputMode outputMode = AudioOutputMode::Loopback;
}  // namespace

void AudioSystem::SetOutputMode(AudioOutputMode mode) {
    // Read only when an AudioSystem is constructed; one that exists keeps the output it opened.
    outputMode = mode;
}
AudioOutputMode AudioSystem::OutputMode() {
    return outputMode;
}

void AudioListener::OnEnable() {
    AudioSystem::Current().Listening(*this);
}
void AudioListener::OnDisable() {
    if (AudioSystem* system = AudioSystem::Find()) system->NotListening(*this);
}

float AudioListener::Volume() {
    return listenerVolume;
}

void AudioListener::SetVolume(float volume) {
    listenerVolume = std::clamp(volume, 0.0f, 1.0f);
    // The volume can be set before there is a runtime; only the log entry needs one. OpenAL
    // receives the value at the next FollowListener.
    if (Runtime::CurrentOrNull())
        AudioSystem::Current().Record({Clock::FrameCount(), 0, "ListenerVolume", listenerVolume, {}});
}

AudioSystem::AudioSystem(Runtime& runtime)
    : output_(AudioOutput::Open(outputMode)),
      runtime_(runtime),
      startedAt_(runtime.GetClock().unscaledTime) {}

// The sources' voices keep the output alive as long as they need it.
AudioSystem::~AudioSystem() = default;

void AudioSystem::Listening(AudioListener& listener) {
    listeners_.Add(listener);
}
void AudioSystem::NotListening(AudioListener& listener) {
    listeners_.Remove(listener);
}

void AudioSystem::FollowListener() {
    AudioListener* first = nullptr;
    for (const Handle<AudioListener>& h : listeners_)
        if ((first = h.Get())) break;
    // Done even without an output, and with no live listener the last position stays, because
    // ListenerPosition feeds the sources' distance gain.
    if (first) listenerAt_ = first->GetTransform().Position();
    if (!output_) return;
    // Only changes reach OpenAL: each one has the mixer work every source out again. Without a
    // listener the ears face the engine's ahead (+z) with y up.
    const Vector3 f = first ? first->GetTransform().Forward() : Vector3{0, 0, 1};
    const Vector3 u = first ? first->GetTransform().Up() : Vector3{0, 1, 0};
    const auto at = ToOpenAlSpace(listenerAt_), ahead = ToOpenAlSpace(f), up = ToOpenAlSpace(u);
    const std::array<float, 10> heard = {listenerVolume, at[0],    at[1], at[2], ahead[0],
                                         ahead[1],       ahead[2], up[0], up[1], up[2]};
    if (heard == listenerSet_) return;
    listenerSet_ = heard;
    output_->MakeCurrent();
    alListenerf(AL_GAIN, heard[0]);
    alListener3f(AL_POSITION, heard[1], heard[2], heard[3]);
    // The array holds the volume, three position values, then ahead and up, so the six floats from
    // index 4 are in the order AL_ORIENTATION expects.
    alListenerfv(AL_ORIENTATION, heard.data() + 4);
}

void AudioSystem::Install(Runtime& runtime, const std::shared_ptr<AudioSystem>& self) {
    runtime.AddPhaseHook(
        FramePhase::TimeDriven, [self] { self->Settle(); }, kPhaseOrder);
}

AudioSystem& AudioSystem::Current() {
    return RuntimeService<AudioSystem>::Current();
}

AudioSystem* AudioSystem::Find() {
    return RuntimeService<AudioSystem>::Find();
}

void AudioSystem::Playing(AudioSource& source) {
    playing_.Add(source);
}

void AudioSystem::Settle() {
    // No output counts as loopback, so frames are still counted and a sink still receives silence.
    const bool loopback = !output_ || output_->Mode() == AudioOutputMode::Loopback;
    const double seconds = runtime_.GetClock().unscaledTime - startedAt_;
    // Taken from the total time and not summed frame by frame, so rounding does not build up. The
    // small addition absorbs floating-point error: a product of 799.9999999 counts as 800 samples,
    // not 799.
    const auto due = static_cast<int64_t>(std::floor(seconds * AudioOutput::kRate + 1e-6));
    FollowListener();
    playing_.ForEach("settle", [this](AudioSource& source) {
        source.Settle();
        // A paused source stays in the list, so UnPause need not add it again.
        if (!source.IsPlaying() && !source.IsPaused()) playing_.Remove(source);
    });
    if (!loopback) {
        // With no frames to render here, the voices only top up their queues and do not wait for a
        // decoder.
        playing_.ForEach("mix", [](AudioSource& source) { source.Mix(0, false); });
        return;
    }
    // What nobody hears is not mixed: silence is only counted, and past a second of it in one
    // frame (a test's long step) the voices are set where their sources stand instead.
    if (!sink_ && (playing_.Size() == 0 || due - rendered_ > AudioOutput::kRate)) {
        rendered_ = std::max(rendered_, due);
        playing_.ForEach("place", [](AudioSource& source) { source.PlaceVoice(); });
        return;
    }
    // In pieces, so that a long frame needs no more room (and no more of a stream) than a short one.
    constexpr int64_t kPiece = 4096;
    while (rendered_ < due) {
        // With 10000 frames due and none rendered, the pieces are 4096, 4096 and 1808.
        const int frames = static_cast<int>(std::min(kPiece, due - rendered_));
        // Every piece mixes the sources first, with waiting on, so a slow decoding thread delays
        // the render instead of leaving a gap in it.
        playing_.ForEach("mix", [frames](AudioSource& source) { source.Mix(frames, true); });
        // Zeroed each time, so the sink gets silence when no output writes to the buffer.
        mix_.assign(static_cast<size_t>(frames) * AudioOutput::kChannels, 0.0f);
        if (output_) output_->Render(mix_.data(), frames);
        rendered_ += frames;
        if (sink_) sink_(mix_.data(), frames);
    }
}

void RegisterAudioComponents(ComponentRegistry& registry) {
    using fields::Property;
    registry.Register<AudioSource>("AudioSource")
        .Field(Property("volume", &AudioSource::Volume, &AudioSource::SetVolume))
        .Field(Property("pitch", &AudioSource::Pitch, &AudioSource::SetPitch))
        .Field(Property("loop", &AudioSource::Loop, &AudioSource::SetLoop))
        .Field(Property("spatialBlend", &AudioSource::SpatialBlend, &AudioSource::SetSpatialBlend))
        .Field(Property("minDistance", &AudioSource::MinDistance, &AudioSource::SetMinDistance))
        .Field(Property("maxDistance", &AudioSource::MaxDistance, &AudioSource::SetMaxDistance))
        .Field(Property("rolloffMode", &AudioSource::RolloffMode, &AudioSource::SetRolloffMode))
        .Field(fields::AssetProperty("clip", &AudioSource::Clip, &AudioSource::SetClip))
        .Field(Property("playOnAwake", &AudioSource::PlayOnAwake, &AudioSource::SetPlayOnAwake));
    registry.Register<AudioListener>("AudioListener");
    // Tweens write through the setters, so each step is clamped and logged like a direct call.
    TweenProperties::Register<AudioSource, float>(
        "volume", [](AudioSource& s) { return s.Volume(); },
        [](AudioSource& s, const float& v) { s.SetVolume(v); });
    TweenProperties::Register<AudioSource, float>(
        "pitch", [](AudioSource& s) { return s.Pitch(); },
        [](AudioSource& s, const float& v) { s.SetPitch(v); });
}

}  // namespace engine
