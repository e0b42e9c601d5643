/*
 * Feeds one whole zlib stream to inflate piece by piece. Begin takes over the input, successive
 * Steps append to one output buffer, and the stream closes through End on success or through Fail
 * on error. A caller steps while it gets More and takes the output after Done; after Fail just the
 * error text is left.
 */
#include "SteppedInflater.h"

#include <algorithm>
#include <climits>

SteppedInflater::~SteppedInflater() {
    End();
}

void SteppedInflater::Begin(std::vector<uint8_t> stream, size_t maxSize) {
    End();
    error_.clear();
    output_.clear();
    input_ = std::move(stream);
    maxSize_ = maxSize;
    z_ = z_stream{};
    if (input_.size() > UINT_MAX || inflateInit(&z_) != Z_OK) {
        error_ = "zlib could not be set up";
        return;
    }
    active_ = true;
    z_.next_in = input_.data();
    z_.avail_in = static_cast<uInt>(input_.size());
}

SteppedInflater::Status SteppedInflater::Step(size_t maxBytes) {
    lastStep_ = 0;
    // After Done the output waits for TakeOutput; another Step before that lands in Fail, which
    // empties it.
    if (!active_) return Fail(error_.empty() ? "no stream under way" : error_);
    // Room for one byte past the cap tells a stream that would pass it.
    const size_t produced = output_.size();
    // With maxSize_ 10 and maxBytes 4 the rooms are 4, 4 and 10 + 1 - 8 = 3; an 11th byte fills
    // the last one and the size check below refuses the stream.
    const size_t room = std::min({std::max<size_t>(maxBytes, 1), maxSize_ + 1 - produced, size_t{UINT_MAX}});
    output_.resize(produced + room);
    z_.next_out = output_.data() + produced;
    z_.avail_out = static_cast<uInt>(room);
    const uInt inputBefore = z_.avail_in;
    const int rc = inflate(&z_, Z_NO_FLUSH);
    output_.resize(static_cast<size_t>(z_.next_out - output_.data()));
    lastStep_ = output_.size() - produced;
    if (output_.size() > maxSize_)
        return Fail("inflated size exceeds " + std::to_string(maxSize_) + " bytes");
    if (rc == Z_STREAM_END) {
        if (z_.avail_in != 0) return Fail("bytes after the end of the zlib stream");
        End();
        return Status::Done;
    }
    if (rc != Z_OK && rc != Z_BUF_ERROR)
        return Fail(std::string("invalid zlib stream") + (z_.msg ? std::string(": ") + z_.msg : ""));
    // A full room may mean that zlib still holds output, so used-up input counts as a truncated
    // stream only when room was left.
    if (z_.avail_out == 0) return Status::More;
    if (z_.avail_in == 0) return Fail("zlib stream ends early");
    // Room and input are both left: zlib stops so only when it cannot go on.
    if (lastStep_ == 0 && z_.avail_in == inputBefore) return Fail("invalid zlib stream: no progress");
    return Status::More;
}

std::vector<uint8_t> SteppedInflater::TakeOutput() {
    std::vector<uint8_t> out = std::move(output_);
    output_ = {};
    return out;
}

SteppedInflater::Status SteppedInflater::Fail(std::string error) {
    error_ = std::move(error);
    End();
    std::vector<uint8_t>().swap(output_);
    return Status::Failed;
}

void SteppedInflater::End() {
    if (active_) inflateEnd(&z_);
    active_ = false;
    std::vector<uint8_t>().swap(input_);
}
