#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/StaticState.h"
#include "engine/tween/TweenProperties.h"
#include "engine/world/Clock.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/world/Runtime.h"
#include "engine/world/RuntimeService.h"

namespace engine {

namespace {
float listenerVolume = 1;
const bool kListenerRegistered = StaticState::Register("AudioListener", [] { listenerVolume = 1; });
}  // namespace

float AudioListener::Volume() { return listenerVolume; }

void AudioListener::SetVolume(float volume) {
    listenerVolume = std::clamp(volume, 0.0f, 1.0f);
    if (Runtime::CurrentOrNull())
        AudioSystem::Current().Record({Clock::FrameCount(), 0, "ListenerVolume", listenerVolume, {}});
}

AudioSystem::AudioSystem(Runtime&) {}

void AudioSystem::Install(Runtime& runtime, const std::shared_ptr<AudioSystem>& self) {
    runtime.AddPhaseHook(FramePhase::TimeDriven, [self] { self->Settle(); }, kPhaseOrder);
}

AudioSystem& AudioSystem::Current() { return RuntimeService<AudioSystem>::Current(); }

AudioSystem* AudioSystem::Find() { return RuntimeService<AudioSystem>::Find(); }

void AudioSystem::Playing(AudioSource& source) {
    playing_.Add(source);
}

void AudioSystem::Settle() {
    playing_.ForEach("settle", [this](AudioSource& source) {
        source.Settle();
        if (!source.IsPlaying() && !source.IsPaused()) playing_.Remove(source);
    });
}

void RegisterAudioComponents(ComponentRegistry& registry) {
    using fields::Property;
    registry.Register<AudioSource>("AudioSource")
        .Field(Property("volume", &AudioSource::Volume, &AudioSource::SetVolume))
        .Field(Property("pitch", &AudioSource::Pitch, &AudioSource::SetPitch))
        .Field(Property("loop", &AudioSource::Loop, &AudioSource::SetLoop))
        .Field(Property("spatialBlend", &AudioSource::SpatialBlend, &AudioSource::SetSpatialBlend))
        .Field(Property("minDistance", &AudioSource::MinDistance, &AudioSource::SetMinDistance))
        .Field(Property("maxDistance", &AudioSource::MaxDistance, &AudioSource::SetMaxDistance));
    registry.Register<AudioListener>("AudioListener");
    TweenProperties::Register<AudioSource, float>(
        "volume", [](AudioSource& s) { return s.Volume(); }, [](AudioSource& s, const float& v) { s.SetVolume(v); });
    TweenProperties::Register<AudioSource, float>(
        "pitch", [](AudioSource& s) { return s.Pitch(); }, [](AudioSource& s, const float& v) { s.SetPitch(v); });
}

}  // namespace engine
