/*
 * Gathers the documents that hold asset references while a pack is read, then proves each
 * reference against the finished bundles. Note stores the documents, and Check validates them
 * again under a strict scope whose callback hands every reference to BuiltBundles. That class
 * loads the asset from the bundle's built bytes and records the bundle's name, which Check turns
 * into dependencies after each document. Failures travel as AssetReferenceError or as a reason
 * string and end up as the one line that Check returns.
 */
#include "tools/packer/PackReferences.h"

#include <algorithm>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetReference.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/assets/BundleWriter.h"
#include "engine/assets/Material.h"
#include "engine/assets/Template.h"
#include "engine/assets/Texture.h"
#include "engine/text/StringUtil.h"

namespace engine {

// Walks depth first and stops at the first hit. Only the presence of the key counts, so {"a": [1,
// {"$asset": 5}]} is true although the reference is malformed; a bare string or number is false.
bool HoldsAssetReference(const nlohmann::json& value) {
    if (value.is_object()) {
        if (value.contains("$asset")) return true;
        for (const auto& [key, v] : value.items())
            if (HoldsAssetReference(v)) return true;
    } else if (value.is_array()) {
        for (const auto& v : value)
            if (HoldsAssetReference(v)) return true;
    }
    return false;
}

// The scope is a member, so its answer of none holds for as long as this object lives; Check puts
// its own stricter scope over it.
PackReferences::PackReferences()
    : lenient_(std::make_unique<AssetReferenceScope>(
          [](const AssetReference&, std::type_index) -> std::shared_ptr<Object> { return nullptr; })) {}

// Defined here because the header only declares AssetReferenceScope, and unique_ptr needs the
// complete type to delete it.
PackReferences::~PackReferences() = default;

void PackReferences::Note(const std::string& bundle, const std::string& path, AssetKind kind,
                          const nlohmann::json& doc) {
    // The JSON is copied, so the caller may drop its document before Check runs.
    if (HoldsAssetReference(doc)) documents_.push_back({bundle, path, kind, doc});
}

namespace {

std::string KindList(const std::vector<AssetKind>& kinds) {
    std::string out;
    for (AssetKind k : kinds)
        out += (out.empty() ? "" : ", ") + std::string(AssetKindName(k));
    return out.empty() ? "none" : out;
}

// Resolves references against the built bundles, loading what it checks from their bytes (as the
// client would), and keeps what it loaded until it is done.
class BuiltBundles {
  public:
    // Only a reference to the map is kept, so the map and its writers must outlive this object.
    explicit BuiltBundles(const std::map<std::string, const BundleWriter*>& bundles) : bundles_(bundles) {}
    // Runs before the members are destroyed, so the assets go while the bundles in open_ that they
    // came from still exist. The Contains test skips an asset that has already left the registry.
    ~BuiltBundles() {
        for (const std::shared_ptr<Asset>& a : loaded_)
            if (AssetRegistry::Contains(*a)) AssetRegistry::DestroyAsset(*a);
    }

    // Returns normally only when the asset exists, loads and fits the wanted type; every other
    // outcome throws with the reference described in the message.
    void Resolve(const AssetReference& ref, std::type_index wanted) {
        const bool builtIn = AssetReferences::IsBuiltInBundle(ref.bundle);
        // Every spelling that counts as built-in is folded into the one key under which the map
        // holds those resources.
        auto it = bundles_.find(builtIn ? std::string(AssetReferences::kBuiltInBundle) : ref.bundle);
        if (it == bundles_.end() && builtIn)
            throw AssetReferenceError(ref.Describe() + ": the content has no Resources folder");
        if (it == bundles_.end()) {
            // The lowercase lookup only improves the message: a reference to "UI" still fails when
            // the manifest has "ui", but the error names the right spelling.
            const std::string lower = ToLowerAscii(ref.bundle);
            if (bundles_.count(lower))
                throw AssetReferenceError(ref.Describe() + ": the manifest names that bundle \"" + lower +
                                          "\"");
            throw AssetReferenceError(ref.Describe() + ": there is no such bundle in the content");
        }
        const std::vector<AssetKind> kinds = AssetReferences::KindsFor(wanted);
        // The order of the kinds decides when a name has records of several: the first kind with a
        // record is final, and if it does not load or fit, the later ones are not tried.
        for (AssetKind kind : kinds) {
            if (!it->second->HasRecord(ref.name, kind)) continue;
            AssetBundle* bundle = Open(it->first, *it->second);
            std::string why;
            std::shared_ptr<Asset> asset = bundle ? bundle->LoadAsset(ref.name, kind, why) : nullptr;
            if (!asset)
                throw AssetReferenceError(ref.Describe() + ": the " + AssetKindName(kind) + " does not load" +
                                          (why.empty() ? std::string() : " (" + why + ")"));
            // Kept before Take judges it, so that an asset which Take refuses is still destroyed
            // at the end.
            loaded_.push_back(asset);
            if (!AssetReferences::Take(wanted, asset, ref.part, why))
                throw AssetReferenceError(ref.Describe() + ": " + why);
            // Noted only after success, and under the map's key rather than the reference's
            // spelling, so TakeNamed yields manifest names.
            named_.push_back(it->first);
            return;
        }
        // Reached when no accepted kind has a record: a name that exists as another kind gets a
        // message telling both kinds, for instance a material where a texture is wanted.
        if (std::optional<AssetKind> other = it->second->KindOf(ref.name))
            throw AssetReferenceError(ref.Describe() + " is a " + AssetKindName(*other) +
                                      ", not of a kind the field takes (" + KindList(kinds) + ")");
        throw AssetReferenceError(ref.Describe() + ": the bundle has no such asset");
    }

