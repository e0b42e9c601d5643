#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::files {

// File helpers. Failures are logged with the path and reported by the result; none throws.
bool Exists(const std::string& path);        // a file, not a folder
bool FolderExists(const std::string& path);
std::optional<int64_t> Size(const std::string& path);
std::optional<std::string> ReadBytes(const std::string& path);
// Whole file as UTF-8 text; a byte-order mark (UTF-8, UTF-16 LE/BE) is detected and removed.
std::optional<std::string> ReadText(const std::string& path);
// Lines split at LF, CR or CRLF; a last line without a break counts, a final break adds no empty line.
std::optional<std::vector<std::string>> ReadLines(const std::string& path);
std::vector<std::string> SplitLines(std::string_view text);
// Writes through a temporary file in the same folder and a rename, so readers never see half a file.
bool WriteAtomic(const std::string& path, std::string_view bytes);
bool CreateFolders(const std::string& path);
bool DeleteFile(const std::string& path);
// Deletes the files directly inside the folder (not sub-folders).
bool DeleteFilesIn(const std::string& folder);
// Deletes a folder and everything in it, but only when it lies inside root (refuses otherwise).
bool DeleteFolderInside(const std::string& root, const std::string& folder);
bool Copy(const std::string& from, const std::string& to, bool overwrite = true);
bool Rename(const std::string& from, const std::string& to);
// Last write time as Unix milliseconds (UTC).
std::optional<int64_t> LastWriteTimeMs(const std::string& path);
// File names directly in a folder, sorted by name.
std::vector<std::string> ListFiles(const std::string& folder);
std::vector<std::string> ListFolders(const std::string& folder);

// Joins a root folder and a downloaded relative name. Refuses (nullopt, logged) a name that is
// empty, absolute, has a drive letter or a backslash, or has a ".." segment.
std::optional<std::string> JoinInside(std::string_view root, std::string_view relative);

}  // namespace engine::files
