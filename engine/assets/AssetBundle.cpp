#include "engine/assets/AssetBundle.h"

#include <algorithm>

#include "engine/assets/AssetKinds.h"
#include "engine/assets/AssetOpQueue.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/assets/BundleManifest.h"
#include "engine/assets/BundleWriter.h"
#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "engine/text/StringUtil.h"

namespace engine {
namespace {

std::vector<std::unique_ptr<AssetBundle>>& OpenBundles() {
    static std::vector<std::unique_ptr<AssetBundle>> bundles;
    return bundles;
}

std::string Quoted(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

}  // namespace

AssetBundle::~AssetBundle() = default;

std::unique_ptr<AssetBundle> AssetBundle::Open(std::string bytes, const std::string* path,
                                               const std::string& label) {
    std::unique_ptr<AssetBundle> b(new AssetBundle());
    b->label_ = label;
    std::string why;
    if (path) {
        if (!files::Exists(*path)) {
            Log::Error("Cannot open bundle " + label + ": no such file");
            return nullptr;
        }
        if (files::Size(*path).value_or(0) == 0) {
            Log::Error("Cannot open bundle " + label +
                       ": not a zip archive, or a truncated one (empty file)");
            return nullptr;
        }
        b->zip_ = ZipReader::OpenFile(*path, &why);
    } else {
        b->zip_ = ZipReader::OpenBytes(std::move(bytes), &why);
    }
    if (!b->zip_) {
        Log::Error("Cannot open bundle " + label + ": " + why);
        return nullptr;
    }
    if (!b->ReadIndex(label)) return nullptr;
    return b;
}

bool AssetBundle::ReadIndex(const std::string& label) {
    auto refuse = [&](const std::string& why) {
        Log::Error("Cannot open bundle " + label + ": " + why);
        return false;
    };
    std::optional<std::string> text = ReadEntry(bundle_format::kIndexEntry);
    if (!text) return refuse("it has no readable index (not a bundle of this client)");
    nlohmann::json index = nlohmann::json::parse(*text, nullptr, false);
    if (!index.is_object() || index.value("format", std::string()) != bundle_format::kFormatTag)
        return refuse("its index is not a bundle index of this client");
    if (!index.contains("version") || !index["version"].is_number_integer() ||
        index["version"].get<int64_t>() != bundle_format::kIndexVersion) {
        std::string v = index.contains("version") ? index["version"].dump() : std::string("none");
        return refuse("unknown index version " + v + " (this client reads version " +
                      std::to_string(bundle_format::kIndexVersion) + ")");
    }
    if (!index.contains("name") || !index["name"].is_string() || index["name"].get<std::string>().empty())
        return refuse("its index has no bundle name");
    name_ = index["name"].get<std::string>();
    scenes_ = index.value("scenes", false);
    if (!index.contains("assets") || !index["assets"].is_array())
        return refuse("its index has no asset list");
    const auto& assets = index["assets"];
    for (const auto& a : assets) {
        Record r;
        if (!a.is_object() || !a.contains("name") || !a["name"].is_string() || !a.contains("kind") ||
            !a["kind"].is_string() || !AssetKindFromName(a["kind"].get<std::string>(), r.kind))
            return refuse("asset record " + std::to_string(records_.size()) + " is malformed");
        r.name = a["name"].get<std::string>();
        r.key = ToLowerAscii(r.name);
        if (a.contains("entry")) {
            if (!a["entry"].is_string()) return refuse("asset " + Quoted(r.name) + " has a bad entry");
            r.entry = a["entry"].get<std::string>();
        }
        r.meta = a;
        records_.push_back(std::move(r));
    }
    // References between records must point at records of the right kind (and so cannot loop).
    auto refersTo = [&](const nlohmann::json& v, AssetKind kind) {
        return v.is_number_unsigned() && v.get<size_t>() < records_.size() &&
               records_[v.get<size_t>()].kind == kind;
    };
    for (size_t i = 0; i < records_.size(); ++i) {
        Record& r = records_[i];
        const AssetLoader* loader = AssetKinds::Find(r.kind);
        bool ok =
            loader && (loader->check ? loader->check(r.meta, !r.entry.empty(), refersTo) : !r.entry.empty());
        if (!ok) return refuse("asset " + Quoted(r.name) + " has a malformed record");
        byKey_.emplace(r.key, i);
    }
    return true;
}

std::optional<std::string> AssetBundle::ReadEntry(const std::string& entry) {
    int64_t index = zip_->IndexOf(entry);
    if (index < 0) return std::nullopt;
    return zip_->Read(static_cast<size_t>(index));
}

AssetBundle* AssetBundle::List(std::unique_ptr<AssetBundle> bundle) {
    if (!bundle) return nullptr;
    if (Find(bundle->GetName())) {
        Log::Error("Cannot open bundle " + bundle->label_ + ": a bundle named " + Quoted(bundle->GetName()) +
                   " is open already");
        return nullptr;
    }
    bundle->listed_ = true;
    OpenBundles().push_back(std::move(bundle));
    return OpenBundles().back().get();
}

AssetBundle* AssetBundle::OpenFile(const std::string& path) {
    return List(Open({}, &path, path));
}

AssetBundle* AssetBundle::OpenBytes(std::string bytes, const std::string& label) {
    return List(Open(std::move(bytes), nullptr, label));
}

std::unique_ptr<AssetBundle> AssetBundle::OpenUnlisted(const std::string& path) {
    return Open({}, &path, path);
}

std::shared_ptr<BundleOpenRequest> AssetBundle::OpenFileAsync(const std::string& path) {
    auto op = std::make_shared<BundleOpenRequest>();
    AssetOpQueue::Post([op, path] {
        op->bundle_.Reset(OpenFile(path));
        op->Complete();
    });
    return op;
}

std::shared_ptr<BundleOpenRequest> AssetBundle::OpenBytesAsync(std::string bytes, const std::string& label) {
    auto op = std::make_shared<BundleOpenRequest>();
    auto held = std::make_shared<std::string>(std::move(bytes));
    AssetOpQueue::Post([op, held, label] {
        op->bundle_.Reset(OpenBytes(std::move(*held), label));
        op->Complete();
    });
    return op;
}

AssetBundle* AssetBundle::Find(std::string_view name) {
    for (auto& b : OpenBundles())
        if (b->GetName() == name) return b.get();
    return nullptr;
}

std::vector<AssetBundle*> AssetBundle::AllOpen() {
    std::vector<AssetBundle*> out;
    for (auto& b : OpenBundles())
        out.push_back(b.get());
    return out;
}

void AssetBundle::UnloadAll(bool unloadLoadedAssets) {
    while (!OpenBundles().empty())
        OpenBundles().back()->Unload(unloadLoadedAssets);
}

const AssetBundle::Record* AssetBundle::FindRecord(std::string_view name, std::optional<AssetKind> kind,
                                                   size_t* at) const {
    auto [first, last] = byKey_.equal_range(ToLowerAscii(name));
    size_t best = records_.size();
    for (auto it = first; it != last; ++it)
        if ((!kind || records_[it->second].kind == *kind) && it->second < best) best = it->second;
    if (best == records_.size()) return nullptr;
    if (at) *at = best;
    return &records_[best];
}

bool AssetBundle::Contains(std::string_view assetName) const {
    return FindRecord(assetName, std::nullopt, nullptr);
}

std::vector<std::string> AssetBundle::AssetNames() const {
    std::vector<std::string> out;
    for (size_t i = 0; i < records_.size(); ++i) {
        size_t first = 0;
        FindRecord(records_[i].name, std::nullopt, &first);
        if (first == i) out.push_back(records_[i].name);
    }
    return out;
}

std::vector<std::string> AssetBundle::SceneNames() const {
    std::vector<std::string> out;
    for (const Record& r : records_)
        if (r.kind == AssetKind::Scene) out.push_back(r.name);
    return out;
}

std::shared_ptr<Asset> AssetBundle::Build(size_t index) {
    Record& r = records_[index];
    const std::string what = "asset " + Quoted(r.name) + " of bundle " + Quoted(GetName());
    auto damaged = [&](const std::string& why) -> std::shared_ptr<Asset> {
        Log::Error("Cannot load " + what + ": " + why);
        return nullptr;
    };
    std::optional<std::string> payload;
    if (!r.entry.empty()) {
        payload = ReadEntry(r.entry);
        if (!payload) return damaged("its data is missing or damaged");
    }
    const AssetLoader* loader = AssetKinds::Find(r.kind);
    if (!loader || !loader->build) return damaged("no loader reads its kind");
    AssetSource source{r.name, r.meta, payload, [this](size_t i) { return LoadRecord(i); }};
    std::string why;
    if (auto asset = loader->build(source, why)) return asset;
    return damaged(why);
}

std::shared_ptr<Asset> AssetBundle::LoadRecord(size_t index) {
    if (index >= records_.size()) return nullptr;
    if (auto live = records_[index].loaded.lock(); live && !live->IsDestroyed()) return live;
    std::shared_ptr<Asset> asset = Build(index);
    if (!asset) return nullptr;
    records_[index].loaded = asset;
    AssetRegistry::Add(asset, listed_ ? GetInstanceID() : 0);
    return asset;
}

std::shared_ptr<Asset> AssetBundle::LoadAsset(std::string_view name, std::optional<AssetKind> kind) {
    size_t at = 0;
    if (!FindRecord(name, kind, &at)) return nullptr;
    return LoadRecord(at);
}

std::vector<std::shared_ptr<Asset>> AssetBundle::LoadAllAssets(std::optional<AssetKind> kind) {
    std::vector<std::shared_ptr<Asset>> out;
    for (size_t i = 0; i < records_.size(); ++i)
        if (!kind || records_[i].kind == *kind)
            if (auto a = LoadRecord(i)) out.push_back(std::move(a));
    return out;
}

std::vector<size_t> AssetBundle::RecordsUnder(std::string_view path, std::optional<AssetKind> kind) const {
    std::string key = ToLowerAscii(path);
    std::string folder = key.empty() ? key : key + "/";
    std::vector<size_t> out;
    for (size_t i = 0; i < records_.size(); ++i) {
        const Record& r = records_[i];
        if (kind && r.kind != *kind) continue;
        // Sprites of the sheet at the path, or anything inside the folder at the path.
        std::string atlas = ToLowerAscii(r.meta.value("atlas", std::string()));
        if (r.key == key || (!atlas.empty() && atlas == key) || r.key.rfind(folder, 0) == 0) out.push_back(i);
    }
    return out;
}

std::shared_ptr<AssetLoadRequest> AssetBundle::LoadAssetAsync(std::string_view name,
                                                              std::optional<AssetKind> kind) {
    auto op = std::make_shared<AssetLoadRequest>();
    Handle<AssetBundle> self(this);
    AssetOpQueue::Post([op, self, key = std::string(name), kind] {
        if (!self)
            Log::Error("Cannot load asset " + Quoted(key) + ": its bundle was unloaded");
        else if (auto a = self->LoadAsset(key, kind))
            op->assets_.push_back(std::move(a));
        op->Complete();
    });
    return op;
}

std::shared_ptr<AssetLoadRequest> AssetBundle::LoadAllAssetsAsync(std::optional<AssetKind> kind) {
    auto op = std::make_shared<AssetLoadRequest>();
    Handle<AssetBundle> self(this);
    std::string name = GetName();
    AssetOpQueue::Post([op, self, kind, name] {
        if (!self)
            Log::Error("Cannot load the assets of bundle " + Quoted(name) + ": it was unloaded");
        else
            op->assets_ = self->LoadAllAssets(kind);
        op->Complete();
    });
    return op;
}

void AssetBundle::Unload(bool unloadLoadedAssets) {
    AssetRegistry::ReleaseOwner(GetInstanceID(), unloadLoadedAssets);
    MarkDestroyed();
    if (!listed_) return;
    auto& bundles = OpenBundles();
    auto it = std::find_if(bundles.begin(), bundles.end(), [&](const auto& b) { return b.get() == this; });
    if (it == bundles.end()) return;
    std::unique_ptr<AssetBundle> self = std::move(*it);
    bundles.erase(it);
    // self goes here, freeing this object.
}

}  // namespace engine
