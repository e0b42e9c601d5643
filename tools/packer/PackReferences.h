#pragma once
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"

namespace engine {

class AssetReferenceScope;
class BundleWriter;

// The asset references ({"$asset": ...}) of a pack's templates, scenes and materials. While the
// bundles' files are read, every well-formed reference resolves to none (a bundle may name one
// packed after it); once every bundle is built, each noted document is checked again with every
// reference resolved against the built bundles as the client resolves it (by the kinds that
// provide the field's class, parts through their kind's picker), and the bundles named become
// dependencies of the bundle that names them.
class PackReferences {
  public:
    PackReferences();
    ~PackReferences();
    PackReferences(const PackReferences&) = delete;
    PackReferences& operator=(const PackReferences&) = delete;

    // A template, scene or material document of a bundle, kept when it holds a reference. The
    // package's own documents (its built-in resources and scenes) are noted under the built-in
    // resources' name (AssetReferences::kBuiltInBundle): they may name those alone.
    void Note(const std::string& bundle, const std::string& path, AssetKind kind, const nlohmann::json& doc);
    // Checks every noted document against the built bundles (by manifest name); adds to
    // dependencies[bundle] each other bundle its documents name, in the order met. Empty, or the
    // first fault in one line naming the file, the object, the component and the field.
    std::string Check(const std::map<std::string, const BundleWriter*>& bundles,
                      std::map<std::string, std::vector<std::string>>& dependencies,
                      bool everyTypeKnown) const;

  private:
    struct Document {
        std::string bundle, path;
        AssetKind kind;
        nlohmann::json doc;
    };
    std::vector<Document> documents_;
    std::unique_ptr<AssetReferenceScope> lenient_;
};

// True when a JSON value holds an asset reference anywhere inside it.
bool HoldsAssetReference(const nlohmann::json& value);

}  // namespace engine
