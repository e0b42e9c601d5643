#pragma once
#include <cstdint>
#include <istream>
#include <memory>
#include <vector>

// A growable in-memory stream: bytes up to its length, a position, and storage whose capacity
// only grows.
class MemoryStream {
  public:
    explicit MemoryStream(size_t capacity) { storage_.resize(capacity); }
    int64_t Length() const { return length_; }
    int64_t Position() const { return position_; }
    void SetPosition(int64_t position) { position_ = position; }
    size_t Capacity() const { return storage_.size(); }
    // Grows the storage when needed; never shrinks it.
    void SetLength(int64_t length);
    uint8_t* Data() { return storage_.data(); }
    const uint8_t* Data() const { return storage_.data(); }

  private:
    std::vector<uint8_t> storage_;
    int64_t length_ = 0;
    int64_t position_ = 0;
};

// The one process-wide buffer into which whole streams are read and through which files are
// digested. It starts at 1 MiB and keeps the largest size reached until Release. Main thread
// only; Busy only reports an overlapping use ("Stream is busy!!"), it does not wait.
class SharedStreamBuffer {
  public:
    static constexpr int32_t InitialCapacity = 1048576;

    // The buffer, created when absent.
    static MemoryStream& Stream();
    static bool Busy() { return busy_; }
    static void SetBusy(bool busy) { busy_ = busy; }
    static bool Exists() { return stream_ != nullptr; }

    // The buffer holding source's bytes from its position to its end, at position 0. None for no
    // source, a source already at its end (an empty one too), or a read that fails or comes back
    // short (logged with both lengths): a buffer is never reported whole when it is not.
    static MemoryStream* CopyToBuffer(std::istream* source);
    // Frees the buffer; the next use creates a new one.
    static void Release();

  private:
    static inline std::unique_ptr<MemoryStream> stream_;
    static inline bool busy_ = false;
};
