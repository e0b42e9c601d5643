#include "engine/assets/AssetBundle.h"

#include <simdjson.h>

#include <algorithm>
#include <map>

#include "engine/assets/AssetKinds.h"
#include "engine/assets/AssetOpQueue.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/assets/BundleManifest.h"
#include "engine/assets/BundleWriter.h"
#include "engine/assets/ContentLimits.h"
#include "engine/base/Log.h"
#include "engine/io/JsonDomParser.h"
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
    b->zip_ = path ? ZipReader::OpenFile(*path, &why) : ZipReader::OpenBytes(std::move(bytes), &why);
    if (!b->zip_) {
        Log::Error("Cannot open bundle " + label + ": " + why);
        return nullptr;
    }
    if (!b->ReadIndex(label)) return nullptr;
    return b;
}

namespace {

// One parser for every index read on a thread; it keeps its buffers from one open to the next.
simdjson::dom::parser& IndexParser() {
    thread_local simdjson::dom::parser parser = JsonDomParser();
    return parser;
}

// A value of the index as nlohmann would have read it (non-negative integers are unsigned).
nlohmann::json ToJson(simdjson::dom::element e) {
    using Type = simdjson::dom::element_type;
    switch (e.type()) {
        case Type::ARRAY: {
            nlohmann::json out = nlohmann::json::array();
            simdjson::dom::array items = e.get_array().value_unsafe();
            for (simdjson::dom::element v : items)
                out.push_back(ToJson(v));
            return out;
        }
        case Type::OBJECT: {
            nlohmann::json out = nlohmann::json::object();
            simdjson::dom::object members = e.get_object().value_unsafe();
            for (simdjson::dom::key_value_pair field : members)
                out[std::string(field.key)] = ToJson(field.value);
            return out;
        }
        case Type::INT64: {
            int64_t v = e.get_int64().value_unsafe();
            return v >= 0 ? nlohmann::json(static_cast<uint64_t>(v)) : nlohmann::json(v);
        }
        case Type::UINT64:
            return e.get_uint64().value_unsafe();
        case Type::DOUBLE:
            return e.get_double().value_unsafe();
        case Type::STRING:
            return std::string(e.get_string().value_unsafe());
        case Type::BOOL:
            return e.get_bool().value_unsafe();
        case Type::NULL_VALUE:
            break;
    }
    return nullptr;
}

// What a record says of itself: its name, kind and entry, each when it is a string.
struct RecordFields {
    std::string_view name, kind, entry;
    bool hasName = false, hasKind = false, hasEntry = false;
    bool entryMember = false;  // present, whatever its type
};

// The usual record has exactly the members name, kind and entry; anything else (more members, a
// member twice) is read through a JSON copy, which the record keeps.
bool PlainFields(simdjson::dom::object record, RecordFields& out) {
    bool name = false, kind = false;
    for (simdjson::dom::key_value_pair field : record) {
        std::string_view text;
        bool isString = field.value.get_string().get(text) == simdjson::SUCCESS;
        if (field.key == "name" && !name) {
            name = true;
            out.hasName = isString;
            out.name = text;
        } else if (field.key == "kind" && !kind) {
            kind = true;
            out.hasKind = isString;
            out.kind = text;
        } else if (field.key == "entry" && !out.entryMember) {
            out.entryMember = true;
            out.hasEntry = isString;
            out.entry = text;
        } else {
            return false;
        }
    }
    return true;
}

RecordFields JsonFields(const nlohmann::json& record) {
    RecordFields out;
    auto text = [&](const char* key, std::string_view& view) {
        auto it = record.find(key);
        if (it == record.end() || !it->is_string()) return false;
        view = it->get_ref<const std::string&>();
        return true;
    };
    out.hasName = text("name", out.name);
    out.hasKind = text("kind", out.kind);
    out.hasEntry = text("entry", out.entry);
    out.entryMember = record.contains("entry");
    return out;
}

void LowerAscii(std::string_view text, char* out) {
    for (size_t i = 0; i < text.size(); ++i) {
        auto ch = static_cast<unsigned char>(text[i]);
        out[i] = static_cast<char>(ch + (static_cast<unsigned char>(ch - 'A') < 26 ? 'a' - 'A' : 0));
    }
}

}  // namespace

