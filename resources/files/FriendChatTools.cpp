/*
 * Keeps chat histories as text files in a tree of owner, folder and file below ChatRoot, with one
 * list file per owner. The GetListFileName and GetChatFileName calls create what is missing and
 * return the path that ReadChatHistory and WriteChatHistory then take. Two helpers stand apart
 * from that tree: GetGmFilePath, which picks its folder by platform, and DeleteAllChilds, which
 * works on scene objects.
 */
#include "resources/files/FriendChatTools.h"

#include "engine/app/Application.h"
#include "engine/world/Runtime.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"
#include "resources/files/CacheTextFiles.h"

namespace {
std::string ChatRoot() {
    // No separator is added, so kChatFolder has to bring its own.
    return CacheTextFiles::PersistentRoot() + FriendChatTools::kChatFolder;
}
}  // namespace

std::string FriendChatTools::GetListFileName(std::string owner) {
    // Owner and list file are checked as one relative path, so an owner of several segments passes
    // here, while GetChatFileName accepts a single component only.
    const std::string path = CacheTextFiles::RequireRelative("FriendChatTools.GetListFileName", ChatRoot(),
                                                             owner + "/" + kListFile);
    CacheTextFiles::EnsureFile(path);
    return path;
}

std::string FriendChatTools::GetChatFileName(std::string fileName, std::string folderName,
                                             std::string owner) {
    constexpr const char* kWhere = "FriendChatTools.GetChatFileName";
    CacheTextFiles::RequireComponent(kWhere, "the file name", fileName);
    CacheTextFiles::RequireComponent(kWhere, "the folder name", folderName);
    CacheTextFiles::RequireComponent(kWhere, "the owner name", owner);
    // The path runs from owner to file, the reverse of the parameters: ("f", "d", "o") gives
    // "o/d/f" below the chat root. No extension is added.
    const std::string path = ChatRoot() + "/" + owner + "/" + folderName + "/" + fileName;
    CacheTextFiles::EnsureFile(path);
    return path;
}

std::string FriendChatTools::ReadChatHistory(std::string path) {
    return CacheTextFiles::ReadJoined(path);
}

void FriendChatTools::WriteChatHistory(std::string path, std::string content) {
    CacheTextFiles::WriteWhole(path, content);
}

std::optional<std::vector<std::string>> FriendChatTools::GetAllChatFolder() {
    // The direct subfolders of the chat root are the owners' folders.
    return CacheTextFiles::ChildFolders(ChatRoot());
}

void FriendChatTools::DeleteFolderByName(std::string name) {
    // Compared before the component check, so the special name works whether or not it would pass
    // that check.
    if (name == kAllOwners) {
        // The persistent folder serves as the root here, because the chat folder does not lie
        // strictly inside itself.
        CacheTextFiles::DeleteFolder(CacheTextFiles::PersistentRoot(), ChatRoot());
        return;
    }
    CacheTextFiles::RequireComponent("FriendChatTools.DeleteFolderByName", "the owner name", name);
    CacheTextFiles::DeleteFolder(ChatRoot(), ChatRoot() + "/" + name);
}

std::string FriendChatTools::GetGmFilePath(std::string name) {
    CacheTextFiles::RequireComponent("FriendChatTools.GetGmFilePath", "the file name", name);
    // Both folders end in "/", so the name can be appended directly.
    const std::string folder = IsEditor()
                                   ? engine::Application::Get().dataPath + "/ClientFramework/Config/client/"
                                   : CacheTextFiles::PersistentRoot() + "/gm/Config/";
    const std::string path = folder + name;
    CacheTextFiles::EnsureFile(path);
    return path;
}

void FriendChatTools::DeleteAllChilds(engine::SceneObject* object) {
    if (!object) return;
    // The list is copied before the loop, so destroying a child cannot disturb the iteration
    // through changes to the parent's own list.
    const std::vector<engine::Transform*> children = object->GetTransform().Children();
    for (engine::Transform* child : children)
        engine::Runtime::Current().Destroy(&child->Owner());
}

bool FriendChatTools::IsEditor() {
    // Only the Windows and macOS editors count; on any other platform value GetGmFilePath uses the
    // persistent folder.
    const engine::RuntimePlatform p = engine::Application::Get().platform;
    return p == engine::RuntimePlatform::WindowsEditor || p == engine::RuntimePlatform::OSXEditor;
}
