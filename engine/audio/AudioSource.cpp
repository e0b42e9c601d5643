/*
 * Works out where a source stands in its clip from the unscaled clock, and has a voice follow that
 * place when there is an output. The place is startPlace_ plus the time since startedAt_ times the
 * pitch, so whatever changes the pace must first fold the place reached into startPlace_ and
 * restart startedAt_. Play hands the source to the audio system, whose pass calls Settle to end a
 * clip that has run out and Mix to give the voice its gain, pitch and position.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioVoice.h"
#include "engine/world/Clock.h"
#include "engine/world/Runtime.h"
#include "engine/world/Transform.h"

namespace engine {

// Defined here because the header only forward-declares AudioVoice, and the unique_ptr needs the
// full type to destroy it.
AudioSource::AudioSource() = default;
AudioSource::~AudioSource() = default;

// The voice is made at the first start and kept for later ones. Without an output this returns
// null, and the next start asks again.
AudioVoice* AudioSource::Voice() {
    if (!voice_) {
        const auto& output = AudioSystem::Current().Output();
        if (!output) return nullptr;
        voice_ = std::make_unique<AudioVoice>(output);
    }
    return voice_.get();
}

void AudioSource::StartVoice() {
    if (!clip_) return;
    if (AudioVoice* voice = Voice()) voice->Start(clip_, startPlace_, loop_, paused_);
}

double AudioSource::Now() const {
    return Runtime::Current().GetClock().unscaledTime;
}

double AudioSource::PlacedAt(double now) const {
    if (!playing_ || paused_) return startPlace_;
    return startPlace_ + (now - startedAt_) * pitch_;
}

void AudioSource::Record(const char* op, float value, std::string text) const {
    AudioSystem::Current().Record({Clock::FrameCount(), GetInstanceID(), op, value, std::move(text)});
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (playing_) Stop();
    clip_ = std::move(clip);
    startPlace_ = 0;
    Record("Clip", 0, clip_ ? clip_->GetName() : std::string());
}

// A paused source goes on from the place Pause left in startPlace_, as long as that lies within
// the clip.
void AudioSource::Play() {
    playing_ = true;
    paused_ = false;
    startedAt_ = Now();
    // A place past the end (set while stopped) starts over.
    if (!clip_ || startPlace_ >= clip_->Length()) startPlace_ = 0;
    Record("Play", 0, clip_ ? clip_->GetName() : std::string());
    StartVoice();
    if (clip_) AudioSystem::Current().Playing(*this);
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    startPlace_ = 0;
    if (voice_) voice_->Stop();
    Record("Stop");
}

void AudioSource::Pause() {
    if (!IsPlaying()) return;
    // Read before paused_ is set: for a paused source PlacedAt answers startPlace_ alone, and the
    // time played since startedAt_ would be lost.
    startPlace_ = PlacedAt(Now());
    paused_ = true;
    if (voice_) voice_->SetRunning(false);
    Record("Pause", Time());
}

void AudioSource::UnPause() {
    if (!playing_ || !paused_) return;
    paused_ = false;
    // The run counts from now, so the time spent paused does not move the place.
    startedAt_ = Now();
    if (voice_) voice_->SetRunning(true);
    Record("UnPause", Time());
}

bool AudioSource::IsPlaying() const {
    if (!playing_ || paused_ || !clip_) return false;
    if (loop_) return true;
    return PlacedAt(Now()) < clip_->Length();
}

float AudioSource::Time() const {
    if (!clip_) return 0;
    double place = PlacedAt(Now());
    const double length = clip_->Length();
    if (length <= 0) return 0;
    if (loop_) return static_cast<float>(std::fmod(place, length));
    return static_cast<float>(std::min(place, length));
}

void AudioSource::SetTime(float seconds) {
    const double now = Now();
    startPlace_ = std::max(0.0, static_cast<double>(seconds));
    startedAt_ = now;
    if (playing_) StartVoice();
    Record("Time", seconds);
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    Record("Volume", volume_);
}

void AudioSource::SetPitch(float pitch) {
    const double now = Now();
    // Without this the new pitch would apply to time already played. Started at 10 with pitch 1
    // and changed to 2 at 14, the place is 4 and then 6 at 15; the old start would give 10.
    startPlace_ = PlacedAt(now);
    startedAt_ = now;
    pitch_ = std::clamp(pitch, 0.0f, 3.0f);
    Record("Pitch", pitch_);
}

void AudioSource::SetLoop(bool loop) {
    // Switching looping off keeps the place within the current run of the clip.
    if (loop_ && !loop && clip_ && clip_->Length() > 0) {
        const double now = Now();
        // The unwrapped place of a looping clip can exceed its length, and Settle would then end
        // it at once. At 25 s into a 10 s clip this leaves 5.
        startPlace_ = std::fmod(PlacedAt(now), static_cast<double>(clip_->Length()));
        startedAt_ = now;
    }
    loop_ = loop;
    if (voice_) voice_->SetLoop(loop);
    Record("Loop", loop ? 1.0f : 0.0f);
}

void AudioSource::SetSpatialBlend(float blend) {
    spatialBlend_ = std::clamp(blend, 0.0f, 1.0f);
    Record("SpatialBlend", spatialBlend_);
}

void AudioSource::SetMinDistance(float distance) {
    minDistance_ = std::max(0.0f, distance);
    Record("MinDistance", minDistance_);
}

void AudioSource::SetMaxDistance(float distance) {
    maxDistance_ = std::max(0.0f, distance);
    Record("MaxDistance", maxDistance_);
}

void AudioSource::SetRolloffMode(AudioRolloffMode mode) {
    rolloff_ = mode;
    Record("Rolloff", static_cast<float>(mode));
}

void AudioSource::Settle() {
    if (!playing_ || paused_ || loop_ || !clip_) return;
    if (PlacedAt(Now()) < clip_->Length()) return;
    playing_ = false;
    startPlace_ = 0;
    if (voice_) voice_->Stop();
    Record("End", 0, clip_->GetName());
}

float AudioSource::RolloffGain(AudioRolloffMode mode, float minDistance, float maxDistance, float distance) {
    if (distance > maxDistance) return 0;
    if (distance <= minDistance) return 1;
    if (mode == AudioRolloffMode::Linear) return (maxDistance - distance) / (maxDistance - minDistance);
    return minDistance / distance;
}

void AudioSource::PlaceVoice() {
    if (voice_ && clip_ && playing_) voice_->Start(clip_, Time(), loop_, paused_);
}

void AudioSource::Mix(int frames, bool wait) {
    if (!voice_) return;
    AudioSystem& system = AudioSystem::Current();
    const Vector3 listener = system.ListenerPosition();
    const Vector3 at = GetTransform().Position();
    const Vector3 away = at - listener;
    const float distance = away.magnitude();
    const float spatial = RolloffGain(rolloff_, minDistance_, maxDistance_, distance);
    // The blend weighs full gain against distance gain: volume 0.8, blend 0.5 and a distance gain
    // of 0.5 give 0.8 * (0.5 + 0.25) = 0.6.
    const float gain = volume_ * ((1 - spatialBlend_) + spatialBlend_ * spatial);
    // OpenAL pans by the direction alone; a 2D source sits on the listener.
    voice_->Update(gain, pitch_, listener + away * spatialBlend_, frames, wait);
}

void AudioSource::OnEnable() {
    if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() {
    // Also stops a paused source, whose playing_ is still set.
    if (playing_) Stop();
}

}  // namespace engine
