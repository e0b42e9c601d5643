// fuzz-libs: engine
// fuzz-options: -max_len=65536
// The sound clip readers over outside bytes: the first byte's low bit picks the encoding (odd Ogg
// Vorbis, even WAV), the next bit how the file is read (decoded once as the clip loader does, or
// block by block with seeks as a stream is); the rest is the file. The clip loader then builds
// the same bytes as a bundle record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "engine/assets/AssetKinds.h"
#include "engine/assets/AudioClip.h"
#include "engine/assets/AudioFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    if (size == 0) return 0;
    using namespace engine::audio_file;
    const Encoding encoding = (data[0] & 1) ? Encoding::Ogg : Encoding::Wav;
    auto bytes = std::make_shared<const std::string>(fuzz::Text(data + 1, size - 1));
    std::string why;
    if (data[0] & 2) {
        auto reader = Reader::Open(bytes, encoding, why);
        if (!reader) return 0;
        const Info shape = reader->Shape();
        if (shape.channels < 1 || shape.channels > kMaxChannels || shape.frames <= 0) std::abort();
        std::vector<float> block(static_cast<size_t>(1024 * shape.channels));
        for (int i = 0; i < 64; ++i) {
            const int64_t n = reader->Read(block.data(), 1024, why);
            if (n < 0) break;
            if (n == 0) {
                if (!reader->Seek(shape.frames / 2)) break;
                continue;
            }
            if (n > 1024) std::abort();
        }
        return 0;
    }
    Info info;
    if (auto samples = DecodeAll(*bytes, encoding, info, why)) {
        if (samples->size() != static_cast<size_t>(info.frames * info.channels)) std::abort();
    }
    std::optional<std::string> payload = *bytes;
    const nlohmann::json meta = {{"name", "clip"}, {"kind", "audio"}, {"encoding", EncodingName(encoding)}};
    auto clip =
        engine::AssetKinds::Find(engine::AssetKind::AudioClip)->build({"clip", meta, payload, {}}, why);
    if (clip && !dynamic_cast<engine::AudioClip*>(clip.get())) std::abort();
    return 0;
}
