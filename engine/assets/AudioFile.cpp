/*
 * Checks and decodes Ogg Vorbis and WAV files held in memory, through libsndfile with callbacks
 * that read from a Reader::Memory. OpenChecked is the one way in: it tests the container for
 * completeness, opens it, then checks format, channels, rate and length. Probe stops there, Reader
 * keeps the file open to read blocks and seek, and DecodeAll drives a Reader to the end. Failures
 * leave their reason in why.
 */
#include "engine/assets/AudioFile.h"

#include <ogg/ogg.h>
#include <sndfile.h>
#include <vorbis/codec.h>

#include <algorithm>
#include <cstring>

namespace engine::audio_file {

namespace {

sf_count_t Length(void* user) {
    return static_cast<sf_count_t>(static_cast<Reader::Memory*>(user)->bytes->size());
}

// The position is clamped to the data, so ReadFrom never starts outside it. With 100 bytes,
// SEEK_END and -10 give 90, and SEEK_SET and 150 give 100.
sf_count_t SeekTo(sf_count_t offset, int whence, void* user) {
    auto* m = static_cast<Reader::Memory*>(user);
    const auto size = static_cast<sf_count_t>(m->bytes->size());
    sf_count_t at = whence == SEEK_SET ? offset : whence == SEEK_CUR ? m->at + offset : size + offset;
    m->at = std::clamp<sf_count_t>(at, 0, size);
    return m->at;
}

// Near the end the read is short and not an error: at byte 90 of 100, a request for 20 copies 10,
// and the next one returns 0.
sf_count_t ReadFrom(void* out, sf_count_t count, void* user) {
    auto* m = static_cast<Reader::Memory*>(user);
    const auto size = static_cast<sf_count_t>(m->bytes->size());
    const sf_count_t n = std::clamp<sf_count_t>(size - m->at, 0, count);
    if (n > 0) std::memcpy(out, m->bytes->data() + m->at, static_cast<size_t>(n));
    m->at += n;
    return n;
}

// Fills the write slot of the callback table; files are opened with SFM_READ only.
sf_count_t WriteNothing(const void*, sf_count_t, void*) {
    return 0;
}
sf_count_t Tell(void* user) {
    return static_cast<Reader::Memory*>(user)->at;
}

SF_VIRTUAL_IO kMemoryIo{Length, SeekTo, ReadFrom, WriteNothing, Tell};

// Little-endian whatever the machine: bytes 16, 2, 0, 0 give 16 + 2 * 256 = 528. The casts through
// uint8_t stop a char above 127 from being sign-extended. The caller makes sure that four bytes
// are there.
uint32_t Le32(std::string_view b, size_t at) {
    return static_cast<uint32_t>(static_cast<uint8_t>(b[at])) |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24;
}

// libsndfile plays a WAV whose data chunk is cut short as a shorter clip; a cut file is refused
// here instead, so that a damaged download is an error and not a clipped sound.
bool WavDataComplete(std::string_view b, std::string& why) {
    if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE") {
        why = "not a RIFF WAVE file";
        return false;
    }
    size_t at = 12;
    // Walks the chunks from the first one after the 12-byte RIFF header, as long as a full 8-byte
    // chunk header is left. It ends at the first "data" chunk.
    while (at + 8 <= b.size()) {
        const uint32_t size = Le32(b, at + 4);
        const size_t body = at + 8;
        if (b.substr(at, 4) == "data") {
            // Compared with the bytes left, which cannot go below zero because the loop condition
            // holds at + 8 within the file.
            if (size > b.size() - body) {
                why = "truncated: its data chunk holds " + std::to_string(b.size() - body) + " of the " +
                      std::to_string(size) + " bytes its header gives";
                return false;
            }
            return true;
        }
        if (size > b.size() - body) break;
        // Chunks are padded to even length: a 5-byte body at 20 puts the next chunk at 26.
        at = body + size + (size & 1);
    }
    why = "truncated: it has no complete data chunk";
    return false;
}

// libsndfile keeps the Vorbis state it began when a file ends or breaks within its three header
// packets (libsndfile 1.2.0 leaks it), so the headers are read here first, with libvorbis itself,
// and a file whose headers are incomplete or damaged never reaches it. The pages after them are
// read to the end too: libsndfile takes a file's length from its last page, and for a file cut
// short reports a length of no end, so a file whose stream does not end on a complete last page
// is refused as truncated.
bool VorbisStreamComplete(std::string_view b, std::string& why) {
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    ogg_stream_state stream;
    // The stream state is set up only when a first page gives its serial number, so it may be
    // cleared only if this is set.
    bool streamOpen = false;
    vorbis_info info;
    vorbis_comment comment;
    vorbis_info_init(&info);
    vorbis_comment_init(&comment);
    int headers = 0;
    bool damaged = false, ended = false;
    size_t at = 0;
    while (!damaged) {
        ogg_page page;
        const int got = ogg_sync_pageout(&sync, &page);
        // Zero means that libogg needs more bytes. They are fed in blocks of up to 4096, so a
        // 10000-byte file goes in as 4096, 4096 and 1808; when none are left the loop ends.
        if (got == 0) {
            if (at >= b.size()) break;
            const size_t n = std::min<size_t>(4096, b.size() - at);
            char* room = ogg_sync_buffer(&sync, static_cast<long>(n));
            if (!room) break;
            std::memcpy(room, b.data() + at, n);
            ogg_sync_wrote(&sync, static_cast<long>(n));
            at += n;
            continue;
        }
        if (got < 0) continue;  // bytes before a page: skipped, as a reader does
        if (!streamOpen) {
            ogg_stream_init(&stream, ogg_page_serialno(&page));
            streamOpen = true;
        }
        // The first page found picks the stream to follow; pages of other streams in the file are
        // skipped.
        if (ogg_page_serialno(&page) != stream.serialno) continue;
        if (headers == 3) {
            // Past the headers, only whether the stream reaches its last page matters here.
            ended = ended || ogg_page_eos(&page);
            continue;
        }
        if (ogg_stream_pagein(&stream, &page) != 0) {
            damaged = true;
            break;
        }
        ended = ogg_page_eos(&page);
        ogg_packet packet;
        int out;
        // Stops at three packets, so no audio packet is parsed as a header. A header that runs
        // over several pages gives 0 here, and the outer loop brings the next page.
        while (headers < 3 && (out = ogg_stream_packetout(&stream, &packet)) != 0) {
            if (out < 0 || vorbis_synthesis_headerin(&info, &comment, &packet) != 0) {
                damaged = true;
                break;
            }
            ++headers;
        }
    }
    // The loop above is left only by break or its condition, never by return, so every outcome
    // passes through this cleanup.
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    if (streamOpen) ogg_stream_clear(&stream);
    ogg_sync_clear(&sync);
    if (headers == 3) {
        if (ended) return true;
        why = "truncated: it ends before the last page of its Vorbis stream";
        return false;
    }
    // With no header read, either no page was found or the first packet was not a Vorbis header.
    // After one or two good headers the file counts as Vorbis, but damaged or cut short.
    if (headers == 0 && (damaged || !streamOpen))
        why = "not an Ogg Vorbis file (it starts with no Vorbis stream)";
    else
        why = damaged ? "not a readable sound file (its Vorbis headers are damaged)"
                      : "not a readable sound file (it ends within its Vorbis headers)";
    return false;
}

// Opens the bytes and checks their format; the caller closes the file.
SNDFILE* OpenChecked(Reader::Memory& memory, Encoding encoding, Info& info, std::string& why) {
    // These checks must come before sf_open_virtual, which would accept a shortened WAV.
    if (encoding == Encoding::Wav && !WavDataComplete(*memory.bytes, why)) return nullptr;
    if (encoding == Encoding::Ogg && !VorbisStreamComplete(*memory.bytes, why)) return nullptr;
    // Zeroed because libsndfile wants the format field to be 0 when it opens a file for reading.
    SF_INFO sf{};
    SNDFILE* file = sf_open_virtual(&kMemoryIo, SFM_READ, &sf, &memory);
    if (!file) {
        why = std::string("not a readable sound file (") + sf_strerror(nullptr) + ")";
        return nullptr;
    }
    const int major = sf.format & SF_FORMAT_TYPEMASK;
    const int sub = sf.format & SF_FORMAT_SUBMASK;
    // Once the file is open, each refusal must go through this, so that the handle is closed
    // before null is returned.
    auto refuse = [&](std::string text) {
        why = std::move(text);
        sf_close(file);
        return nullptr;
    };
    if (encoding == Encoding::Ogg && (major != SF_FORMAT_OGG || sub != SF_FORMAT_VORBIS))
        return refuse("not an Ogg Vorbis file");
    if (encoding == Encoding::Wav &&
        (major != SF_FORMAT_WAV ||
         (sub != SF_FORMAT_PCM_U8 && sub != SF_FORMAT_PCM_16 && sub != SF_FORMAT_PCM_24 &&
          sub != SF_FORMAT_PCM_32 && sub != SF_FORMAT_FLOAT)))
        return refuse("not a PCM or float WAV file");
    if (sf.channels < 1 || sf.channels > kMaxChannels)
        return refuse("it has " + std::to_string(sf.channels) + " channels (a clip has 1 or 2)");
    if (sf.samplerate < kMinRate || sf.samplerate > kMaxRate)
        return refuse("its rate is " + std::to_string(sf.samplerate) + " Hz (a clip has " +
                      std::to_string(kMinRate) + " to " + std::to_string(kMaxRate) + " Hz)");
    if (sf.frames <= 0) return refuse("it holds no samples");
    // libsndfile's answer when no last page gives the length (a stream cut short or damaged).
    if (sf.frames == SF_COUNT_MAX) return refuse("damaged: its length cannot be read from it");
    // The cast makes this a division in floating point; whole-number division would drop the
    // fraction and let a clip slightly over the limit through.
    if (static_cast<double>(sf.frames) / sf.samplerate > kMaxSeconds)
        return refuse("it is longer than " + std::to_string(static_cast<int>(kMaxSeconds)) + " s");
    info = {sf.frames, sf.channels, sf.samplerate};
    return file;
}

}  // namespace

