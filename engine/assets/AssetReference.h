#pragma once
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/assets/Asset.h"

namespace engine {

// A document's name for an asset of a bundle: {"$asset": {"bundle": B, "name": N, "part": P}}, B the
// bundle's name as the manifest has it, N the asset's name in it, P (optional) a piece inside the
// asset (a mesh or a clip inside a model). docs/template-format.md, "Asset references".
struct AssetReference {
    std::string bundle;
    std::string name;
    std::string part;

    // "asset "N" of bundle "B"" (with " (part "P")"), for messages.
    std::string Describe() const;
    nlohmann::json ToJson() const;
};

// A reference that is malformed or names nothing (a bundle that is not open, an asset it lacks,
// one of a kind the field does not take, a part the asset lacks). Field readers let it pass, so
// that instantiation logs it and the packer refuses it with the field named.
class AssetReferenceError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// True for a JSON object with a "$asset" member (well formed or not).
bool IsAssetReference(const nlohmann::json& value);
// The reference a value holds; throws AssetReferenceError when it is not of the form.
AssetReference ParseAssetReference(const nlohmann::json& value);

// How an asset of a kind gives what a field wants: the asset itself when the picker is empty (a
// reference naming a part is then refused), otherwise what the picker takes from it for a part
// (none, with the reason in why, when it has no such part).
using AssetPartPicker = std::function<std::shared_ptr<Object>(const std::shared_ptr<Asset>& asset,
                                                              const std::string& part, std::string& why)>;

// What reference fields may name, by the C++ class the field holds (Material, Texture, Sprite, Mesh,
// AnimationClip, ...): the asset kinds that provide one, in the order they are tried. A new asset
// kind that provides a class registers here beside its loader (AssetKinds::Register), and every
// field of that class takes references to it: at run time, in the packer's check and in its
// dependency records.
class AssetReferences {
  public:
    template <class T>
    static void Provide(AssetKind kind, AssetPartPicker pick = {}) {
        Provide(typeid(T), kind, std::move(pick));
    }
    // Registering a kind again for a class replaces its picker.
    static void Provide(std::type_index wanted, AssetKind kind, AssetPartPicker pick);
    static std::vector<AssetKind> KindsFor(std::type_index wanted);
    // What a loaded asset gives a field of the class for the part; none with the reason.
    static std::shared_ptr<Object> Take(std::type_index wanted, const std::shared_ptr<Asset>& asset,
                                        const std::string& part, std::string& why);

    // The object a reference value names, for a field of the class: through the innermost
    // AssetReferenceScope, or else among the open bundles. Throws AssetReferenceError when the
    // value is malformed or names nothing.
    template <class T>
    static std::shared_ptr<T> Resolve(const nlohmann::json& value) {
        return std::dynamic_pointer_cast<T>(Resolve(typeid(T), value));
    }
    static std::shared_ptr<Object> Resolve(std::type_index wanted, const nlohmann::json& value);
    // The open bundles' answer, without scopes.
    static std::shared_ptr<Object> ResolveInOpenBundles(std::type_index wanted, const AssetReference& ref);

    // The reference an object was resolved from; null when it came from none.
    static nlohmann::json ReferenceOf(const Object* target);
    // What a field that holds an asset writes: while a live object is copied (AssetCopyScope), a
    // token its copy reads back as the same asset, whatever it came from; otherwise the reference
    // the asset was resolved from (null for none, or one that code made).
    static nlohmann::json Write(const std::shared_ptr<Object>& target);

    // The name of the package's built-in resources in a reference ("resources"): a document of the
    // package, or of a bundle, names a built-in resource by it. No bundle can have it (a bundle's
    // name has an extension).
    static constexpr const char* kBuiltInBundle = "resources";
    static bool IsBuiltInBundle(std::string_view bundle);
};

// While a live object is copied, the assets its fields hold pass to the copy's fields as they are,
// shared, as plain values are copied: a field writes a token ({"$asset": {"copy": n}}) that reads
// back, inside the scope, as the asset it stands for.
class AssetCopyScope {
  public:
    AssetCopyScope();
    ~AssetCopyScope();
    AssetCopyScope(const AssetCopyScope&) = delete;
    AssetCopyScope& operator=(const AssetCopyScope&) = delete;

    static AssetCopyScope* Innermost();
    nlohmann::json Hold(std::shared_ptr<Object> asset);
    // The asset a token stands for; none for a value that is no token of this scope.
    std::shared_ptr<Object> Held(const nlohmann::json& value) const;

  private:
    std::vector<std::shared_ptr<Object>> held_;
    AssetCopyScope* outer_;
};

// While a document is checked (the packer), references resolve through the innermost scope instead
// of the open bundles. The resolver may return none (a check needs no object) or throw
// AssetReferenceError for a reference to nothing.
class AssetReferenceScope {
  public:
    using Resolver =
        std::function<std::shared_ptr<Object>(const AssetReference& ref, std::type_index wanted)>;
    explicit AssetReferenceScope(Resolver resolve);
    ~AssetReferenceScope();
    AssetReferenceScope(const AssetReferenceScope&) = delete;
    AssetReferenceScope& operator=(const AssetReferenceScope&) = delete;

    static const AssetReferenceScope* Innermost();
    std::shared_ptr<Object> Resolve(const AssetReference& ref, std::type_index wanted) const {
        return resolve_(ref, wanted);
    }

  private:
    Resolver resolve_;
    AssetReferenceScope* outer_;
};

}  // namespace engine
