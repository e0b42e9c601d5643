/*
 * Turns "$asset" JSON values into live objects, and objects back into JSON. Resolve first tries
 * the value as a token of the innermost copy scope, then parses it and passes it to the innermost
 * reference scope or, without one, to the open bundles. There the kinds registered with Provide
 * are tried in order and Take gets the object out of the loaded asset. Each success among the open
 * bundles is recorded by instance id; ReferenceOf reads that record, so an object that never went
 * through it is written as null outside a copy.
 */
#include "engine/assets/AssetReference.h"

#include <map>
#include <unordered_map>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetKinds.h"
#include "engine/assets/BuiltInResources.h"
#include "engine/text/StringUtil.h"

namespace engine {
namespace {

struct Provider {
    AssetKind kind;
    AssetPartPicker pick;
};

// The order of each vector is the order in which kinds are tried. As a function-local static the
// table is built on first use, so Provide may run before anything else here has.
std::map<std::type_index, std::vector<Provider>>& Providers() {
    static std::map<std::type_index, std::vector<Provider>> providers;
    return providers;
}

// Objects resolved from references, by instance id (never reused), so fields can write them back.
std::unordered_map<InstanceId, AssetReference>& Origins() {
    // The key is the id and not the address, so an object allocated where a dead one lay does not
    // inherit its reference.
    static std::unordered_map<InstanceId, AssetReference> origins;
    return origins;
}

// Head of a stack linked through outer_: the scopes themselves are the nodes, and null means that
// no scope is open.
AssetReferenceScope*& Top() {
    static AssetReferenceScope* top = nullptr;
    return top;
}

AssetCopyScope*& CopyTop() {
    static AssetCopyScope* top = nullptr;
    return top;
}

std::string Quoted(const std::string& s) {
    return "\"" + s + "\"";
}

std::string KindList(const std::vector<AssetKind>& kinds) {
    std::string out;
    for (AssetKind k : kinds)
        out += (out.empty() ? "" : ", ") + std::string(AssetKindName(k));
    return out.empty() ? "none" : out;
}

}  // namespace

std::string AssetReference::Describe() const {
    std::string out = "asset " + Quoted(name) + " of bundle " + Quoted(bundle);
    if (!part.empty()) out += " (part " + Quoted(part) + ")";
    return out;
}

nlohmann::json AssetReference::ToJson() const {
    nlohmann::json inner = {{"bundle", bundle}, {"name", name}};
    if (!part.empty()) inner["part"] = part;
    return {{"$asset", std::move(inner)}};
}

bool IsAssetReference(const nlohmann::json& value) {
    return value.is_object() && value.contains("$asset");
}

// Strict on purpose: besides the two required keys only "part" may appear, and a "part" of "" is
// refused rather than read as absent. An empty part in the result therefore means that the
// document gave none.
AssetReference ParseAssetReference(const nlohmann::json& value) {
    const char* form =
        "an asset reference is {\"$asset\": {\"bundle\": B, \"name\": N}} with an optional \"part\"";
    // This test comes before value["$asset"] because operator[] on a const json needs the key to
    // exist. The size test refuses members beside "$asset".
    if (!IsAssetReference(value) || value.size() != 1) throw AssetReferenceError(form);
    const nlohmann::json& inner = value["$asset"];
    if (!inner.is_object()) throw AssetReferenceError(form);
    AssetReference ref;
    for (auto& [key, v] : inner.items()) {
        std::string* to = key == "bundle" ? &ref.bundle
                          : key == "name" ? &ref.name
                          : key == "part" ? &ref.part
                                          : nullptr;
        if (!to) throw AssetReferenceError(std::string(form) + "; \"" + key + "\" is none of its keys");
        if (!v.is_string() || v.get_ref<const std::string&>().empty())
            throw AssetReferenceError(std::string(form) + "; \"" + key +
                                      "\" must be a text that is not empty");
        *to = v.get<std::string>();
    }
    if (ref.bundle.empty() || ref.name.empty()) throw AssetReferenceError(form);
    return ref;
}

// A replaced picker keeps its kind's place in the list. With kinds A, B registered, providing A
// again still leaves A tried first.
void AssetReferences::Provide(std::type_index wanted, AssetKind kind, AssetPartPicker pick) {
    auto& list = Providers()[wanted];
    for (Provider& p : list)
        if (p.kind == kind) {
            p.pick = std::move(pick);
            return;
        }
    list.push_back({kind, std::move(pick)});
}

std::vector<AssetKind> AssetReferences::KindsFor(std::type_index wanted) {
    // Comes before the lookup because kinds enter the table by registration, as
    // RegisterAudioClipKind does through Provide.
    AssetKinds::EnsureBuiltIns();
    std::vector<AssetKind> out;
    auto it = Providers().find(wanted);
    if (it != Providers().end())
        for (const Provider& p : it->second)
            out.push_back(p.kind);
    return out;
}

// Uses the first provider whose kind matches the asset. A null asset or a class without providers
// gives null and leaves why untouched; ResolveInOpenBundles meets neither case, since it passes a
// loaded asset of a kind that KindsFor listed.
std::shared_ptr<Object> AssetReferences::Take(std::type_index wanted, const std::shared_ptr<Asset>& asset,
                                              const std::string& part, std::string& why) {
    AssetKinds::EnsureBuiltIns();
    auto it = Providers().find(wanted);
    if (!asset || it == Providers().end()) return nullptr;
    for (const Provider& p : it->second) {
        if (p.kind != asset->Kind()) continue;
        // The picker is called for an empty part too, so it decides what the asset gives when no
        // part is named.
        if (p.pick) return p.pick(asset, part, why);
        if (!part.empty()) {
            why = "a " + std::string(AssetKindName(p.kind)) + " has no parts";
            return nullptr;
        }
        return asset;
    }
    why = "a " + std::string(AssetKindName(asset->Kind())) + " is not what the field takes";
    return nullptr;
}

bool AssetReferences::IsBuiltInBundle(std::string_view bundle) {
    return ToLowerAscii(bundle) == kBuiltInBundle;
}

std::shared_ptr<Object> AssetReferences::ResolveInOpenBundles(std::type_index wanted,
                                                              const AssetReference& ref) {
    AssetBundle* bundle = nullptr;
    if (IsBuiltInBundle(ref.bundle)) {
        bundle = BuiltInResources::Bundle();
        if (!bundle) throw AssetReferenceError(ref.Describe() + ": the package has no built-in resources");
    } else {
        bundle = AssetBundle::Find(ref.bundle);
        // The exact name goes first, then its lower-case form: a reference to "UI.Pack" also finds
        // a bundle filed as "ui.pack".
        if (!bundle) bundle = AssetBundle::Find(ToLowerAscii(ref.bundle));
    }
    if (!bundle) throw AssetReferenceError(ref.Describe() + ": the bundle is not loaded");
    const std::vector<AssetKind> kinds = KindsFor(wanted);
    for (AssetKind kind : kinds) {
        // Fresh for each kind: a null asset with why still empty means that the bundle has no such
        // record of this kind, and the next kind is tried.
        std::string why;
        std::shared_ptr<Asset> asset = bundle->LoadAsset(ref.name, kind, why);
        if (!asset) {
            // A record of the kind that does not load is the answer, whatever else has the name.
            if (!why.empty())
                throw AssetReferenceError(ref.Describe() + ": the " + AssetKindName(kind) +
                                          " does not load (" + why + ")");
            continue;
        }
        std::shared_ptr<Object> out = Take(wanted, asset, ref.part, why);
        if (!out) throw AssetReferenceError(ref.Describe() + ": " + why);
        // The whole reference is kept, part included, so a picked piece writes back as that piece.
        // An object reached through two references writes back the one resolved last.
        Origins()[out->GetInstanceID()] = ref;
        return out;
    }
    // What else has the name is told from the index: building it only to name its kind could load
    // the asset that is asking (a material naming itself).
    if (std::optional<AssetKind> other = bundle->KindOf(ref.name))
        throw AssetReferenceError(ref.Describe() + " is a " + AssetKindName(*other) +
                                  ", not of a kind the field takes (" + KindList(kinds) + ")");
    throw AssetReferenceError(ref.Describe() + ": the bundle has no such asset");
}

std::shared_ptr<Object> AssetReferences::Resolve(std::type_index wanted, const nlohmann::json& value) {
    // Must precede the parse: a token's only inner key is "copy", which ParseAssetReference
    // refuses with an exception.
    if (const AssetCopyScope* copy = AssetCopyScope::Innermost())
        if (std::shared_ptr<Object> held = copy->Held(value)) return held;
    const AssetReference ref = ParseAssetReference(value);
    if (const AssetReferenceScope* scope = AssetReferenceScope::Innermost())
        return scope->Resolve(ref, wanted);
    return ResolveInOpenBundles(wanted, ref);
}

nlohmann::json AssetReferences::ReferenceOf(const Object* target) {
    if (!target) return nullptr;
    auto it = Origins().find(target->GetInstanceID());
    return it == Origins().end() ? nlohmann::json() : it->second.ToJson();
}

nlohmann::json AssetReferences::Write(const std::shared_ptr<Object>& target) {
    if (!target) return nullptr;
    if (AssetCopyScope* copy = AssetCopyScope::Innermost()) return copy->Hold(target);
    return ReferenceOf(target.get());
}

// Opening a scope hides the outer one until the destructor restores it. Scopes must therefore end
// in the reverse order of their creation, as local variables do.
AssetCopyScope::AssetCopyScope() : outer_(CopyTop()) {
    CopyTop() = this;
}

AssetCopyScope::~AssetCopyScope() {
    CopyTop() = outer_;
}

AssetCopyScope* AssetCopyScope::Innermost() {
    return CopyTop();
}

// The token is the index in held_: the first asset gets 0, the second 1. Holding the same asset
// twice gives two tokens for it. The shared_ptr keeps the asset alive as long as the scope.
nlohmann::json AssetCopyScope::Hold(std::shared_ptr<Object> asset) {
    held_.push_back(std::move(asset));
    return {{"$asset", {{"copy", held_.size() - 1}}}};
}

// Anything that is not exactly a token gives null instead of an exception, so Resolve can go on
// and parse it as an ordinary reference. A negative index fails the unsigned test, and with two
// assets held an index of 2 gives null.
std::shared_ptr<Object> AssetCopyScope::Held(const nlohmann::json& value) const {
    if (!IsAssetReference(value) || value.size() != 1) return nullptr;
    const nlohmann::json& inner = value["$asset"];
    if (!inner.is_object() || inner.size() != 1 || !inner.contains("copy") ||
        !inner["copy"].is_number_unsigned())
        return nullptr;
    const size_t at = inner["copy"].get<size_t>();
    return at < held_.size() ? held_[at] : nullptr;
}

// Nests like AssetCopyScope, on a stack of its own, so both sorts of scope can be open at once;
// Resolve asks the copy scope first.
AssetReferenceScope::AssetReferenceScope(Resolver resolve) : resolve_(std::move(resolve)), outer_(Top()) {
    Top() = this;
}

AssetReferenceScope::~AssetReferenceScope() {
    Top() = outer_;
}

const AssetReferenceScope* AssetReferenceScope::Innermost() {
    return Top();
}

}  // namespace engine
