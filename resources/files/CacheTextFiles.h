#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The file operations of the scripts' caches (FileCacheManager, FriendChatTools). Every failure
// raises engine::Error, which the script binding turns into a script error: these classes serve
// scripts only, and the scripts expect failures to reach them.
//
// Names that scripts pass become paths only when they are safe: a name that must be one path
// component (RequireComponent) is refused unless it is non-empty, not "." or "..", and free of
// "/", "\", NUL and drives; a relative path (RequireRelative) is refused unless every segment is
// such a component. So no name reaches outside the cache's root, and no empty name turns a folder
// operation on the root itself.
class CacheTextFiles {
  public:
    // The persistent data folder; raises when the folders are not set up.
    static std::string PersistentRoot();
    // Raises "<where>: <what> must be one non-empty path component: "<name>"" for anything else.
    static void RequireComponent(std::string_view where, std::string_view what, std::string_view name);
    // root + "/" + relative when relative is a safe relative path; raises otherwise.
    static std::string RequireRelative(std::string_view where, const std::string& root,
                                       std::string_view relative);

    // Creates the file's folder (with its parents) and an empty file when they are missing.
    static void EnsureFile(const std::string& path);
    // The file's text (UTF-8; a byte-order mark dropped) with every line break removed.
    static std::string ReadJoined(const std::string& path);
    // Replaces the file's content with the text through a temporary file and a rename; the folder
    // must exist.
    static void WriteWhole(const std::string& path, std::string_view text);
    // Deletes a folder with everything in it when it exists; only strictly inside root.
    static void DeleteFolder(const std::string& root, const std::string& folder);
    // The names of a folder's direct subfolders; none when the folder does not exist.
    static std::optional<std::vector<std::string>> ChildFolders(const std::string& folder);
};
