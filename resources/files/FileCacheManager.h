#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The scripts' store of text files under the persistent data folder: one folder per topic, one
// "<entry>.txt" per entry ("{persistent}/{folder}/{entry}.txt"), read and written whole. Texts
// are stored as their UTF-8 bytes; reading drops line breaks, so single-line texts come back
// exactly. Writes go through a temporary file and a rename.
//
// Folder and entry names must be single path components (GetFilePath, DeleteFolder) or safe
// relative paths (DeleteFile, GetChildFolders); anything else is a script error, so
// DeleteFolder("") can never delete the data folder. GetContent and WriteContent take the full
// path that GetFilePath returned. Failures raise engine::Error (a script error).
class FileCacheManager {
  public:
    // The shared object, made on first use.
    static std::shared_ptr<FileCacheManager> Instance();

    // The entry's full path; creates its folder and an empty file when they are missing.
    std::string GetFilePath(const std::string& folderName, const std::string& fileName);
    // The file's text without its line breaks.
    std::string GetContent(const std::string& path);
    // Replaces the file's content; the folder must exist.
    void WriteContent(const std::string& path, const std::string& content);
    // Deletes the entry file when it exists.
    void DeleteFile(const std::string& folderName, const std::string& fileName);
    // Deletes the folder with everything in it when it exists.
    void DeleteFolder(const std::string& folderName);
    // The names of the folder's direct subfolders; none (nil) when the folder does not exist.
    std::optional<std::vector<std::string>> GetChildFolders(const std::string& folderName);

  private:
    static inline std::shared_ptr<FileCacheManager> instance_;
};
