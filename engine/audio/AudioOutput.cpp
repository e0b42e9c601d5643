/*
 * Opens an OpenAL device with its context, either a loopback device that the caller pulls the mix
 * from or the default sound device, and closes both on destruction. Open stores each handle in the
 * object as soon as it exists, so every early return lets the destructor release what was made so
 * far. AL calls act on the current context, so Render makes its own current first, and other code
 * making AL calls does the same through MakeCurrent.
 */
#include "engine/audio/AudioOutput.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include "engine/base/Log.h"

namespace engine {

namespace {

// Without the loopback device nothing can be rendered or captured: an error. A desktop without a
// sound device is only told.
void NoSound(const std::string& why, AudioOutputMode mode = AudioOutputMode::Loopback) {
    Log::Write(mode == AudioOutputMode::Loopback ? LogLevel::Error : LogLevel::Warning,
               "[audio] no sound: " + why + "; the game runs silent");
}

}  // namespace

std::shared_ptr<AudioOutput> AudioOutput::Open(AudioOutputMode mode) {
    std::shared_ptr<AudioOutput> out(new AudioOutput());
    out->mode_ = mode;
    ALCdevice* device = nullptr;
    if (mode == AudioOutputMode::Loopback) {
        // The extension and its functions are looked up with a null device, because they are
        // needed before a device exists.
        if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
            NoSound(
                "the OpenAL library has no loopback device (ALC_SOFT_loopback; install OpenAL Soft, "
                "libopenal1)");
            return nullptr;
        }
        auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
            alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
        auto supported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
            alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
        out->render_ = reinterpret_cast<void*>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
        if (!open || !supported || !out->render_) {
            NoSound(
                "the OpenAL library lacks the loopback functions (alcLoopbackOpenDeviceSOFT, "
                "alcRenderSamplesSOFT)");
            return nullptr;
        }
        device = open(nullptr);
        if (!device) {
            NoSound("OpenAL cannot open a loopback device");
            return nullptr;
        }
        // Stored before the next test, so a refused format still closes the device.
        out->device_ = device;
        if (!supported(device, kRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
            NoSound("the OpenAL loopback device cannot render 48000 Hz stereo floats");
            return nullptr;
        }
        // Pairs of name and value, ended by 0. Format and rate must match what Render's callers
        // expect: floats, stereo, kRate. HRTF is off, so the mix gets plain stereo panning. The
        // source counts are 224 mono and 32 stereo, 256 together.
        const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                     ALC_STEREO_SOFT,
                                     ALC_FORMAT_TYPE_SOFT,
                                     ALC_FLOAT_SOFT,
                                     ALC_FREQUENCY,
                                     kRate,
                                     ALC_HRTF_SOFT,
                                     ALC_FALSE,
                                     ALC_MONO_SOURCES,
                                     224,
                                     ALC_STEREO_SOURCES,
                                     32,
                                     0};
        out->context_ = alcCreateContext(device, attributes);
    } else {
        device = alcOpenDevice(nullptr);
        if (!device) {
            NoSound("OpenAL cannot open the default sound device (is a sound server or card there?)", mode);
            return nullptr;
        }
        out->device_ = device;
        // No format or rate is asked for here, as the device plays the mix itself and Render is
        // not used.
        const ALCint attributes[] = {ALC_MONO_SOURCES, 224, ALC_STEREO_SOURCES, 32, 0};
        out->context_ = alcCreateContext(device, attributes);
    }
    if (!out->context_) {
        NoSound("OpenAL cannot make a context on its device", mode);
        return nullptr;
    }
    // Must come before the AL calls below: the extension test, the distance model and the strings
    // all belong to the current context.
    out->MakeCurrent();
    if (!alIsExtensionPresent("AL_EXT_FLOAT32")) {
        NoSound("the OpenAL library cannot take float samples (AL_EXT_FLOAT32)");
        return nullptr;
    }
    // Sources are attenuated by the audio module's own roll-off curves; OpenAL only pans.
    alDistanceModel(AL_NONE);
    // Either string may be null, and adding a null pointer to a std::string is undefined, so each
    // has a fallback below.
    const char* version = alGetString(AL_VERSION);
    const char* renderer = alGetString(AL_RENDERER);
    if (mode == AudioOutputMode::Loopback)
        Log::Info(std::string("[audio] ") + (renderer ? renderer : "OpenAL") + " (" +
                  (version ? version : "") +
                  "): the mix is rendered with the frames (loopback device, 48000 Hz stereo)");
    else {
        const char* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
        Log::Info(std::string("[audio] ") + (renderer ? renderer : "OpenAL") + " (" +
                  (version ? version : "") + "): playing on " + (name ? name : "the default device"));
    }
    return out;
}

// The context goes before its device, since OpenAL refuses to close a device that still has
// contexts. It is first made not current, but only if it is the current one, so another output's
// context stays in place.
AudioOutput::~AudioOutput() {
    auto* context = static_cast<ALCcontext*>(context_);
    if (context) {
        if (alcGetCurrentContext() == context) alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
    }
    if (device_) alcCloseDevice(static_cast<ALCdevice*>(device_));
}

void AudioOutput::MakeCurrent() const {
    auto* context = static_cast<ALCcontext*>(context_);
    if (alcGetCurrentContext() != context) alcMakeContextCurrent(context);
}

void AudioOutput::Render(float* out, int frames) {
    // In Device mode, or for no frames, out is left untouched, not filled with silence.
    if (mode_ != AudioOutputMode::Loopback || frames <= 0) return;
    MakeCurrent();
    // render_ cannot be null here, because Open gives no loopback output without it. Each call
    // moves the mix on by the frames asked for: 800 frames are 1/60 second and fill 1600 floats.
    reinterpret_cast<LPALCRENDERSAMPLESSOFT>(render_)(static_cast<ALCdevice*>(device_), out, frames);
}

}  // namespace engine