bool AssetBundle::ReadIndex(const std::string& label) {
    auto refuse = [&](const std::string& why) {
        Log::Error("Cannot open bundle " + label + ": " + why);
        return false;
    };
    std::optional<std::string> text;
    if (int64_t at = zip_->IndexOf(bundle_format::kIndexEntry); at >= 0) {
        const uint64_t size = zip_->EntrySize(static_cast<size_t>(at));
        if (size > content_limits::kMaxEntryBytes)
            return refuse("its index holds " +
                          content_limits::TooLarge(size, content_limits::kMaxEntryBytes, "a bundle entry"));
        text = zip_->Read(static_cast<size_t>(at), simdjson::SIMDJSON_PADDING);
    }
    if (!text) return refuse("it has no readable index (not a bundle of this client)");
    simdjson::dom::element root;
    simdjson::dom::object index;
    std::string_view format;
    const simdjson::error_code parsed = IndexParser().parse(*text).get(root);
    if (parsed == simdjson::DEPTH_ERROR)
        return refuse("its index nests deeper than " + std::to_string(kJsonMaxDepth) + " levels");
    if (parsed || root.get_object().get(index) || index["format"].get_string().get(format) ||
        format != bundle_format::kFormatTag)
        return refuse("its index is not a bundle index of this client");
    simdjson::dom::element version;
    int64_t versionNumber = 0;
    if (index["version"].get(version) || version.get_int64().get(versionNumber) ||
        versionNumber != bundle_format::kIndexVersion) {
        std::string v = index["version"].get(version) ? std::string("none") : simdjson::to_string(version);
        return refuse("unknown index version " + v + " (this client reads version " +
                      std::to_string(bundle_format::kIndexVersion) + ")");
    }
    std::string_view name;
    if (index["name"].get_string().get(name) || name.empty()) return refuse("its index has no bundle name");
    name_ = std::string(name);
    simdjson::dom::element scenes;
    if (!index["scenes"].get(scenes) && scenes.get_bool().get(scenes_))
        return refuse("its index has a \"scenes\" flag that is not true or false");
    simdjson::dom::array assets;
    if (index["assets"].get_array().get(assets)) return refuse("its index has no asset list");

    if (text->size() > UINT32_MAX / 2) return refuse("its index is too large");
    records_.reserve(assets.size());
    // Per record its name, the name in lower case and its entry: at most twice the index text.
    strings_.reserve(text->size() + text->size() / 2);
    size_t slots = 1;
    while (slots < 2 * assets.size())
        slots *= 2;
    byKey_.assign(slots, 0);
    RecordFields fields;
    for (simdjson::dom::element a : assets) {
        auto malformed = [&] {
            return refuse("asset record " + std::to_string(records_.size()) + " is malformed");
        };
        simdjson::dom::object object;
        if (a.get_object().get(object)) return malformed();
        Record& r = records_.emplace_back();
        fields.hasName = fields.hasKind = fields.hasEntry = fields.entryMember = false;
        if (!PlainFields(object, fields)) {
            r.meta = static_cast<int32_t>(metas_.size());
            metas_.push_back(ToJson(a));
            fields = JsonFields(metas_.back());
        }
        if (!fields.hasName || !fields.hasKind || !AssetKindFromName(fields.kind, r.kind)) {
            records_.pop_back();
            return malformed();
        }
        if (fields.entryMember && !fields.hasEntry)
            return refuse("asset " + Quoted(fields.name) + " has a bad entry");
        const std::string_view name = fields.name;
        r.nameAt = static_cast<uint32_t>(strings_.size());
        r.nameSize = static_cast<uint32_t>(name.size());
        strings_ += name;
        strings_.resize(strings_.size() + name.size());
        LowerAscii(name, strings_.data() + r.nameAt + r.nameSize);
        r.entryMember = fields.entryMember;
        if (fields.hasEntry) {
            r.entryAt = static_cast<uint32_t>(strings_.size());
            r.entrySize = static_cast<uint32_t>(fields.entry.size());
            strings_ += fields.entry;
        }
        size_t slot = std::hash<std::string_view>{}(KeyOf(r)) & (slots - 1);
        while (byKey_[slot])
            slot = (slot + 1) & (slots - 1);
        byKey_[slot] = static_cast<uint32_t>(records_.size());
    }
    // References between records must point at records of the right kind (and so cannot loop).
    auto refersTo = [&](const nlohmann::json& v, AssetKind kind) {
        return v.is_number_unsigned() && v.get<size_t>() < records_.size() &&
               records_[v.get<size_t>()].kind == kind;
    };
    nlohmann::json scratch;
    std::map<AssetKind, const AssetLoader*> loaders;
    for (const Record& r : records_) {
        auto known = loaders.find(r.kind);
        if (known == loaders.end()) known = loaders.emplace(r.kind, AssetKinds::Find(r.kind)).first;
        const AssetLoader* loader = known->second;
        bool ok = loader && (loader->check ? loader->check(MetaOf(r, scratch), r.entrySize > 0, refersTo)
                                           : r.entrySize > 0);
        if (!ok) return refuse("asset " + Quoted(NameOf(r)) + " has a malformed record");
    }
    return true;
}

