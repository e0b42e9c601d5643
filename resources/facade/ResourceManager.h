#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/assets/BuiltInResources.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/world/Component.h"
#include "resources/pools/PoolRootType.h"

namespace engine {
class Asset;
class SceneObject;
class Sprite;
}  // namespace engine
namespace GameBase {
class GameObjectPool;
}
class PooledActorCtrl;

namespace ClientFramework {

// What a load hands its callback: the template or the actor controller (an engine object), or the
// pool of a pooled load; none in both when the load failed.
struct LoadedResource {
    engine::Object* object = nullptr;
    std::shared_ptr<GameBase::GameObjectPool> pool;
};

// The reference record of one counted asset.
struct PreloadInfo {
    int32_t iRefCount = 1;
    int32_t iReserved = 0;
    bool bPreload = false;
    bool bPool = false;
};

// The one door through which scripts and native code load resources. Every load goes to the asset
// bundles (ResourceBundles); the facade adds request ids with completion callbacks that a caller may
// close before the load finishes, reference counts per asset name (releasing the bundle hold, and
// the pool of a pooled asset with its last reference), the start of the bundle system, reads of
// configuration, script and other files, and reads of the built-in resources. Main thread only.
class ResourceManager : public engine::Component {
  public:
    // Receives the loaded template, pool or actor controller, or none.
    using ObjectCallback = std::function<void(const LoadedResource&)>;

    // The facade, made at the first call on the parent object (or a new object "_ResourceManager"),
    // kept across scenes; later calls ignore the argument.
    static ResourceManager* GetInst(engine::SceneObject* parent = nullptr);

    // Starts the bundle system once; the callback runs when it is ready (at once when it is). Calls
    // made while it starts are queued and each is called when it is ready.
    void LoadResource(std::function<void()> initOK);
    bool ResourceLoadOk = false;
    bool ResourceLoading = false;

    // --- Templates -------------------------------------------------------------------------------
    // A request id; the template (or none) arrives in the callback. Names holding "_Panel" are not
    // counted.
    static int32_t LoadPrefabAsync(const std::string& assetName, ObjectCallback callback = nullptr);
    // From a bundle that is open already, without a holder, id or record.
    static engine::Object* LoadPrefabSync(const std::string& assetName);
    // The request's callback will not be called. Its caller still gives its reference back with
    // ReleaseResource; the bundle hold goes back once, when both the load has arrived and the caller
    // has released, in whichever order they come.
    static void CloseCallBack(int32_t id);
    // Gives back one reference of the name (and one bundle hold); the last reference of a pooled
    // asset destroys its pool.
    static void ReleaseResource(const std::string& assetName);
    // Forgets every open request and record; ids start again from 1.
    static void Reset();
    void Print();
    static void PreloadLog() {}

    // --- Pools and actors ------------------------------------------------------------------------
    static int32_t LoadPrefabAsyncAndCreatePool(const std::string& prefabName, ObjectCallback action,
                                                PoolRootType rootType, bool preload);
    static int32_t LoadPrefabAsyncAndCreatePool(const std::string& prefabName,
                                                ObjectCallback action = nullptr) {
        return LoadPrefabAsyncAndCreatePool(prefabName, std::move(action), PoolRootType::OTHER, false);
    }
    // One pooled load per entry, in order, with the preload flag; the callback hears each pool.
    void PreloadPrefabListAsync(const std::vector<std::pair<std::string, PoolRootType>>& entries,
                                const ObjectCallback& callback);
    // One ReleaseResource per name that has a pool.
    void ClearPoolByList(const std::vector<std::string>& names);
    static int32_t LoadPrefabAsyncAndCreateActorCtrl(int32_t formationId, int32_t forceId, float x, float y,
                                                     float z, float faceX, float faceZ,
                                                     const std::string& prefabName, int32_t modelScale,
                                                     ObjectCallback action);
    static PooledActorCtrl* LoadPrefabSyncAndCreateActorCtrl(int32_t formationId, int32_t forceId, float x,
                                                             float y, float z, float faceX, float faceZ,
                                                             const std::string& prefabName,
                                                             int32_t modelScale = 100);

