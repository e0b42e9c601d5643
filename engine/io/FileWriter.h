#pragma once
#include <string>
#include <string_view>

namespace engine::files {

// A file kept open for writing, every write handed to the system at once (for log files, which
// must hold each line even when the process dies right after). Not copyable; closes on destruction.
class FileWriter {
  public:
    enum class Mode { Truncate, Append };

    FileWriter() = default;
    ~FileWriter() { Close(); }
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    // Creates the file when missing; Truncate empties an existing one. False (logged) on failure.
    bool Open(const std::string& path, Mode mode);
    bool IsOpen() const { return fd_ >= 0; }
    // Writes every byte at the end of what was written; false (logged) on failure.
    bool Write(std::string_view bytes);
    void Close();
    const std::string& Path() const { return path_; }

  private:
    int fd_ = -1;
    std::string path_;
};

}  // namespace engine::files
