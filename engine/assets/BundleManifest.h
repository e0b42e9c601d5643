#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"

namespace engine {

// The manifest of a set of bundles: every bundle in name order, the bundles that are variants
// (base + "." + variant), each bundle's direct dependencies (in the order the packer was given
// them), its full recursive dependencies (direct ones first, then theirs, breadth first, each
// once) and a content hash. Stored as the asset "AssetBundleManifest" in the bundle named after
// the platform folder.
class BundleManifest : public Asset {
  public:
    static constexpr const char* kAssetName = "AssetBundleManifest";

    struct Entry {
        std::string name;
        std::vector<std::string> dependencies;
        std::vector<std::string> allDependencies;
        std::string hash;
    };

    explicit BundleManifest(std::vector<Entry> bundles, std::string name = kAssetName);

    const std::vector<std::string>& AllBundles() const { return names_; }
    const std::vector<std::string>& BundlesWithVariant() const { return variants_; }
    // Empty for a bundle the manifest does not list.
    std::vector<std::string> DirectDependencies(std::string_view bundle) const;
    std::vector<std::string> AllDependencies(std::string_view bundle) const;
    std::string Hash(std::string_view bundle) const;
    const Entry* Find(std::string_view bundle) const;

    nlohmann::json ToJson() const;
    // None (with the reason in error) for a document that is not a manifest.
    static std::shared_ptr<BundleManifest> FromJson(const nlohmann::json& doc, std::string* error);
    // "a.vbdl.cn" is a variant of "a.vbdl": the part before the last "." itself has an extension.
    static bool IsVariantName(std::string_view bundle);

  private:
    std::vector<Entry> bundles_;
    std::vector<std::string> names_;
    std::vector<std::string> variants_;
};

template <>
struct AssetKindOf<BundleManifest> {
    static constexpr AssetKind value = AssetKind::Manifest;
};

}  // namespace engine
