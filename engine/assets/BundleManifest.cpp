/*
 * Holds a set of bundle entries sorted by name and answers dependency and hash queries by binary
 * search over them. Entries come either straight from a caller or from JSON through FromJson, and
 * both routes end in the constructor, which sorts them and derives the name and variant lists.
 * RegisterManifestKind connects the JSON route to the asset loader, so a stored manifest record
 * becomes a BundleManifest.
 */
#include "engine/assets/BundleManifest.h"

#include "engine/assets/AssetKinds.h"
#include "engine/io/JsonText.h"

#include <algorithm>

namespace engine {

BundleManifest::BundleManifest(std::vector<Entry> bundles, std::string name)
    : Asset(AssetKind::Manifest, std::move(name)), bundles_(std::move(bundles)) {
    // Find searches by halves and needs this order; names_ and variants_ inherit it because they
    // are filled from the sorted entries.
    std::sort(bundles_.begin(), bundles_.end(),
              [](const Entry& a, const Entry& b) { return a.name < b.name; });
    for (const Entry& e : bundles_) {
        names_.push_back(e.name);
        if (IsVariantName(e.name)) variants_.push_back(e.name);
    }
}

// Works on the file part only, so dots in folder names before it do not count. "ui/a.vbdl.cn"
// loses ".cn", leaving "a.vbdl", which still has a dot: a variant. "ui.x/a.vbdl" leaves "a": not
// one. A remainder that starts with a dot, as in ".x.cn", is not one either.
bool BundleManifest::IsVariantName(std::string_view bundle) {
    size_t last = bundle.rfind('.');
    if (last == std::string_view::npos || last == 0) return false;
    std::string_view base = bundle.substr(0, last);
    size_t slash = base.rfind('/');
    std::string_view baseFile = slash == std::string_view::npos ? base : base.substr(slash + 1);
    return baseFile.find('.') != std::string_view::npos && baseFile.front() != '.';
}

const BundleManifest::Entry* BundleManifest::Find(std::string_view bundle) const {
    auto it = std::lower_bound(bundles_.begin(), bundles_.end(), bundle,
                               [](const Entry& e, std::string_view n) { return e.name < n; });
    // lower_bound gives the first name not less than the one asked for, so equality must still be
    // tested. The pointer leads into bundles_ and lasts as long as the manifest.
    return it != bundles_.end() && it->name == bundle ? &*it : nullptr;
}

std::vector<std::string> BundleManifest::DirectDependencies(std::string_view bundle) const {
    const Entry* e = Find(bundle);
    return e ? e->dependencies : std::vector<std::string>{};
}

std::vector<std::string> BundleManifest::AllDependencies(std::string_view bundle) const {
    const Entry* e = Find(bundle);
    return e ? e->allDependencies : std::vector<std::string>{};
}

std::string BundleManifest::Hash(std::string_view bundle) const {
    const Entry* e = Find(bundle);
    return e ? e->hash : std::string{};
}

nlohmann::json BundleManifest::ToJson() const {
    nlohmann::json bundles = nlohmann::json::array();
    for (const Entry& e : bundles_)
        bundles.push_back({{"name", e.name},
                           {"dependencies", e.dependencies},
                           {"allDependencies", e.allDependencies},
                           {"hash", e.hash}});
    // The variant list is written for readers of the JSON; FromJson does not read it back but
    // derives it from the names.
    return {{"bundles", bundles}, {"bundlesWithVariant", variants_}};
}

std::shared_ptr<BundleManifest> BundleManifest::FromJson(const nlohmann::json& doc, std::string* error) {
    auto fail = [&](const char* why) -> std::shared_ptr<BundleManifest> {
        if (error) *error = why;
        return nullptr;
    };
    if (!doc.is_object() || !doc.contains("bundles") || !doc["bundles"].is_array())
        return fail("the manifest has no bundle list");
    std::vector<Entry> entries;
    auto strings = [](const nlohmann::json& j, const char* key, std::vector<std::string>& out) {
        // A missing list counts as empty; a list of the wrong type, or one holding anything but
        // strings, rejects the whole manifest.
        if (!j.contains(key)) return true;
        if (!j[key].is_array()) return false;
        for (const auto& s : j[key]) {
            if (!s.is_string()) return false;
            out.push_back(s.get<std::string>());
        }
        return true;
    };
    for (const auto& b : doc["bundles"]) {
        if (!b.is_object() || !b.contains("name") || !b["name"].is_string())
            return fail("a manifest entry has no name");
        Entry e;
        e.name = b["name"].get<std::string>();
        if (!strings(b, "dependencies", e.dependencies) || !strings(b, "allDependencies", e.allDependencies))
            return fail("a manifest entry has a bad dependency list");
        // Unlike the name, the hash is optional: a missing one or one that is not a string stays
        // empty.
        if (b.contains("hash") && b["hash"].is_string()) e.hash = b["hash"].get<std::string>();
        entries.push_back(std::move(e));
    }
    return std::make_shared<BundleManifest>(std::move(entries));
}

void RegisterManifestKind() {
    AssetLoader loader;
    loader.build = [](const AssetSource& source, std::string& why) -> std::shared_ptr<Asset> {
        std::string error;
        nlohmann::json doc = ParseJsonText(*source.payload, &error);
        // FromJson puts its reason in why, while a parse error lands in error and is used below
        // only if why is still empty.
        auto m = doc.is_discarded() ? nullptr : BundleManifest::FromJson(doc, &why);
        if (!m) {
            if (why.empty()) why = "its JSON does not parse: " + error;
            return nullptr;
        }
        // FromJson built the manifest under its default name; the record's own name replaces it.
        m->SetName(source.name);
        return m;
    };
    AssetKinds::Register(AssetKind::Manifest, std::move(loader));
}

}  // namespace engine