    // The bundles the last document named, in order, each once.
    std::vector<std::string> TakeNamed() {
        // Names met as a, b, a come out as a, b. Clearing named_ keeps one document's bundles from
        // being credited to the next.
        std::vector<std::string> out;
        for (std::string& n : named_)
            if (std::find(out.begin(), out.end(), n) == out.end()) out.push_back(std::move(n));
        named_.clear();
        return out;
    }

  private:
    // Builds and opens a bundle at its first use and reuses it for later references. A failed
    // build leaves the slot empty, so this returns null, which Resolve reports as an asset that
    // does not load.
    AssetBundle* Open(const std::string& name, const BundleWriter& writer) {
        auto& slot = open_[name];
        if (!slot) {
            std::string why;
            if (auto bytes = writer.Build(&why))
                slot = AssetBundle::OpenUnlistedBytes(std::move(*bytes), name);
        }
        return slot.get();
    }

    const std::map<std::string, const BundleWriter*>& bundles_;
    std::map<std::string, std::unique_ptr<AssetBundle>> open_;
    std::vector<std::shared_ptr<Asset>> loaded_;
    std::vector<std::string> named_;
};

}  // namespace

std::string PackReferences::Check(const std::map<std::string, const BundleWriter*>& bundles,
                                  std::map<std::string, std::vector<std::string>>& dependencies,
                                  bool everyTypeKnown) const {
    // Declared before the strict scope so that it is destroyed after it: the scope's callback uses
    // it by reference.
    BuiltBundles built(bundles);
    // Tells the callback which document is being checked, since the callback receives only the
    // reference and the wanted type.
    const Document* current = nullptr;
    AssetReferenceScope strict(
        [&](const AssetReference& ref, std::type_index wanted) -> std::shared_ptr<Object> {
            // The package's own documents are read before any bundle is open.
            if (current && AssetReferences::IsBuiltInBundle(current->bundle) &&
                !AssetReferences::IsBuiltInBundle(ref.bundle))
                throw AssetReferenceError(
                    ref.Describe() +
                    ": the package's own content can name only what the package carries, the "
                    "built-in resources (bundle \"" +
                    AssetReferences::kBuiltInBundle + "\")");
            built.Resolve(ref, wanted);
            // The check lies in whether Resolve throws; the documents are validated with none in
            // the field, as they were on first reading.
            return nullptr;
        });
    for (const Document& d : documents_) {
        current = &d;
        std::string why;
        if (d.kind == AssetKind::Material) {
            // Materials do not go through the template validator, so their properties are searched
            // here. Only a value that is itself a reference is resolved, and always as a texture.
            for (auto& [key, value] : d.doc["properties"].items()) {
                if (!IsAssetReference(value)) continue;
                try {
                    // The result is dropped; an exception is the only sign of a bad reference.
                    AssetReferences::Resolve<Texture>(value);
                } catch (const AssetReferenceError& e) {
                    return d.path + ": an asset reference names nothing (\"properties\": \"" + key +
                           "\": " + e.what() + ")";
                }
            }
        } else if (!ValidateTemplateDocument(d.doc, d.kind == AssetKind::Scene, &why, everyTypeKnown)) {
            return d.path + ": an asset reference names nothing (" + why + ")";
        }
        // Creates the bundle's entry even when nothing is added to it. Several documents of one
        // bundle share the list, hence the search for names already there. If a later document
        // fails, the entries of the earlier ones remain.
        auto& deps = dependencies[d.bundle];
        // The built-in resources are the package's, always there: no bundle depends on them.
        for (std::string& n : built.TakeNamed())
            if (n != d.bundle && !AssetReferences::IsBuiltInBundle(n) &&
                std::find(deps.begin(), deps.end(), n) == deps.end())
                deps.push_back(std::move(n));
    }
    return {};
}

}  // namespace engine
