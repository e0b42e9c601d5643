#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Turns a content folder into a resource server folder and a built-in package.
//
// Source layout:
//   <source>/<name.ext>/...     a folder whose name has an extension is a bundle; its name is its
//                               path below the source, lower-cased ("ui/login.vbdl"); a
//                               "<base>.<variant>" name is a variant ("ui/login.vbdl.cn")
//   <source>/<folder>/...       a folder without an extension only groups bundles
//   <source>/<name.ext>.list    a listing bundle: one path per line, relative to the list's folder;
//                               "#" starts a comment; "@depends <bundle>" declares a dependency
//   <source>/Resources/...      the built-in resources, packed into the package's resources file
//   bundle.json in a bundle folder: {"dependencies": ["common.vbdl", ...]}
// Inside a bundle the asset's name is its path below the bundle folder, with these suffixes
// deciding the kind (and removed from the name): ".template.json", ".scene.json", ".config.json",
// ".mat.json" ({"shader", "properties"}), ".audio.json" ({"length", "channels", "frequency",
// optional "samples"}), ".png" (texture; with "<stem>.atlas.json" {"sprites": [{"name", "rect",
// "pivot", "border", "pixelsPerUnit"}]} also an atlas and its sprites; with "<stem>.sprite.json"
// also one sprite of that name). Any other file is a text asset keeping its full name
// ("Main.lua.bytes"). A bundle of scenes holds scenes only.
//
// Output:
//   <output>/server/<platform>/<bundle>                 every bundle file
//   <output>/server/<platform>/<platform>               the manifest bundle ("AssetBundleManifest")
//   <output>/server/<platform>/FileList.json            {name: {name, size, assetsMD5, MD5}}
//   <output>/server/<platform>/FileList.json.md5        MD5 of FileList.json
//   <output>/package/assets/<platform>/...              the same files, built into the package
//   <output>/package/resources.bundle                   the built-in resources (when present)
struct PackOptions {
    std::string source;
    std::string output;
    std::string platform = "Android";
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
};

class BundlePacker {
  public:
    // Nothing is written when the source is bad.
    static PackResult Pack(const PackOptions& options);
};

}  // namespace engine
