#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/io/AtomicFileWriter.h"
#include "engine/io/ZipReader.h"

// One built-in zip part unpacked into a target folder, a few entries a frame. Entry names with
// "\" separators nest like "/" ones; a name that is no safe relative path ("..", absolute, a
// drive, a NUL) is refused, logged and counted, and nothing is written for it. An entry is
// streamed block by block into a temporary file beside its target, over as many frames as it
// needs (at most kBytesPerStep a step), so neither the memory nor one frame grows with its size;
// its data is checked against its record (size and CRC) and the file renamed into place only
// when it is whole, so an existing file is replaced whole or not at all.
class ZipEntriesStep {
  public:
    static constexpr uint64_t kBytesPerStep = uint64_t{1} << 20;

    // The archive is none when it cannot be opened (logged).
    ZipEntriesStep(const std::string& zipPath, std::string targetFolder);
    ~ZipEntriesStep();

    bool Opened() const { return zip_ != nullptr; }
    // Unpacks up to `entries` entries and kBytesPerStep bytes, adding each finished entry (folders
    // and refused names too) to *counter; true once the archive has no more entries.
    bool Step(int32_t entries, int32_t* counter);
    size_t Refused() const { return refused_; }
    size_t Failed() const { return failed_; }

  private:
    // Starts the entry: false when there is nothing to stream (a folder, a refused name, a failure).
    bool Begin(size_t index);
    // Streams the current entry within the budget; true when it has ended (written or failed).
    bool Pump(uint64_t& budget);
    void Fail(const std::string& why);

    std::unique_ptr<engine::ZipReader> zip_;
    std::string target_;
    size_t next_ = 0;
    size_t refused_ = 0;
    size_t failed_ = 0;
    // The entry being streamed.
    std::string name_;
    std::unique_ptr<engine::ZipReader::Stream> stream_;
    std::unique_ptr<engine::files::AtomicFileWriter> file_;
};
