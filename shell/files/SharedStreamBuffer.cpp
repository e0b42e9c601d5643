/*
 * Keeps one reusable buffer that is created on first use and refilled in place. CopyToBuffer
 * measures the source, gets the buffer through Stream, grows it if needed and fills it, with the
 * busy flag raised only while it copies. The pointer it returns is to the shared buffer, so the
 * next copy overwrites those bytes and Release leaves the pointer dangling.
 */
#include "shell/files/SharedStreamBuffer.h"

#include <exception>

#include "engine/base/Log.h"
#include "engine/base/StaticState.h"
#include "engine/text/Format.h"

void MemoryStream::SetLength(int64_t length) {
    if (static_cast<size_t>(length) > storage_.size()) storage_.resize(static_cast<size_t>(length));
    length_ = length;
}

MemoryStream& SharedStreamBuffer::Stream() {
    if (busy_) engine::Log::Error("Stream is busy!!");
    if (!stream_) stream_ = std::make_unique<MemoryStream>(InitialCapacity);
    return *stream_;
}

void SharedStreamBuffer::Release() {
    stream_.reset();
}

MemoryStream* SharedStreamBuffer::CopyToBuffer(std::istream* source) {
    if (!source || !*source) return nullptr;
    // Seeking to the end and back gives the length of the rest: a source of 100 bytes at position
    // 40 leaves 100 - 40 = 60. A source that cannot seek yields -1 and is turned away below.
    const std::streampos start = source->tellg();
    source->seekg(0, std::ios::end);
    const std::streampos end = source->tellg();
    source->seekg(start);
    if (start < 0 || end < 0 || start >= end) return nullptr;
    const int64_t length = static_cast<int64_t>(end - start);

    MemoryStream& buffer = Stream();
    buffer.SetPosition(0);
    // Raised only after Stream(), which would otherwise log this very call as an overlap.
    busy_ = true;
    MemoryStream* result = nullptr;
    try {
        buffer.SetLength(length);
        int64_t read = 0;
        while (read < length && *source) {
            // Data() is asked for after SetLength, because growing the storage can move it.
            source->read(reinterpret_cast<char*>(buffer.Data()) + read,
                         static_cast<std::streamsize>(length - read));
            read += source->gcount();
        }
        if (read != length) {
            engine::Log::Error(
                engine::Format("读取到的长度{0},数据流总长度{1},二者不一致!!", {read, length}));
        } else {
            buffer.SetPosition(0);
            result = &buffer;
        }
    } catch (const std::exception& e) {
        // Caught here so that the busy flag is still cleared, for instance when the storage cannot
        // grow.
        engine::Log::Error(e.what());
    }
    busy_ = false;
    return result;
}

namespace {
// The class-wide state goes back with every other at a reset of the run (tests).
const bool kSharedStreamBufferRegistered =
    engine::StaticState::Register("SharedStreamBuffer", [] { SharedStreamBuffer::Release(); });
}  // namespace
