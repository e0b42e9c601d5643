/*
 * Checks names that come from scripts and does the file work on the resulting paths, raising
 * engine::Error when a check or an operation fails. Callers check a name first, build a path under
 * a root, then pass it on. EnsureFile, ReadJoined and WriteWhole take the path as given, so that
 * order is the caller's duty.
 */
#include "resources/files/CacheTextFiles.h"

#include <algorithm>

#include "engine/app/Application.h"
#include "engine/base/Error.h"
#include "engine/io/Files.h"

namespace files = engine::files;

std::string CacheTextFiles::PersistentRoot() {
    const std::string& root = engine::Application::Get().persistentDataPath;
    // With an empty root, "/" plus a name would point at the top of the file system.
    if (root.empty()) throw engine::Error("the persistent data folder is not set");
    return root;
}

void CacheTextFiles::RequireComponent(std::string_view where, std::string_view what, std::string_view name) {
    if (files::IsSinglePathComponent(name)) return;
    throw engine::Error(std::string(where) + ": " + std::string(what) +
                        " must be one non-empty path component: \"" + std::string(name) + "\"");
}

std::string CacheTextFiles::RequireRelative(std::string_view where, const std::string& root,
                                            std::string_view relative) {
    auto path = files::JoinInsideStrict(root, relative);
    if (!path)
        throw engine::Error(std::string(where) + ": refused the name \"" + std::string(relative) + "\"");
    return *path;
}

void CacheTextFiles::EnsureFile(const std::string& path) {
    // The path must contain a "/": "/data/a/b.txt" gives "/data/a", but without a slash the whole
    // path would be taken as the folder.
    const std::string folder = path.substr(0, path.rfind('/'));
    if (!files::FolderExists(folder) && !files::CreateFolders(folder))
        throw engine::Error("cannot create the folder " + folder);
    // Only a missing file is written, so existing text survives repeated calls.
    if (!files::Exists(path) && !files::WriteAtomic(path, ""))
        throw engine::Error("cannot create the file " + path);
}

std::string CacheTextFiles::ReadJoined(const std::string& path) {
    auto text = files::ReadText(path);
    if (!text) throw engine::Error("cannot read " + path);
    // Breaks are removed without a space in their place: "a\r\nb" becomes "ab".
    std::erase_if(*text, [](char c) { return c == '\n' || c == '\r'; });
    return std::move(*text);
}

void CacheTextFiles::WriteWhole(const std::string& path, std::string_view text) {
    if (!files::WriteAtomic(path, text)) throw engine::Error("cannot write " + path);
}

void CacheTextFiles::DeleteFolder(const std::string& root, const std::string& folder) {
    if (!files::FolderExists(folder)) return;
    if (!files::DeleteFolderInside(root, folder)) throw engine::Error("cannot delete the folder " + folder);
}

std::optional<std::vector<std::string>> CacheTextFiles::ChildFolders(const std::string& folder) {
    // No value means the folder is missing; a folder without subfolders gives an empty list.
    if (!files::FolderExists(folder)) return std::nullopt;
    return files::ListFolders(folder);
}
