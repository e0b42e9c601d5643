#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <zlib.h>

// One zlib stream inflated a step at a time, each step producing at most a given number of bytes,
// so that a large packet's inflation can be spread over turns of the event loop. The stream must
// end exactly at the end of the input, as the client's decompression requires. zlib's state is
// held only while a stream is under way.
class SteppedInflater {
  public:
    enum class Status { Done, More, Failed };

    SteppedInflater() = default;
    ~SteppedInflater();
    SteppedInflater(const SteppedInflater&) = delete;
    SteppedInflater& operator=(const SteppedInflater&) = delete;

    // Starts on one whole zlib stream, whose result may be at most maxSize bytes.
    void Begin(std::vector<uint8_t> stream, size_t maxSize);
    bool Active() const { return active_; }
    // Inflates at most maxBytes (at least 1) more. Done: Output() holds the whole packet; Failed:
    // Error() says why; either ends the stream.
    Status Step(size_t maxBytes);
    // The bytes the last step inflated.
    size_t LastStep() const { return lastStep_; }
    std::vector<uint8_t> TakeOutput();
    const std::string& Error() const { return error_; }

  private:
    Status Fail(std::string error);
    void End();

    z_stream z_{};
    bool active_ = false;
    size_t maxSize_ = 0;
    size_t lastStep_ = 0;
    std::vector<uint8_t> input_;
    std::vector<uint8_t> output_;
    std::string error_;
};
