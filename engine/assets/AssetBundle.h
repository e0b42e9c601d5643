#pragma once
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/base/Object.h"
#include "engine/io/ZipReader.h"
#include "engine/world/AsyncOp.h"

namespace engine {

class AssetBundle;

// An asynchronous bundle open: done on a later frame; the bundle is none when the open failed.
class BundleOpenRequest : public AsyncOp {
  public:
    AssetBundle* Bundle() const { return bundle_.Get(); }

  private:
    friend class AssetBundle;
    Handle<AssetBundle> bundle_;
};

// An asynchronous asset load: done on a later frame. Asset() is the first asset delivered (none
// when nothing matched); AllAssets() everything a load-all delivered.
class AssetLoadRequest : public AsyncOp {
  public:
    std::shared_ptr<Asset> GetAsset() const { return assets_.empty() ? nullptr : assets_.front(); }
    const std::vector<std::shared_ptr<Asset>>& AllAssets() const { return assets_; }

  private:
    friend class AssetBundle;
    std::vector<std::shared_ptr<Asset>> assets_;
};

// An open bundle file (docs/bundle-format.md). Open bundles are owned by the layer and listed by
// name; only one bundle of a name is open at a time. Asset names are matched without regard to
// case. An asset loaded twice while the bundle is open is the same object. Loaded assets are
// filed in the AssetRegistry; loaders hand out std::shared_ptr, a reference that keeps an asset
// from the unused-asset sweep.
//
// Failures (a missing, damaged, truncated or foreign file, an unknown index version, a name that
// is open already) are logged and give none; nothing throws.
class AssetBundle : public Object {
  public:
    ~AssetBundle() override;

    static AssetBundle* OpenFile(const std::string& path);
    static AssetBundle* OpenBytes(std::string bytes, const std::string& label = "<memory>");
    static std::shared_ptr<BundleOpenRequest> OpenFileAsync(const std::string& path);
    static std::shared_ptr<BundleOpenRequest> OpenBytesAsync(std::string bytes,
                                                             const std::string& label = "<memory>");
    // A bundle that is not listed among the open bundles (the built-in resources).
    static std::unique_ptr<AssetBundle> OpenUnlisted(const std::string& path);
    // The same from bytes (the packer's look into the bundles it built).
    static std::unique_ptr<AssetBundle> OpenUnlistedBytes(std::string bytes, const std::string& label);

    static AssetBundle* Find(std::string_view name);
    static std::vector<AssetBundle*> AllOpen();
    static void UnloadAll(bool unloadLoadedAssets);

    // True for a bundle of scenes: it holds scene descriptions only.
    bool IsSceneBundle() const { return scenes_; }
    bool Contains(std::string_view assetName) const;
    // Every asset name in index order, each once; the scenes of a scene bundle.
    std::vector<std::string> AssetNames() const;
    std::vector<std::string> SceneNames() const;

    // By name, of a kind or of any kind (the first record of that name). None when absent or damaged.
    std::shared_ptr<Asset> LoadAsset(std::string_view name, std::optional<AssetKind> kind = std::nullopt);
    // The same, with the reason in why when the bundle has such a record and it does not load (the
    // text of the error line the load logs); why is left empty when there is no such record.
    std::shared_ptr<Asset> LoadAsset(std::string_view name, std::optional<AssetKind> kind, std::string& why);
    // The kind of the first record of that name, read from the index without loading it.
    std::optional<AssetKind> KindOf(std::string_view name) const;
    template <class T>
    std::shared_ptr<T> LoadAsset(std::string_view name) {
        return std::dynamic_pointer_cast<T>(LoadAsset(name, AssetKindOf<T>::value));
    }
    std::vector<std::shared_ptr<Asset>> LoadAllAssets(std::optional<AssetKind> kind = std::nullopt);
    std::shared_ptr<AssetLoadRequest> LoadAssetAsync(std::string_view name,
                                                     std::optional<AssetKind> kind = std::nullopt);
    std::shared_ptr<AssetLoadRequest> LoadAllAssetsAsync(std::optional<AssetKind> kind = std::nullopt);

    // Closes the bundle (its handles read none from now). With unloadLoadedAssets the assets
    // loaded from it are destroyed too (their handles read none; shared_ptr holders keep memory
    // but see IsDestroyed); without, they stay alive as assets of no bundle, until the sweep finds
    // them unreferenced. The object is freed at once: keep a Handle, not the pointer.
    void Unload(bool unloadLoadedAssets);

    // Asset names as stored for a path: the names the prefix matches (built-in load-all by folder).
    std::vector<size_t> RecordsUnder(std::string_view path, std::optional<AssetKind> kind) const;
    // A record that is being built when its own load (through a reference or another record it
    // names) asks for it again is refused, so that records naming each other cannot recurse.
    std::shared_ptr<Asset> LoadRecord(size_t index);
    std::shared_ptr<Asset> LoadRecord(size_t index, std::string& why);

  private:
    // A record of the index. Each record's name, the name in lower case and its entry name sit in
    // one buffer, so that opening a bundle of many assets costs no allocation per record; only
    // records with members beyond name, kind and entry keep a JSON copy.
    struct Record {
        uint32_t nameAt = 0, nameSize = 0;    // in strings_, the lower-case name right after it
        uint32_t entryAt = 0, entrySize = 0;  // in strings_; size 0: no payload
        AssetKind kind = AssetKind::Text;
        int32_t meta = -1;         // in metas_; -1: the record is its name, kind and entry
        bool entryMember = false;  // the record has an "entry" member (an empty one means none)
        bool building = false;     // its loader is running
        std::weak_ptr<Asset> loaded;
    };

    AssetBundle() = default;
    static std::unique_ptr<AssetBundle> Open(std::string bytes, const std::string* path,
                                             const std::string& label);
    static AssetBundle* List(std::unique_ptr<AssetBundle> bundle);
    bool ReadIndex(const std::string& label);
    std::optional<std::string> ReadEntry(std::string_view entry);
    std::shared_ptr<Asset> Build(size_t index, std::string& why);
    const Record* FindRecord(std::string_view name, std::optional<AssetKind> kind, size_t* at) const;
    std::string_view NameOf(const Record& r) const {
        return std::string_view(strings_).substr(r.nameAt, r.nameSize);
    }
    std::string_view KeyOf(const Record& r) const {
        return std::string_view(strings_).substr(r.nameAt + r.nameSize, r.nameSize);
    }
    std::string_view EntryOf(const Record& r) const {
        return std::string_view(strings_).substr(r.entryAt, r.entrySize);
    }
    // The lower-case name of the sprite sheet a sprite was cut from; empty for other records.
    std::string AtlasKey(const Record& r) const;
    // The whole index record, as loaders and checks read it: the kept copy, or one made in scratch.
    const nlohmann::json& MetaOf(const Record& r, nlohmann::json& scratch) const;

    std::string label_;
    std::unique_ptr<ZipReader> zip_;
    bool scenes_ = false;
    bool listed_ = false;
    std::vector<Record> records_;
    std::string strings_;
    std::vector<nlohmann::json> metas_;
    // Open addressing over the lower-case names: record position + 1, 0 for a free slot.
    std::vector<uint32_t> byKey_;
};

}  // namespace engine