const nlohmann::json& AssetBundle::MetaOf(const Record& r, nlohmann::json& scratch) const {
    if (r.meta >= 0) return metas_[static_cast<size_t>(r.meta)];
    scratch = {{"name", NameOf(r)}, {"kind", AssetKindName(r.kind)}};
    if (r.entryMember) scratch["entry"] = EntryOf(r);
    return scratch;
}

std::optional<std::string> AssetBundle::ReadEntry(std::string_view entry) {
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

std::unique_ptr<AssetBundle> AssetBundle::OpenUnlistedBytes(std::string bytes, const std::string& label) {
    return Open(std::move(bytes), nullptr, label);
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
    if (byKey_.empty()) return nullptr;
    const std::string key = ToLowerAscii(name);
    // Records of one name were added in index order along the same probe sequence, so the first
    // match met is the first record of that name (and kind).
    const size_t mask = byKey_.size() - 1;
    for (size_t slot = std::hash<std::string_view>{}(key)&mask; byKey_[slot]; slot = (slot + 1) & mask) {
        size_t i = byKey_[slot] - 1;
        if (KeyOf(records_[i]) == key && (!kind || records_[i].kind == *kind)) {
            if (at) *at = i;
            return &records_[i];
        }
    }
    return nullptr;
}

bool AssetBundle::Contains(std::string_view assetName) const {
    return FindRecord(assetName, std::nullopt, nullptr);
}

std::vector<std::string> AssetBundle::AssetNames() const {
    std::vector<std::string> out;
    for (size_t i = 0; i < records_.size(); ++i) {
        size_t first = 0;
        FindRecord(NameOf(records_[i]), std::nullopt, &first);
        if (first == i) out.emplace_back(NameOf(records_[i]));
    }
    return out;
}

std::vector<std::string> AssetBundle::SceneNames() const {
    std::vector<std::string> out;
    for (const Record& r : records_)
        if (r.kind == AssetKind::Scene) out.emplace_back(NameOf(r));
    return out;
}

std::shared_ptr<Asset> AssetBundle::Build(size_t index, std::string& why) {
    const Record& r = records_[index];
    const std::string name(NameOf(r));
    const std::string what = "asset " + Quoted(name) + " of bundle " + Quoted(GetName());
    auto damaged = [&](const std::string& reason) -> std::shared_ptr<Asset> {
        why = reason;
        Log::Error("Cannot load " + what + ": " + reason);
        return nullptr;
    };
    std::optional<std::string> payload;
    if (r.entrySize > 0) {
        const int64_t at = zip_->IndexOf(EntryOf(r));
        const uint64_t size = at >= 0 ? zip_->EntrySize(static_cast<size_t>(at)) : 0;
        if (size > content_limits::kMaxEntryBytes)
            return damaged("its entry holds " +
                           content_limits::TooLarge(size, content_limits::kMaxEntryBytes, "a bundle entry"));
        payload = ReadEntry(EntryOf(r));
        if (!payload) return damaged("its data is missing or damaged");
    }
    const AssetLoader* loader = AssetKinds::Find(r.kind);
    if (!loader || !loader->build) return damaged("no loader reads its kind");
    nlohmann::json scratch;
    AssetSource source{name, MetaOf(r, scratch), payload, [this](size_t i) { return LoadRecord(i); },
                       GetName()};
    std::string reason;
    if (auto asset = loader->build(source, reason)) return asset;
    return damaged(reason);
}

std::shared_ptr<Asset> AssetBundle::LoadRecord(size_t index) {
    std::string why;
    return LoadRecord(index, why);
}

std::shared_ptr<Asset> AssetBundle::LoadRecord(size_t index, std::string& why) {
    if (index >= records_.size()) return nullptr;
    if (auto live = records_[index].loaded.lock(); live && !live->IsDestroyed()) return live;
    if (records_[index].building) {
        why = "it is being loaded: it names itself, directly or through the assets it names";
        Log::Error("Cannot load asset " + Quoted(NameOf(records_[index])) + " of bundle " +
                   Quoted(GetName()) + ": " + why);
        return nullptr;
    }
    struct Building {
        bool& flag;
        explicit Building(bool& f) : flag(f) { flag = true; }
        ~Building() { flag = false; }
    };
    std::shared_ptr<Asset> asset;
    {
        Building mark(records_[index].building);
        asset = Build(index, why);
    }
    if (!asset) return nullptr;
    records_[index].loaded = asset;
    AssetRegistry::Add(asset, listed_ ? GetInstanceID() : 0);
    return asset;
}

std::shared_ptr<Asset> AssetBundle::LoadAsset(std::string_view name, std::optional<AssetKind> kind) {
    std::string why;
    return LoadAsset(name, kind, why);
}

std::shared_ptr<Asset> AssetBundle::LoadAsset(std::string_view name, std::optional<AssetKind> kind,
                                              std::string& why) {
    size_t at = 0;
    if (!FindRecord(name, kind, &at)) return nullptr;
    return LoadRecord(at, why);
}

std::optional<AssetKind> AssetBundle::KindOf(std::string_view name) const {
    const Record* r = FindRecord(name, std::nullopt, nullptr);
    return r ? std::optional<AssetKind>(r->kind) : std::nullopt;
}

std::vector<std::shared_ptr<Asset>> AssetBundle::LoadAllAssets(std::optional<AssetKind> kind) {
    std::vector<std::shared_ptr<Asset>> out;
    for (size_t i = 0; i < records_.size(); ++i)
        if (!kind || records_[i].kind == *kind)
            if (auto a = LoadRecord(i)) out.push_back(std::move(a));
    return out;
}

std::string AssetBundle::AtlasKey(const Record& r) const {
    if (r.meta < 0) return {};
    const nlohmann::json& meta = metas_[static_cast<size_t>(r.meta)];
    auto atlas = meta.find("atlas");
    return atlas != meta.end() && atlas->is_string() ? ToLowerAscii(atlas->get_ref<const std::string&>())
                                                     : std::string();
}

std::vector<size_t> AssetBundle::RecordsUnder(std::string_view path, std::optional<AssetKind> kind) const {
    std::string key = ToLowerAscii(path);
    std::string folder = key.empty() ? key : key + "/";
    std::vector<size_t> out;
    for (size_t i = 0; i < records_.size(); ++i) {
        const Record& r = records_[i];
        if (kind && r.kind != *kind) continue;
        // Sprites of the sheet at the path, or anything inside the folder at the path.
        std::string_view own = KeyOf(r);
        if (own == key || own.starts_with(folder) || (!key.empty() && AtlasKey(r) == key)) out.push_back(i);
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
