#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class ZipReader;
}

// One built-in zip part unpacked into a target folder, a few entries a frame. Entry names with
// "\" separators nest like "/" ones; a name that is no safe relative path ("..", absolute, a
// drive) is refused, logged and counted, and nothing is written for it. Files are written through
// a temporary file and a rename, so an existing file is replaced whole or not at all.
class ZipEntriesStep {
  public:
    // The archive is none when it cannot be opened (logged).
    ZipEntriesStep(const std::string& zipPath, std::string targetFolder);
    ~ZipEntriesStep();

    bool Opened() const { return zip_ != nullptr; }
    // Unpacks up to `entries` entries, adding each (folders and refused names too) to *counter;
    // true once the archive has no more entries.
    bool Step(int32_t entries, int32_t* counter);
    size_t Refused() const { return refused_; }
    size_t Failed() const { return failed_; }

  private:
    std::unique_ptr<engine::ZipReader> zip_;
    std::string target_;
    size_t next_ = 0;
    size_t refused_ = 0;
    size_t failed_ = 0;
};