const char* EncodingName(Encoding encoding) {
    return encoding == Encoding::Ogg ? "ogg" : "wav";
}

bool EncodingFromName(std::string_view name, Encoding& encoding) {
    if (name == "ogg")
        encoding = Encoding::Ogg;
    else if (name == "wav")
        encoding = Encoding::Wav;
    else
        return false;
    return true;
}

// Looks at the last four characters, ASCII case ignored: "Boom.OGG" gives Ogg, while "a.og" fails
// because its suffix does not start with a dot. On failure encoding is left as it was.
bool EncodingOfFile(std::string_view fileName, Encoding& encoding) {
    if (fileName.size() < 4) return false;
    std::string suffix(fileName.substr(fileName.size() - 4));
    for (char& c : suffix)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return suffix.front() == '.' && EncodingFromName(suffix.substr(1), encoding);
}

// Copies the bytes and decodes no samples, though a Vorbis file is still walked to its last page.
// The handle is closed before memory goes out of scope, as libsndfile holds a pointer to it.
std::optional<Info> Probe(std::string_view bytes, Encoding encoding, std::string& why) {
    Reader::Memory memory{std::make_shared<const std::string>(bytes)};
    Info info;
    SNDFILE* file = OpenChecked(memory, encoding, info, why);
    if (!file) return std::nullopt;
    sf_close(file);
    return info;
}

