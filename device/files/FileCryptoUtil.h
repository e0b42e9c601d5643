#pragma once
#include <optional>
#include <string>

#include "engine/world/SceneObject.h"

// One file out of the package's built-in archive of launcher configuration files
// ("serverjson.zip", or the client configuration's enciphered name when packaged files are
// enciphered). Entries come back as stored; nothing is deciphered here.
class FileCryptoUtil {
  public:
    // The entry whose base name (after the last "/", "\" read as "/") equals the file name's base
    // name, first in archive order, with data; none when the archive or the entry is missing (each
    // logged). Every call reads the archive afresh.
    static std::optional<std::string> UnZipToBufferFromStreamingAssets(const std::string& fileName);
    // The same search over archive bytes; none when no entry with data matches. A damaged archive
    // throws engine::Error with the reader's message.
    static std::optional<std::string> ReadEntryFromZip(std::string archive, const std::string& fileName);
    // The archive's name in the built-in folder.
    static std::string ArchiveName();
};

// Small shared helpers.
class CommonUtil {
  public:
    // The object's component of the kind, attached when it has none; none for a missing or
    // destroyed object.
    template <class T>
    static T* GetOrAddComponent(engine::SceneObject* object) {
        if (!object || object->IsDestroyed()) return nullptr;
        return object->GetOrAdd<T>();
    }
    // True when a file (not a folder) exists at the path.
    static bool FileExists(const std::string& path);
};
