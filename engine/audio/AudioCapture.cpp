/*
 * Streams rendered float audio into a temporary WAV file and moves it to its final path on
 * success. Create opens the file, Write appends to it, and Finish closes and renames it;
 * destruction before Finish deletes the temporary file.
 */
#include "engine/audio/AudioCapture.h"

#include <sndfile.h>

#include "engine/audio/AudioOutput.h"
#include "engine/base/Log.h"
#include "engine/io/Files.h"

namespace engine {

std::unique_ptr<AudioCapture> AudioCapture::Create(const std::string& path) {
    std::unique_ptr<AudioCapture> capture(new AudioCapture());
    capture->path_ = path;
    capture->temporary_ = path + ".part";
    SF_INFO info{};
    info.samplerate = AudioOutput::kRate;
    info.channels = AudioOutput::kChannels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(capture->temporary_.c_str(), SFM_WRITE, &info);
    if (!file) {
        Log::Error("[audio] cannot write the sound capture " + path + ": " + sf_strerror(nullptr));
        return nullptr;
    }
    // Loud mixes are clipped, not wrapped round.
    sf_command(file, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    // From here the destructor closes and deletes the file.
    capture->file_ = file;
    return capture;
}

AudioCapture::~AudioCapture() {
    if (file_) {
        sf_close(static_cast<SNDFILE*>(file_));
        files::DeleteFile(temporary_);
    }
}

void AudioCapture::Write(const float* samples, int frames) {
    // After one failed write the rest are ignored, so the error is logged once and Finish refuses
    // the capture.
    if (!file_ || failed_ || frames <= 0) return;
    auto* file = static_cast<SNDFILE*>(file_);
    if (sf_writef_float(file, samples, frames) != frames) {
        failed_ = true;
        Log::Error("[audio] the sound capture " + path_ + " cannot be written: " + sf_strerror(file));
        return;
    }
    frames_ += frames;
}

bool AudioCapture::Finish() {
    if (!file_) return false;
    const int closed = sf_close(static_cast<SNDFILE*>(file_));
    // Cleared so that neither the destructor nor a second Finish closes it again.
    file_ = nullptr;
    if (failed_ || closed != 0 || !files::Rename(temporary_, path_)) {
        // A failed write was already logged by Write.
        if (!failed_) Log::Error("[audio] the sound capture " + path_ + " cannot be put in place");
        files::DeleteFile(temporary_);
        return false;
    }
    return true;
}

double AudioCapture::Seconds() const {
    // A frame holds one sample per channel, so 24000 frames are 0.5 seconds.
    return static_cast<double>(frames_) / AudioOutput::kRate;
}

}  // namespace engine