    // --- Files -----------------------------------------------------------------------------------
    // The text: none for a missing file, "" while the bundle module does not exist.
    static std::optional<std::string> LoadConfig(const std::string& path);
    static std::optional<std::string> LoadMultiVersionConfig(const std::string& path) {
        return LoadConfig(path);
    }
    static std::optional<std::string> LoadMultiLngConfig(const std::string& path) { return LoadConfig(path); }
    // The bytes: none for a missing file or without the bundle module.
    static std::optional<std::string> LoadConfigBytes(const std::string& path);
    static std::optional<std::string> LoadMultiVersionConfigBytes(const std::string& path) {
        return LoadConfigBytes(path);
    }
    static std::optional<std::string> LoadMultiLngConfigBytes(const std::string& path) {
        return LoadConfigBytes(path);
    }
    // engine::Error for a missing file or without the bundle module.
    static std::string LoadFile(const std::string& path, const std::string& extension = ".json");
    static std::optional<std::string> LoadLuaFile(const std::string& path);
    // "folder/file" -> "folder/<variant>/file"; engine::Error for a path without "/".
    static std::string GetDefaultConfigPath(const std::string& path);
    static std::string GetConfigVariantName();
    static bool CheckAndListenLoadFinish(std::function<void()> callback);

    // --- Built-in resources ----------------------------------------------------------------------
    template <class T>
    static std::shared_ptr<T> LoadFromLocalRes(const std::string& path) {
        auto asset = engine::BuiltInResources::Load<T>(path);
        return asset && !asset->IsDestroyed() ? asset : nullptr;
    }
    template <class T>
    static std::shared_ptr<T> LoadAllFromLocalRes(const std::string& path, int32_t index) {
        auto all = engine::BuiltInResources::LoadAll(path, engine::AssetKindOf<T>::value);
        if (index < 0 || static_cast<size_t>(index) >= all.size()) return nullptr;
        return std::dynamic_pointer_cast<T>(all[static_cast<size_t>(index)]);
    }
    static engine::Sprite* LoadSpriteFromResources(const std::string& path, const std::string& spriteName);
    static engine::Object* LoadPrefabFromResource(const std::string& path);

    // The first facade made becomes the instance, however it was added (the shell's registry may
    // add it to the application object).
    void OnCreate() override;

    // --- Internal steps and inspection -----------------------------------------------------------
    static int32_t RegisterCallback(ObjectCallback callback, const std::string& assetName = {});
    // The completion of the request with this id and serial (the serial RegisterCallback gave it).
    static void OnPrefabLoaded(int32_t id, uint64_t serial, const std::string& assetName,
                               engine::Object* loaded);
    static const PreloadInfo* FindRecord(const std::string& assetName);
    static size_t RecordCount() { return PreloadDict().size(); }
    static bool HasCallback(int32_t id) { return CallbackDict().count(id) != 0; }
    static size_t ClosedLoadCount() { return ClosedDict().size(); }
    static int32_t LastCallbackId() { return m_iCallbackId; }
    // Back to the class's first state, the instance forgotten (tests).
    static void ResetClassState();

  private:
    struct Record {
        PreloadInfo info;
        uint64_t order = 0;  // first counted, for Print
    };
    static std::unordered_map<std::string, Record>& PreloadDict();
    // An open request: its callback and a serial unique for the run, so a completion removes its
    // own entry and never a newer request that a reset let reuse the id.
    struct Pending {
        ObjectCallback callback;
        uint64_t serial = 0;
        std::string assetName;
    };
    static std::map<int32_t, Pending>& CallbackDict();
    // A closed request whose load has not arrived, by serial. Its bundle hold is taken only when
    // the bundle arrives, so a caller's release before then is kept here and given back at the
    // completion; a completion before the caller's release leaves the hold to that release.
    struct Closed {
        std::string assetName;
        bool released = false;
    };
    static std::map<uint64_t, Closed>& ClosedDict();
    // Ends a closed request's wait for its caller's release, if one of the name is waiting.
    static bool TakeReleaseIntoClosedLoad(const std::string& assetName);
    static int32_t LoadTemplate(const std::string& assetName, ObjectCallback callback);
    static void Count(const std::string& assetName, bool pooled, bool preload);
    static PooledActorCtrl* SpawnActor(GameBase::GameObjectPool& pool, const engine::Vector3& position,
                                       const engine::Quaternion& rotation, const std::string& prefabName,
                                       int32_t modelScale, int32_t formationId, int32_t forceId);
    void StartUpFinished();

    inline static int32_t m_iCallbackId = 0;
    inline static uint64_t nextRecord_ = 0;
    inline static uint64_t nextSerial_ = 0;
    std::vector<std::function<void()>> waitingInitOK_;
};

}  // namespace ClientFramework
