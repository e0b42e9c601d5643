#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Ogg Vorbis and WAV sound files read from memory with libsndfile: the packer checks each clip
// with these readers, the clip loader decodes short effects once and the audio module streams
// music through a Reader.
namespace engine::audio_file {

enum class Encoding { Wav, Ogg };
const char* EncodingName(Encoding encoding);  // "wav", "ogg"
bool EncodingFromName(std::string_view name, Encoding& encoding);
// By the file name's suffix (".ogg", ".wav", any case); false for another file.
bool EncodingOfFile(std::string_view fileName, Encoding& encoding);

// What a clip may be. Longer clips than kDecodeOnceSeconds are streamed in blocks.
constexpr int kMaxChannels = 2;
constexpr int kMinRate = 8000;
constexpr int kMaxRate = 192000;
constexpr double kMaxSeconds = 3600;
constexpr double kDecodeOnceSeconds = 10;

struct Info {
    int64_t frames = 0;
    int channels = 0;
    int rate = 0;
    double Seconds() const { return rate > 0 ? static_cast<double>(frames) / rate : 0; }
};

// The file's shape from its header, or none with the reason (not a file of this encoding, a
// format other than PCM WAV or Vorbis, channels, rate or length out of range, a WAV whose data
// is shorter than its header says).
std::optional<Info> Probe(std::string_view bytes, Encoding encoding, std::string& why);

// Every sample, interleaved, -1..1; none when the file cannot be read to its end.
std::optional<std::vector<float>> DecodeAll(std::string_view bytes, Encoding encoding, Info& info,
                                            std::string& why);

// Reads a file block by block (on the thread that owns it).
class Reader {
  public:
    // The bytes stay alive as long as the reader.
    static std::unique_ptr<Reader> Open(std::shared_ptr<const std::string> bytes, Encoding encoding,
                                        std::string& why);
    ~Reader();
    const Info& Shape() const { return info_; }
    // Up to `frames` frames into `out` (frames × channels floats); 0 at the end, -1 on a fault
    // (with the reason).
    int64_t Read(float* out, int64_t frames, std::string& why);
    bool Seek(int64_t frame);

    struct Memory {
        std::shared_ptr<const std::string> bytes;
        int64_t at = 0;
    };

  private:
    Reader() = default;
    Memory memory_;
    void* file_ = nullptr;  // SNDFILE*
    Info info_;
    int64_t read_ = 0;
};

}  // namespace engine::audio_file
