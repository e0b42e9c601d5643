/*
 * Loads prefabs by name, counts who holds them and builds pools and pooled actors on top, while
 * config, script and file reads go straight to ResourceBundles. An async load files its callback
 * under an id and a serial; the completion comes back to OnPrefabLoaded, which runs the callback
 * or settles a load that was closed or reset meanwhile. The record table, the pending callbacks
 * and the closed loads are shared by the class and emptied together by Reset. LoadResource starts
 * the bundle system and tells the queued callers once it is ready.
 */
#include "resources/facade/ResourceManager.h"

#include <algorithm>
#include <exception>

#include "engine/assets/Asset.h"
#include "engine/assets/Sprite.h"
#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/base/StaticState.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"
#include "resources/ResourceBundles.h"
#include "resources/ResourcesPorts.h"
#include "resources/pools/GameObjectPool.h"
#include "resources/pools/PoolModule.h"
#include "resources/pools/PooledActorCtrl.h"
#include "shell/DebugLog.h"
#include "shell/LuaHelper.h"
#include "shell/Port.h"
#include "shell/framework/MyComponentCtrl.h"

namespace ClientFramework {

namespace {

engine::Handle<ResourceManager>& Instance() {
    static engine::Handle<ResourceManager> instance;
    return instance;
}

// Panels loaded through LoadPrefabAsync get no record, so ReleaseResource has to recognise them by
// name. The match may stand anywhere: "Shop_PanelSmall" counts too.
bool IsPanel(const std::string& name) {
    return name.find("_Panel") != std::string::npos;
}

// Callbacks are boundaries: a failing one (a script error) is logged and the facade goes on.
template <class F, class... Args>
void CallSafely(const char* what, const F& f, Args&&... args) {
    if (!f) return;
    try {
        f(std::forward<Args>(args)...);
    } catch (const std::exception& e) {
        engine::Log::Exception(std::string("[ResourceManager]") + what + " failed: " + e.what());
    }
}

// Height is left out of the direction, so the model stays upright; faceX 1 with faceZ 0 looks
// along +x.
engine::Quaternion FacingRotation(float faceX, float faceZ) {
    return engine::Quaternion::LookRotation(engine::Vector3{faceX, 0, faceZ}, engine::Vector3::up);
}

}  // namespace

// A local static is built on first use, so the table can be reached whatever the order in which
// global objects are initialised.
std::unordered_map<std::string, ResourceManager::Record>& ResourceManager::PreloadDict() {
    static std::unordered_map<std::string, Record> dict;
    return dict;
}

std::map<int32_t, ResourceManager::Pending>& ResourceManager::CallbackDict() {
    static std::map<int32_t, Pending> dict;
    return dict;
}

std::map<uint64_t, ResourceManager::Closed>& ResourceManager::ClosedDict() {
    static std::map<uint64_t, Closed> dict;
    return dict;
}

ResourceManager* ResourceManager::GetInst(engine::SceneObject* parent) {
    if (ResourceManager* m = Instance().Get()) return m;
    Instance().Reset(MyComponentCtrl::Attach<ResourceManager>("_ResourceManager", false, parent, true, true));
    return Instance().Get();
}

void ResourceManager::OnCreate() {
    if (!Instance()) Instance().Reset(this);
}

void ResourceManager::ResetClassState() {
    Reset();
    Instance().Reset();
}

// --- Start ---------------------------------------------------------------------------------------

void ResourceManager::LoadResource(std::function<void()> initOK) {
    engine::Log::Info("[ResMgr] Init ab system.");
    if (ResourceLoadOk) {
        if (initOK) initOK();
        return;
    }
    // Every caller is told when the system is ready, also those that ask while it starts.
    if (initOK) waitingInitOK_.push_back(std::move(initOK));
    // The caller is queued before this test, so a request during start-up waits for the running
    // start instead of launching another.
    if (ResourceLoading) return;
    ResourceLoading = true;
    // The start may outlast the manager, so its callbacks touch the manager only if the handle
    // still gives one.
    engine::Handle<ResourceManager> self(this);
    ResourceBundles::Get().StartUp(
        [self] {
            if (ResourceManager* m = self.Get()) m->StartUpFinished();
        },
        [self] {
            // The callers stay queued: the next LoadResource starts again and tells them then.
            engine::Log::Error("[ResMgr] the bundle system could not start");
            if (ResourceManager* m = self.Get()) m->ResourceLoading = false;
        });
}

void ResourceManager::StartUpFinished() {
    // Set before the callbacks run, so that one calling LoadResource again is answered at once
    // rather than queued.
    ResourceLoadOk = true;
    ResourceLoading = false;
    CallSafely("the UI asset configuration reload",
               [] { shell::Port<UiConfigPort>::Get().ReloadUIConfig(); });
    std::vector<std::function<void()>> waiting = std::move(waitingInitOK_);
    waitingInitOK_.clear();
    for (const auto& initOK : waiting)
        CallSafely("a start-up callback", initOK);
}

// --- Requests and records ------------------------------------------------------------------------

int32_t ResourceManager::RegisterCallback(ObjectCallback callback, const std::string& assetName) {
    ++m_iCallbackId;
    // The serial identifies the load, because ids start again at 1 after Reset while serials run
    // on. A load with id 1 and serial 5 from before a reset cannot be taken for a later one with
    // id 1 and serial 6.
    CallbackDict()[m_iCallbackId] = Pending{std::move(callback), ++nextSerial_, assetName};
    return m_iCallbackId;
}

void ResourceManager::OnPrefabLoaded(int32_t id, uint64_t serial, const std::string& assetName,
                                     engine::Object* loaded) {
    auto& callbacks = CallbackDict();
    auto it = callbacks.find(id);
    // An id that is gone, or now belongs to another serial, means this load was closed or reset,
    // so the hold it has just gained must be settled instead of delivered.
    if (it == callbacks.end() || it->second.serial != serial) {
        auto closed = ClosedDict().find(serial);
        if (closed == ClosedDict().end()) {
            // Reset while loading: the records went with the reset, so nobody will release this
            // hold but the completion.
            ResourceBundles::Get().ReleaseResource(assetName, "", true);
            return;
        }
        // Closed: the hold goes back once, with the caller's release. Given back here only when
        // that release came first; else the release to come gives it back.
        const bool released = closed->second.released;
        ClosedDict().erase(closed);
        if (released) ResourceBundles::Get().ReleaseResource(assetName, "", true);
        return;
    }
    // Run before the id goes, so the callback may close or release; held by value, as it may also
    // reset the table.
    const Pending pending = it->second;
    CallSafely("a load callback", pending.callback, LoadedResource{loaded, nullptr});
    // The callback may have reset the tables and started a load that got the same id; comparing
    // serials keeps that new entry. The earlier iterator may be dead by now, hence the second
    // search.
    if (auto again = callbacks.find(id); again != callbacks.end() && again->second.serial == pending.serial)
        callbacks.erase(again);
}

// Adds one holder for a name. The first load creates the record and settles bPreload; later ones
// raise the count and can turn bPool on but not off, so a pool made by any of them is still
// destroyed at the last release.
void ResourceManager::Count(const std::string& assetName, bool pooled, bool preload) {
    auto& dict = PreloadDict();
    auto it = dict.find(assetName);
    if (it != dict.end()) {
        ++it->second.info.iRefCount;
        if (pooled) it->second.info.bPool = true;
        return;
    }
    Record record;
    record.info.bPreload = preload;
    record.info.bPool = pooled;
    record.order = nextRecord_++;
    dict.emplace(assetName, record);
}

const PreloadInfo* ResourceManager::FindRecord(const std::string& assetName) {
    auto it = PreloadDict().find(assetName);
    return it == PreloadDict().end() ? nullptr : &it->second.info;
}

int32_t ResourceManager::LoadPrefabAsync(const std::string& assetName, ObjectCallback callback) {
    if (!IsPanel(assetName)) Count(assetName, false, false);
    return LoadTemplate(assetName, std::move(callback));
}

int32_t ResourceManager::LoadTemplate(const std::string& assetName, ObjectCallback callback) {
    const int32_t id = RegisterCallback(std::move(callback), assetName);
    // Read before the load starts, since a request made during it would move nextSerial_ on. The
    // completion captures values and no manager, so it does not depend on one being alive.
    const uint64_t serial = nextSerial_;
    ResourceBundles::Get().LoadPrefabAsync(
        assetName,
        [id, serial, assetName](std::shared_ptr<engine::Asset> asset) {
            OnPrefabLoaded(id, serial, assetName, asset.get());
        },
        "");
    return id;
}

engine::Object* ResourceManager::LoadPrefabSync(const std::string& assetName) {
    return ResourceBundles::Get().LoadPrefabSync(assetName, "").get();
}

// Closing stops the callback, not the load. The serial moves to ClosedDict so that the completion
// can tell whether the caller's release has already come. An unknown id is ignored.
void ResourceManager::CloseCallBack(int32_t id) {
    auto it = CallbackDict().find(id);
    if (it == CallbackDict().end()) return;
    ClosedDict().emplace(it->second.serial, Closed{it->second.assetName, false});
    CallbackDict().erase(it);
}

bool ResourceManager::TakeReleaseIntoClosedLoad(const std::string& assetName) {
    // The table is ordered by serial, so the oldest closed load of the name takes the release. One
    // release marks one load: with two closed loads of "a" still running, two releases are
    // absorbed and a third finds no taker.
    for (auto& [serial, closed] : ClosedDict())
        if (!closed.released && closed.assetName == assetName) {
            closed.released = true;
            return true;
        }
    return false;
}

// Pairs one release with one load, whichever ends first. Load, close, release: the release is
// noted in ClosedDict and the completion gives the hold back. Load, close, completion, release:
// the entry is gone by then, so the release goes to the bundles directly.
void ResourceManager::ReleaseResource(const std::string& assetName) {
    auto& dict = PreloadDict();
    auto it = dict.find(assetName);
    if (it == dict.end()) {
        if (IsPanel(assetName)) {
            if (!TakeReleaseIntoClosedLoad(assetName))
                ResourceBundles::Get().ReleaseResource(assetName, "", true);
            return;
        }
        engine::Log::Error("[ReleaseResource]not preload this assetbundle:" + assetName);
        LuaHelper::LogScriptTraceback(false);
        return;
    }
    // A count of 1 means the last holder: the record goes, and its pool with it if a load asked
    // for one. The flag is copied first because erase ends the record. A count of 3 just drops to
    // 2 and leaves the pool alone.
    if (it->second.info.iRefCount == 1) {
        const bool pooled = it->second.info.bPool;
        dict.erase(it);
        if (pooled)
            if (PoolModule* pools = PoolModule::Find(); pools && pools->HasPool(assetName))
                pools->DestroyPool(true, assetName);
    } else {
        --it->second.info.iRefCount;
    }
    if (!TakeReleaseIntoClosedLoad(assetName)) ResourceBundles::Get().ReleaseResource(assetName, "", true);
}

void ResourceManager::Reset() {
    // nextSerial_ is not set back, because loads still running carry the old serials. Their
    // completions find no entry in either table and give their holds back.
    m_iCallbackId = 0;
    PreloadDict().clear();
    CallbackDict().clear();
    ClosedDict().clear();
}

void ResourceManager::Print() {
    std::vector<std::pair<uint64_t, const std::string*>> names;
    for (const auto& [name, record] : PreloadDict())
        names.emplace_back(record.order, &name);
    // The table has no order of its own; sorting by record number prints the names in the order
    // they were first counted.
    std::sort(names.begin(), names.end());
    for (const auto& entry : names)
        engine::Log::Info("[m_kPreloadDict]" + *entry.second);
}

// --- Pools and actors ----------------------------------------------------------------------------

int32_t ResourceManager::LoadPrefabAsyncAndCreatePool(const std::string& prefabName, ObjectCallback action,
                                                      PoolRootType rootType, bool preload) {
    // Recorded as pooled before the load begins, so the last ReleaseResource for the name also
    // destroys the pool. The pool is prepared in the load callback, so closing the returned id
    // before completion means that step does not run.
    Count(prefabName, true, preload);
    // The pool-ready step: the pool is prepared by name (the registry loads its template itself,
    // under its own holder), then the caller hears it.
    return LoadTemplate(prefabName, [prefabName, rootType, action](const LoadedResource&) {
        std::shared_ptr<GameBase::GameObjectPool> pool = PoolModule::PreloadPrefabSync(prefabName, rootType);
        if (action) action(LoadedResource{nullptr, pool});
    });
}

void ResourceManager::PreloadPrefabListAsync(const std::vector<std::pair<std::string, PoolRootType>>& entries,
                                             const ObjectCallback& callback) {
    // An entry counts as a holder of its own and reports separately to the callback. The ids are
    // dropped, so the caller gets nothing to close these loads with.
    for (const auto& [name, rootType] : entries)
        LoadPrefabAsyncAndCreatePool(name, callback, rootType, true);
}

void ResourceManager::ClearPoolByList(const std::vector<std::string>& names) {
    PoolModule* pools = PoolModule::Find();
    if (!pools) return;
    std::vector<std::string> pooled;
    // Names are gathered first, because ReleaseResource can destroy pools and so change what
    // HasPool answers. A listing drops one hold, so a pool with 2 holders outlives one call that
    // names it once.
    for (const std::string& name : names)
        if (pools->HasPool(name)) pooled.push_back(name);
    for (const std::string& name : pooled)
        ReleaseResource(name);
}

PooledActorCtrl* ResourceManager::SpawnActor(GameBase::GameObjectPool& pool, const engine::Vector3& position,
                                             const engine::Quaternion& rotation,
                                             const std::string& prefabName, int32_t modelScale,
                                             int32_t formationId, int32_t forceId) {
    engine::SceneObject* copy = pool.Spawn(position, rotation);
    if (!copy) {
        engine::Log::Error("CreateActor Spawn failed:" + prefabName);
        return nullptr;
    }
    // modelScale is a percentage: 150 gives 1.5. The divisor is a double, so integer division does
    // not cut 150 down to 1. Setting the scale at every spawn replaces whatever an earlier use of
    // the copy left behind.
    const float scale = static_cast<float>(modelScale / 100.0);
    copy->GetTransform().SetLocalScale(engine::Vector3{scale, scale, scale});
    PooledActorCtrl* ctrl = PooledActorCtrl::GetOrAdd(*copy);
    if (!ctrl) {
        engine::Log::Error("CreateActor Spawn failed:" + prefabName);
        return nullptr;
    }
    // The pool is held weakly: a copy outliving its pool is not handed back to it.
    std::weak_ptr<GameBase::GameObjectPool> home = pool.weak_from_this();
    ctrl->SetReleaseFunc([home](engine::SceneObject* o) {
        auto p = home.lock();
        return p && p->UnSpawn(o);
    });
    // The result is read back through the handle, as Initialize may end the actor; it can then be
    // null. The release function is set before Initialize, so the controller already has its way
    // back to the pool.
    engine::Handle<PooledActorCtrl> alive(ctrl);
    ctrl->Initialize(formationId, forceId);
    return alive.Get();
}

int32_t ResourceManager::LoadPrefabAsyncAndCreateActorCtrl(int32_t formationId, int32_t forceId, float x,
                                                           float y, float z, float faceX, float faceZ,
                                                           const std::string& prefabName, int32_t modelScale,
                                                           ObjectCallback action) {
    const engine::Vector3 position{x, y, z};
    const engine::Quaternion rotation = FacingRotation(faceX, faceZ);
    return LoadPrefabAsyncAndCreatePool(
        prefabName,
        [=](const LoadedResource& loaded) {
            if (!loaded.pool) {
                DebugLog::LogErrorFormat("CreateActor:kPool == null");
                if (action) action(LoadedResource{});
                return;
            }
            PooledActorCtrl* ctrl =
                SpawnActor(*loaded.pool, position, rotation, prefabName, modelScale, formationId, forceId);
            if (ctrl && action) action(LoadedResource{ctrl, nullptr});
        },
        PoolRootType::ACTOR, false);
}

PooledActorCtrl* ResourceManager::LoadPrefabSyncAndCreateActorCtrl(int32_t formationId, int32_t forceId,
                                                                   float x, float y, float z, float faceX,
                                                                   float faceZ, const std::string& prefabName,
                                                                   int32_t modelScale) {
    const engine::Vector3 position{x, y, z};
    const engine::Quaternion rotation = FacingRotation(faceX, faceZ);
    PoolModule* pools = PoolModule::Find();
    // A missing pool is logged with a script traceback but does not end the call, as
    // GetOrCreatePool below may still make one. Without a PoolModule nothing can create it, and
    // null is returned. No hold is counted here.
    if (!pools || !pools->HasPool(prefabName)) {
        engine::Log::Error("[LoadPrefabSyncAndCreateActorCtrl]pool not exist:" + prefabName);
        LuaHelper::LogScriptTraceback(true);
    }
    std::shared_ptr<GameBase::GameObjectPool> pool =
        pools ? pools->GetOrCreatePool(prefabName, nullptr, 1, false, PoolRoots::ActorRoot(), nullptr)
              : nullptr;
    if (!pool) {
        engine::Log::Error("CreateActor:kPool == null");
        return nullptr;
    }
    return SpawnActor(*pool, position, rotation, prefabName, modelScale, formationId, forceId);
}

// --- Files ---------------------------------------------------------------------------------------

std::optional<std::string> ResourceManager::LoadConfig(const std::string& path) {
    ResourceBundles& bundles = ResourceBundles::Get();
    // Without a bundle system the text is empty but present, whereas LoadConfigBytes gives none.
    if (!bundles.Exists()) return std::string();
    return bundles.LoadConfigString(path, ".json");
}

std::optional<std::string> ResourceManager::LoadConfigBytes(const std::string& path) {
    ResourceBundles& bundles = ResourceBundles::Get();
    if (!bundles.Exists()) return std::nullopt;
    return bundles.LoadConfigBytes(path, ".json");
}

std::string ResourceManager::LoadFile(const std::string& path, const std::string& extension) {
    auto bytes = ResourceBundles::Get().LoadConfig(path, extension);
    if (!bytes) throw engine::Error("ResourceManager.LoadFile: no file " + path + extension);
    return std::move(*bytes);
}

std::optional<std::string> ResourceManager::LoadLuaFile(const std::string& path) {
    return ResourceBundles::Get().LoadLua(path);
}

std::string ResourceManager::GetDefaultConfigPath(const std::string& path) {
    const size_t slash = path.find('/');
    if (slash == std::string::npos)
        throw engine::Error("ResourceManager.GetDefaultConfigPath: the path has no folder: " + path);
    const size_t next = path.find('/', slash + 1);
    // Keeps the first two parts with the variant between them and drops the rest: with variant
    // "v", both "a/b" and "a/b/c" become "a/v/b".
    const std::string second =
        path.substr(slash + 1, next == std::string::npos ? std::string::npos : next - slash - 1);
    return path.substr(0, slash) + "/" + GetConfigVariantName() + "/" + second;
}

std::string ResourceManager::GetConfigVariantName() {
    return ResourceBundles::Get().ConfigVariantName();
}

bool ResourceManager::CheckAndListenLoadFinish(std::function<void()> callback) {
    return ResourceBundles::Get().CheckAndListenLoadFinish(std::move(callback));
}

// --- Built-in resources --------------------------------------------------------------------------

engine::Sprite* ResourceManager::LoadSpriteFromResources(const std::string& path,
                                                         const std::string& spriteName) {
    // The first asset with the name ends the search; if it is not a Sprite, the cast gives null.
    for (const auto& asset : engine::BuiltInResources::LoadAll(path, engine::AssetKind::Sprite))
        if (asset && asset->GetName() == spriteName) return dynamic_cast<engine::Sprite*>(asset.get());
    return nullptr;
}

engine::Object* ResourceManager::LoadPrefabFromResource(const std::string& path) {
    auto asset = engine::BuiltInResources::Load(path, engine::AssetKind::Template);
    return asset && !asset->IsDestroyed() ? asset.get() : nullptr;
}

}  // namespace ClientFramework

namespace {
// The class-wide state goes back with every other at a reset of the run (tests).
const bool kResourceManagerRegistered = engine::StaticState::Register(
    "ResourceManager", [] { ClientFramework::ResourceManager::ResetClassState(); });
}  // namespace
