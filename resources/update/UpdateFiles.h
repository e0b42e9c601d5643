#pragma once
#include <string_view>

#include "engine/assets/BundleFormat.h"

// The names under which the resource update keeps its files. The lists and client.json sit in the
// cache platform folder (the data root + "assets/" + the platform name) and in the built-in
// platform folder; the markers in the persistent data folder.
struct UpdateFiles {
    static constexpr std::string_view FileList = "FileList.json";
    static constexpr std::string_view FileListMd5 = "FileList.json.md5";
    // The list's signature beside it on the server, and the package's key that checks it.
    static constexpr std::string_view FileListSignature = engine::bundle_format::kFileListSignature;
    static constexpr std::string_view FileListKey = engine::bundle_format::kFileListKey;
    static constexpr std::string_view VerifyList = "FileList_verify.json";
    static constexpr std::string_view ClientJson = "client.json";
    // The text asset of the client-version bundle that holds client.json.
    static constexpr std::string_view ClientJsonAsset = "client.json.bytes";
    // Appended to a downloaded platform manifest and client.json that wait to become current.
    static constexpr std::string_view TheNewString = "New";
    static constexpr std::string_view ZipInfo = "zipinfo.txt";
    // Marker files: the content check of bundles, and skipping the maintenance notice.
    static constexpr std::string_view ContentCheckMarker = "/ab.tmp";
    static constexpr std::string_view MaintenanceMarker = "/dm.tmp";
};
