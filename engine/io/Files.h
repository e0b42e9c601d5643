#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::files {

// File helpers. Failures are logged with the path and reported by the result; none throws.
bool Exists(const std::string& path);  // a file, not a folder
bool FolderExists(const std::string& path);
std::optional<int64_t> Size(const std::string& path);
// The whole file; the string has room for at least kReadRoom more bytes behind them (capacity).
std::optional<std::string> ReadBytes(const std::string& path);
constexpr size_t kReadRoom = 64;
// Whole file as UTF-8 text; a byte-order mark (UTF-8, UTF-16 LE/BE) is detected and removed.
std::optional<std::string> ReadText(const std::string& path);
// Lines split at LF, CR or CRLF; a last line without a break counts, a final break adds no empty line.
std::optional<std::vector<std::string>> ReadLines(const std::string& path);
std::vector<std::string> SplitLines(std::string_view text);
// Writes through a temporary file in the same folder (fsynced, then renamed over the target), so
// readers never see half a file. On failure (missing folder, full disk, target is a folder) the
// temporary file is removed and the old file is left as it was. A new file gets `permissions`
// less the process umask; files of secrets pass 0600.
bool WriteAtomic(const std::string& path, std::string_view bytes, unsigned permissions = 0666);
// Removes, in the folder and its sub-folders, the temporary files that writes of WriteAtomic and
// Copy left behind when their process died in the middle (killed, or out of disk), so they do not
// fill the disk for ever. A temporary file of a process that still runs is kept. Returns the
// number removed; a missing folder is no error.
size_t RemoveStaleTemporaries(const std::string& folder);
// Writes past the process's file-size limit (ulimit -f) fail with EFBIG, reported and handled like
// a full disk, instead of killing the process with SIGXFSZ. Call once at start.
void ReportFileSizeLimitAsError();
// True when the folder exists afterwards.
bool CreateFolders(const std::string& path);
// True when no file is at the path afterwards (also when there was none); a folder is refused.
bool DeleteFile(const std::string& path);
// Deletes the files directly inside the folder (not sub-folders); a missing folder is no error.
bool DeleteFilesIn(const std::string& folder);
// Deletes a folder and everything in it, but only when it lies strictly inside root (refuses
// otherwise, comparing the paths with symbolic links and ".." resolved). A missing folder is no error.
bool DeleteFolderInside(const std::string& root, const std::string& folder);
// Copies through a temporary file and a rename like WriteAtomic.
bool Copy(const std::string& from, const std::string& to, bool overwrite = true);
bool Rename(const std::string& from, const std::string& to);
// Renames a file aside to path + suffix, or path + suffix + ".1", ".2" ... when that name is
// taken; returns the new path.
std::optional<std::string> MoveAside(const std::string& path, const std::string& suffix);
// Last write time as Unix milliseconds (UTC).
std::optional<int64_t> LastWriteTimeMs(const std::string& path);
// File names directly in a folder, sorted by name.
std::vector<std::string> ListFiles(const std::string& folder);
std::vector<std::string> ListFolders(const std::string& folder);

// Joins a root folder and a downloaded relative name. Refuses (nullopt, logged) a name that is
// empty, absolute, has a drive letter or a backslash, or has a ".." segment.
std::optional<std::string> JoinInside(std::string_view root, std::string_view relative);
// The same, and also refuses "." and empty segments ("./a", "a//b", "a/") and a drive in any
// segment: for names from scripts and servers, which must name one place exactly as written.
std::optional<std::string> JoinInsideStrict(std::string_view root, std::string_view relative);
// True for one non-empty path component: no "/", "\" or NUL, not "." or "..", no drive ("c:").
bool IsSinglePathComponent(std::string_view name);

}  // namespace engine::files