// Gives all the samples or none: a decoding error or an early end returns nullopt, so a caller
// never gets a partly filled buffer.
std::optional<std::vector<float>> DecodeAll(std::string_view bytes, Encoding encoding, Info& info,
                                            std::string& why) {
    auto reader = Reader::Open(std::make_shared<const std::string>(bytes), encoding, why);
    if (!reader) return std::nullopt;
    info = reader->Shape();
    std::vector<float> samples(static_cast<size_t>(info.frames) * static_cast<size_t>(info.channels));
    int64_t got = 0;
    while (got < info.frames) {
        // Frames are counted, but the buffer is in floats, hence the factor: after 1000 stereo
        // frames the next block starts at float 2000.
        const int64_t n = reader->Read(samples.data() + got * info.channels, info.frames - got, why);
        if (n < 0) return std::nullopt;
        if (n == 0) break;
        got += n;
    }
    if (got < info.frames) {
        why = "truncated: it decodes to " + std::to_string(got) + " of its " + std::to_string(info.frames) +
              " frames";
        return std::nullopt;
    }
    return samples;
}

std::unique_ptr<Reader> Reader::Open(std::shared_ptr<const std::string> bytes, Encoding encoding,
                                     std::string& why) {
    // The Reader is allocated before the file is opened because libsndfile keeps the address of
    // memory_ and uses it on every later read; that address must not change while the file is
    // open.
    std::unique_ptr<Reader> reader(new Reader());
    reader->memory_.bytes = std::move(bytes);
    reader->file_ = OpenChecked(reader->memory_, encoding, reader->info_, why);
    if (!reader->file_) return nullptr;
    return reader;
}

Reader::~Reader() {
    // Runs before the members are destroyed, so the bytes are still there while libsndfile closes.
    // file_ is null when Open failed.
    if (file_) sf_close(static_cast<SNDFILE*>(file_));
}

// Returns the frames read, 0 at the end and -1 on an error, with the reason in why. The request is
// cut to what is left: at frame 900 of 1000, asking for 256 reads 100. out must have room for
// frames times channels floats.
int64_t Reader::Read(float* out, int64_t frames, std::string& why) {
    auto* file = static_cast<SNDFILE*>(file_);
    frames = std::min(frames, info_.frames - read_);
    if (frames <= 0) return 0;
    const sf_count_t n = sf_readf_float(file, out, frames);
    // A short count alone does not tell an error from an end, so the file's error state is asked.
    if (sf_error(file) != SF_ERR_NO_ERROR) {
        why = std::string("its samples cannot be decoded (") + sf_strerror(file) + ")";
        return -1;
    }
    read_ += n;
    return n;
}

// Frames outside the clip are clamped; seeking to the frame count itself is allowed and makes the
// next Read return 0. read_ moves only after libsndfile has moved, so a failed seek leaves the
// count of remaining frames as it was.
bool Reader::Seek(int64_t frame) {
    frame = std::clamp<int64_t>(frame, 0, info_.frames);
    if (sf_seek(static_cast<SNDFILE*>(file_), frame, SEEK_SET) < 0) return false;
    read_ = frame;
    return true;
}

}  // namespace engine::audio_file
