#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/BundleFormat.h"

namespace engine {

// A further check of a text asset by its bundle's name ("lua_config_string.vbdl") and its own
// ("StringConfig_Hint.json.bytes"), for formats this library does not know: empty accepts it,
// anything else is why the pack is refused.
using TextCheck =
    std::function<std::string(std::string_view bundle, std::string_view asset, std::string_view bytes)>;

// Turns a content folder into a resource server folder and a built-in package. The content
// folder's rules (bundle folders, listing bundles, bundle.json, Resources/, the suffixes that give
// kinds) and the output's layout are in docs/bundle-format.md, "The content folder". Each pack
// replaces the output's server/<platform>, package/assets/<platform> and package/resources.bundle
// whole. Templates and scenes are checked with ValidateTemplateDocument against the component
// types registered when the packer runs. No file may be larger than the content limits allow
// (engine/assets/ContentLimits.h).

struct PackOptions {
    std::string source;
    std::string output;
    std::string platform = "Android";
    // The package's copies of the bundle files (the server's stay plain): every byte XORed with the
    // low 8 bits of xorKey (0: plain), and, with mapNames, stored under file names of no meaning
    // listed in "ABDESNameDict.json" (bundle name to file name) beside them.
    int32_t xorKey = 0;
    bool mapNames = false;
    TextCheck checkText{};
    // A file holding the Ed25519 private key that signs what the client trusts (kept outside the
    // content): with it the file list gets a signature file naming it and the content's client
    // version, every launcher file one naming it, and the package the public key; the client then
    // takes only files whose signature verifies. Empty: unsigned.
    std::string signingKey{};
    // The client's component types are all registered (the packer program registers them): a
    // type the registry does not know is refused as a misspelt one. Otherwise such types are left
    // to the program that registers them.
    bool everyComponentTypeKnown = false;
};

// One bundle file as the file lists record it.
struct PackedBundle {
    std::string name;
    int64_t size = 0;
    std::string assetsMD5;  // MD5 of the concatenated MD5 texts of its source files, by path
    std::string MD5;        // of the bundle file
};

struct PackResult {
    bool ok = false;
    std::string error;                  // the first problem found, naming the file
    std::vector<std::string> notes;     // files passed over or removed, each naming the file
    std::vector<PackedBundle> bundles;  // in name order, the manifest bundle included
    int assets = 0;
    std::string clientVersion;  // the content's client version, "" when it names none
};

class BundlePacker {
  public:
    static constexpr const char* kBuiltInZipPart = bundle_format::kBuiltInZipPart;
    static constexpr const char* kServerJsonArchive = bundle_format::kServerJsonArchive;
    static constexpr const char* kFileListSignature = bundle_format::kFileListSignature;
    static constexpr const char* kFileListKey = bundle_format::kFileListKey;
    // What a signature file beside a signed file is called: the file's name and this.
    static constexpr const char* kSignatureSuffix = ".sig";
    // The content's client version: the "version" column of the first data row of this text asset
    // of this bundle (a configuration table).
    static constexpr const char* kClientVersionBundle = "lua/lua_config_client.bndl";
    static constexpr const char* kClientVersionAsset = "client.json.bytes";
    // Nothing is written when the source is bad.
    static PackResult Pack(const PackOptions& options);
    // Signs every launcher file of an output folder (server/launcher) again with the key file, as
    // a pack does: for a launcher file changed after packing. Only the signature files are
    // written; ok false, with the error, when the key cannot sign or a file cannot be read or
    // written.
    static PackResult SignLauncherFiles(const std::string& output, const std::string& signingKey);
};

}  // namespace engine
