#include "engine/assets/AssetBundle.h"


#include <algorithm>
#include <cstring>

#include "engine/assets/AssetOpQueue.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/assets/AudioClip.h"
#include "engine/assets/BundleManifest.h"
#include "engine/assets/BundleWriter.h"
#include "engine/assets/Material.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/core/Log.h"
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

bool ReadShape(const nlohmann::json& m, SpriteShape& s) {
    auto floats = [&](const char* key, float* out, size_t n) {
        if (!m.contains(key)) return true;
        const auto& a = m[key];
        if (!a.is_array() || a.size() != n) return false;
        for (size_t i = 0; i < n; ++i) {
            if (!a[i].is_number()) return false;
            out[i] = a[i].get<float>();
        }
        return true;
    };
    float rect[4] = {0, 0, 0, 0}, pivot[2] = {0.5f, 0.5f}, border[4] = {0, 0, 0, 0};
    if (!floats("rect", rect, 4) || !floats("pivot", pivot, 2) || !floats("border", border, 4)) return false;
    s.rect = Rect(rect[0], rect[1], rect[2], rect[3]);
    s.pivot = Vector2(pivot[0], pivot[1]);
    s.border = Vector4(border[0], border[1], border[2], border[3]);
    if (m.contains("pixelsPerUnit")) {
        if (!m["pixelsPerUnit"].is_number()) return false;
        s.pixelsPerUnit = m["pixelsPerUnit"].get<float>();
    }
    return true;
}

}  // namespace

std::shared_ptr<Sprite> SpriteAtlas::GetSprite(std::string_view name) const {
    std::string key = ToLowerAscii(name);
    for (const auto& s : sprites_)
        if (ToLowerAscii(s->GetName()) == key) return s;
    return nullptr;
}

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
            Log::Error("Cannot open bundle " + label + ": not a zip archive, or a truncated one (empty file)");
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
        bool ok = true;
        switch (r.kind) {
            case AssetKind::Sprite:
                ok = r.meta.contains("texture") && refersTo(r.meta["texture"], AssetKind::Texture);
                break;
            case AssetKind::SpriteAtlas:
                ok = r.meta.contains("texture") && refersTo(r.meta["texture"], AssetKind::Texture) &&
                     r.meta.contains("sprites") && r.meta["sprites"].is_array();
                if (ok)
                    for (const auto& s : r.meta["sprites"])
                        ok = ok && refersTo(s, AssetKind::Sprite);
                break;
            case AssetKind::Material:
            case AssetKind::AudioClip:
                break;
            default:
                ok = !r.entry.empty();
        }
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
    switch (r.kind) {
        case AssetKind::Text:
            return std::make_shared<TextAsset>(r.name, std::move(*payload));
        case AssetKind::Template:
        case AssetKind::Scene:
        case AssetKind::Config: {
            nlohmann::json doc = nlohmann::json::parse(*payload, nullptr, false);
            if (doc.is_discarded()) return damaged("its JSON does not parse");
            return std::make_shared<JsonAsset>(r.kind, r.name, std::move(doc));
        }
        case AssetKind::Manifest: {
            nlohmann::json doc = nlohmann::json::parse(*payload, nullptr, false);
            std::string why;
            auto m = doc.is_discarded() ? nullptr : BundleManifest::FromJson(doc, &why);
            if (!m) return damaged(why.empty() ? "its JSON does not parse" : why);
            m->SetName(r.name);
            return m;
        }
        case AssetKind::Texture: {
            std::string why;
            auto t = Texture::FromPng(r.name, *payload, &why);
            if (!t) return damaged(why);
            return t;
        }
        case AssetKind::Sprite: {
            auto tex = std::dynamic_pointer_cast<Texture>(LoadRecord(r.meta["texture"].get<size_t>()));
            SpriteShape shape;
            if (!tex) return damaged("its texture cannot be loaded");
            if (!ReadShape(r.meta, shape)) return damaged("its shape is malformed");
            return std::make_shared<Sprite>(r.name, tex, shape, r.meta.value("atlas", std::string()));
        }
        case AssetKind::SpriteAtlas: {
            auto tex = std::dynamic_pointer_cast<Texture>(LoadRecord(r.meta["texture"].get<size_t>()));
            if (!tex) return damaged("its texture cannot be loaded");
            std::vector<std::shared_ptr<Sprite>> sprites;
            for (const auto& s : r.meta["sprites"]) {
                auto sprite = std::dynamic_pointer_cast<Sprite>(LoadRecord(s.get<size_t>()));
                if (!sprite) return damaged("one of its sprites cannot be loaded");
                sprites.push_back(std::move(sprite));
            }
            return std::make_shared<SpriteAtlas>(r.name, tex, std::move(sprites));
        }
        case AssetKind::AudioClip: {
            const auto& m = r.meta;
            if (!m.contains("length") || !m["length"].is_number() || !m.contains("channels") ||
                !m["channels"].is_number_integer() || !m.contains("frequency") ||
                !m["frequency"].is_number_integer())
                return damaged("its metadata is malformed");
            std::vector<float> samples;
            if (payload) {
                if (payload->size() % sizeof(float) != 0) return damaged("its samples are truncated");
                samples.resize(payload->size() / sizeof(float));
                std::memcpy(samples.data(), payload->data(), payload->size());
            }
            return std::make_shared<AudioClip>(r.name, m["length"].get<float>(), m["channels"].get<int>(),
                                               m["frequency"].get<int>(), std::move(samples));
        }
        case AssetKind::Material: {
            const auto& m = r.meta;
            if (!m.contains("shader") || !m["shader"].is_string()) return damaged("it names no shader");
            return std::make_shared<Material>(r.name, m["shader"].get<std::string>(),
                                              m.value("properties", nlohmann::json::object()));
        }
    }
    return damaged("unknown kind");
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
