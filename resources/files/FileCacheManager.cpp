/*
 * Turns a folder and entry name into a text file under the persistent data folder and passes the
 * work to CacheTextFiles. GetFilePath comes first, since it creates the file and returns the path
 * that GetContent and WriteContent expect. The object holds no state of its own; everything lives
 * on disk.
 */
#include "resources/files/FileCacheManager.h"

#include "engine/base/Error.h"
#include "engine/io/Files.h"
#include "resources/files/CacheTextFiles.h"

std::shared_ptr<FileCacheManager> FileCacheManager::Instance() {
    if (!instance_) instance_ = std::make_shared<FileCacheManager>();
    return instance_;
}

std::string FileCacheManager::GetFilePath(const std::string& folderName, const std::string& fileName) {
    CacheTextFiles::RequireComponent("FileCacheManager.GetFilePath", "the folder name", folderName);
    CacheTextFiles::RequireComponent("FileCacheManager.GetFilePath", "the file name", fileName);
    // Folder "notes" and file "a" give "{root}/notes/a.txt"; the extension is added here, so
    // callers leave it out.
    const std::string path = CacheTextFiles::PersistentRoot() + "/" + folderName + "/" + fileName + ".txt";
    CacheTextFiles::EnsureFile(path);
    return path;
}

std::string FileCacheManager::GetContent(const std::string& path) {
    return CacheTextFiles::ReadJoined(path);
}

void FileCacheManager::WriteContent(const std::string& path, const std::string& content) {
    CacheTextFiles::WriteWhole(path, content);
}

void FileCacheManager::DeleteFile(const std::string& folderName, const std::string& fileName) {
    // The joined path is checked as a whole, so a nested folder is accepted: "a/b" and "c" give
    // "a/b/c.txt". An empty folder name leaves an empty first segment and is refused.
    const std::string path =
        CacheTextFiles::RequireRelative("FileCacheManager.DeleteFile", CacheTextFiles::PersistentRoot(),
                                        folderName + "/" + fileName + ".txt");
    // A file that does not exist counts as deleted; only a failed deletion raises.
    if (engine::files::Exists(path) && !engine::files::DeleteFile(path))
        throw engine::Error("cannot delete " + path);
}

void FileCacheManager::DeleteFolder(const std::string& folderName) {
    CacheTextFiles::RequireComponent("FileCacheManager.DeleteFolder", "the folder name", folderName);
    const std::string root = CacheTextFiles::PersistentRoot();
    // The root goes along so that the deletion can be held strictly inside it.
    CacheTextFiles::DeleteFolder(root, root + "/" + folderName);
}

std::optional<std::vector<std::string>> FileCacheManager::GetChildFolders(const std::string& folderName) {
    const std::string folder = CacheTextFiles::RequireRelative("FileCacheManager.GetChildFolders",
                                                               CacheTextFiles::PersistentRoot(), folderName);
    return CacheTextFiles::ChildFolders(folder);
}
