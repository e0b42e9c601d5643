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
    // Files in batches: Finish starts the temporary file's way to the disk without waiting for it
    // and closes the file, and CommitFinished renames the finished writers' files over their
    // targets and then makes them durable all at once, with one flush of the file system that
    // holds them (its files' data and its folders' entries together, where a flush per file costs
    // each a commit of its own). A file that replaces an existing target is flushed before its
    // rename (those side by side, up to kCommitFlushers at once), so a target is always either its
    // old file or the whole new one; a new target may be left short by a stop of the system before
    // the batch's flush, and is committed (and may be recorded anywhere) only after it. The writers
    // that fail are abandoned (logged); the result says, writer by writer, which were committed.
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
