#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/world/Component.h"

namespace engine {
class SceneObject;
}

// The paths and file operations of the friend-chat history that the scripts keep under
// "{persistent}/chatcache" (one folder per owner, its "listcache.txt", chat files in subfolders),
// and of the game-master command files; plus two small helpers for scripts. Every operation is
// static; files are read and written whole (reading drops line breaks; writes go through a
// temporary file and a rename).
//
// Names must be single path components (GetChatFileName, DeleteFolderByName, GetGmFilePath) or a
// safe relative path (GetListFileName); anything else is a script error. Failures raise
// engine::Error (a script error). Text parameters are taken by value: the binding reads a static
// function whose first parameter is a class by reference as an instance member.
class FriendChatTools : public engine::Component {
  public:
    static constexpr const char* kChatFolder = "/chatcache";
    static constexpr const char* kListFile = "listcache.txt";
    // The word that deletes the whole chat cache (exact and case-sensitive: "All" is an owner).
    static constexpr const char* kAllOwners = "all";

    // "{persistent}/chatcache/{owner}/listcache.txt", created empty with its folder when missing.
    static std::string GetListFileName(std::string owner);
    // "{persistent}/chatcache/{owner}/{folder}/{fileName}" (note the argument order), created empty
    // with its folders when missing.
    static std::string GetChatFileName(std::string fileName, std::string folderName, std::string owner);
    static std::string ReadChatHistory(std::string path);
    static void WriteChatHistory(std::string path, std::string content);
    // The owners: the direct subfolders of the chat cache; none (nil) when it does not exist.
    static std::optional<std::vector<std::string>> GetAllChatFolder();
    // Deletes an owner's folder, or the whole chat cache for "all".
    static void DeleteFolderByName(std::string name);
    // A game-master command file: "{persistent}/gm/Config/{name}" on a device, the editor
    // project's "ClientFramework/Config/client/{name}" in the editor; created empty when missing.
    static std::string GetGmFilePath(std::string name);
    // Destroys every direct child of the object at the end of the frame; nothing for none.
    static void DeleteAllChilds(engine::SceneObject* object);
    // True inside the editor on Windows or macOS.
    static bool IsEditor();
};
