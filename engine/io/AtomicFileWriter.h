#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::files {

// A file written piece by piece into a temporary file beside it and renamed over it only when
// Commit succeeds, so readers never see half a file, and a failed or abandoned write (a full disk,
// a file-size limit, the writer destroyed first) leaves the old file as it was and no temporary
// file behind. Failures are logged with the path; not copyable.
class AtomicFileWriter {
  public:
    AtomicFileWriter() = default;
    ~AtomicFileWriter() { Abandon(); }
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // Starts the temporary file; a new file gets `permissions` less the process umask.
    bool Open(const std::string& path, unsigned permissions = 0666);
    bool IsOpen() const { return fd_ >= 0; }
    // Every byte, after the ones written before; false once a write has failed (the writer is then
    // abandoned).
    bool Write(std::string_view bytes);
    // Flushes to the disk, closes and renames over the target.
    bool Commit();
    // Files in batches: Finish closes the temporary file without flushing it, and CommitFinished
    // flushes the finished writers' files side by side (up to kCommitFlushers at once: flushes
    // that wait together share one commit of the file system's journal, where one after another
    // each costs its own), renames each over its target and makes the renames durable with one
    // flush per folder, so each target is still either its old file or the whole new one. The
    // writers that fail are abandoned (logged); the result says, writer by writer, which were
    // committed.
    bool Finish();
    static std::vector<bool> CommitFinished(const std::vector<AtomicFileWriter*>& writers);
    static constexpr size_t kCommitFlushers = 32;
    // Closes and removes the temporary file; nothing when none is open.
    void Abandon();
    uint64_t Written() const { return written_; }
    const std::string& Path() const { return path_; }

  private:
    bool Failed(int err);

    int fd_ = -1;
    bool finished_ = false;  // closed, its temporary file waiting for CommitFinished
    std::string path_;
    std::string temp_;
    uint64_t written_ = 0;
};

}  // namespace engine::files
