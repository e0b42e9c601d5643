/*
 * Queues scene loads and takes each through two steps: reading and parsing its document, then
 * building the scene from it. Two phase hooks drive this during a frame, Read in the input phase
 * and ApplyQueued in the destroy phase, while LoadScene reads straight away. The queue, whose
 * front decides whether anything may be applied, and the settings map keyed by scene id are shared
 * by these steps. Unload is the common way out, for explicit requests and for scenes replaced by a
 * single load.
 */
#include "engine/scene/SceneManager.h"

#include <algorithm>

#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneSettings.h"
#include "engine/base/Log.h"
#include "engine/scene/SceneSource.h"
#include "engine/world/Runtime.h"
#include "engine/world/Scene.h"

namespace engine {

namespace {
// Head of a chain of managers linked through previous_: a new one puts itself in front and its
// destructor restores the one before.
SceneManager* g_current = nullptr;
constexpr float kReadProgress = 0.9f;
}  // namespace

// An empty root list still comes back as a filled optional, so callers can tell a scene without
// objects from a failed parse.
std::optional<std::vector<TemplateNode>> ParseSceneDocument(const std::string& name,
                                                            const nlohmann::json& doc) {
    std::string error;
    std::vector<TemplateNode> roots;
    if (!ParseSceneRoots(doc, roots, &error)) {
        Log::Error("[Scene] " + name + " is not a valid scene: " + error);
        return std::nullopt;
    }
    return roots;
}

SceneManager::SceneManager(Runtime& runtime) : runtime_(runtime), previous_(g_current) {
    readHook_ = runtime_.AddPhaseHook(FramePhase::Input, [this] {
        // Iterates over a copy because Read erases a failed load from queue_, which would
        // invalidate iterators into it. The copied pointers also keep that load alive until Read
        // has completed it. Loads already read by LoadScene have roots_ set and are skipped.
        for (auto& op : std::deque<std::shared_ptr<SceneLoadOp>>(queue_))
            if (!op->roots_ && !op->IsDone()) Read(*op);
    });
    applyHook_ = runtime_.AddPhaseHook(
        FramePhase::Destroy, [this] { ApplyQueued(); }, 0, HookAt::AfterWork);
    g_current = this;
}

SceneManager::~SceneManager() {
    runtime_.RemovePhaseHook(readHook_);
    runtime_.RemovePhaseHook(applyHook_);
    if (g_current == this) g_current = previous_;
}

SceneManager* SceneManager::CurrentOrNull() {
    return g_current;
}

void SceneManager::AddSource(std::shared_ptr<SceneSource> source) {
    if (source) sources_.push_back(std::move(source));
}

// Matches by address, so a source added twice loses both entries. A scene name it shared with a
// later source is then served by that later one.
void SceneManager::RemoveSource(const SceneSource& source) {
    std::erase_if(sources_, [&](auto& s) { return s.get() == &source; });
}

std::shared_ptr<Asset> SceneManager::LoadSceneAsset(std::string_view scene, std::string_view name,
                                                    AssetKind kind) const {
    const SceneSource* source = SourceOf(scene);
    return source ? source->SceneAsset(name, kind) : nullptr;
}

// The pointer is borrowed from sources_ and is good only while that source stays registered, so it
// is looked up afresh for each use.
const SceneSource* SceneManager::SourceOf(std::string_view name) const {
    for (auto& s : sources_)
        if (s->HasScene(name)) return s.get();
    return nullptr;
}

bool SceneManager::CanLoad(std::string_view name) const {
    return SourceOf(name) != nullptr;
}

// Keeps the first occurrence of a name, in source order: sources offering A, B and B, C give A, B,
// C.
std::vector<std::string> SceneManager::SceneNames() const {
    std::vector<std::string> names;
    for (auto& s : sources_)
        for (std::string& n : s->SceneNames())
            if (std::find(names.begin(), names.end(), n) == names.end()) names.push_back(std::move(n));
    return names;
}

// Only checks the name and queues the load; nothing is read yet. The source can still be removed
// before the read, which is why Read looks it up again.
std::shared_ptr<SceneLoadOp> SceneManager::Request(const std::string& name, SceneLoadMode mode) {
    if (!CanLoad(name)) {
        Log::Error("[Scene] Scene '" + name + "' couldn't be loaded: no scene source has it");
        return nullptr;
    }
    auto op = std::make_shared<SceneLoadOp>();
    op->name_ = name;
    op->mode_ = mode;
    queue_.push_back(op);
    return op;
}

// True means the document was read and the load is queued, not that the scene exists already:
// inside a frame, or behind a load that is held back, it is applied later.
bool SceneManager::LoadScene(const std::string& name, SceneLoadMode mode) {
    auto op = Request(name, mode);
    if (!op) return false;
    Read(*op);
    if (op->IsDone()) return false;  // the document could not be read
    if (!runtime_.InFrame()) ApplyQueued();
    return true;
}

std::shared_ptr<SceneLoadOp> SceneManager::LoadSceneAsync(const std::string& name, SceneLoadMode mode) {
    return Request(name, mode);
}

// Leaves the load either with roots_ set and still queued, or completed without success and out of
// the queue. The caller must hold a shared pointer to it, since the erase drops the queue's own.
void SceneManager::Read(SceneLoadOp& op) {
    const SceneSource* source = SourceOf(op.name_);
    std::optional<nlohmann::json> doc = source ? source->SceneDocument(op.name_) : std::nullopt;
    if (doc) {
        op.roots_ = ParseSceneDocument(op.name_, *doc);
        op.settings_ = SceneSettings::Of(*doc);
    }
    if (!op.roots_) {
        // Only the vanished source is logged here; an unreadable or invalid document has been
        // logged by the source or the parser.
        if (!source) Log::Error("[Scene] Scene '" + op.name_ + "' is no longer in any scene source");
        // A failed load is over; it must not hold back the loads behind it.
        std::erase_if(queue_, [&](auto& q) { return q.get() == &op; });
        op.Complete();
        return;
    }
    op.SetProgress(kReadProgress);
}

void SceneManager::ApplyQueued() {
    // A load's hooks may ask for more loads; they queue behind and run in this pass when ready.
    if (applying_) return;
    applying_ = true;
    while (!queue_.empty()) {
        std::shared_ptr<SceneLoadOp> op = queue_.front();
        // Stops at the first load that is not ready instead of skipping it, which keeps request
        // order: with A held back and B ready behind it, neither is applied.
        if (!op->roots_ || !op->allowActivation_) break;
        queue_.pop_front();
        Apply(*op);
    }
    applying_ = false;
}

void SceneManager::Apply(SceneLoadOp& op) {
    // The new scene is created before the others are unloaded, because the runtime refuses to
    // unload the only scene.
    Scene& scene = runtime_.CreateScene(op.name_);
    // The settings move into the map first, since ApplySettings finds them there by the scene's
    // id. An additive load just stores them until the scene is made active.
    if (!op.settings_.empty()) settings_[scene.GetInstanceID()] = std::move(op.settings_);
    if (op.mode_ == SceneLoadMode::Single) {
        runtime_.SetActiveScene(scene);
        ApplySettings(scene);
        // Everything not kept across scenes goes with the scenes it is in.
        for (Scene* other : runtime_.LoadedScenes())
            if (other != &scene && !other->IsPersistent()) Unload(*other);
    }
    InstantiateRoots(*op.roots_, scene, op.name_);
    op.roots_.reset();
    // The result is filled in before the event and Complete, so code that runs on either can
    // already read the scene and the success flag from the operation.
    op.scene_.Reset(&scene);
    op.succeeded_ = true;
    sceneLoaded.Invoke(&scene, op.mode_);
    op.Complete();
}

void SceneManager::ApplySettings(const Scene& scene) {
    if (auto it = settings_.find(scene.GetInstanceID()); it != settings_.end())
        SceneSettings::Apply(scene.GetName(), it->second);
}

bool SceneManager::Unload(Scene& scene) {
    // Name and id are copied up front because the scene must not be touched after the runtime has
    // unloaded it. If the runtime refuses, the settings stay and no event is raised.
    std::string name = scene.GetName();
    const InstanceId id = scene.GetInstanceID();
    if (!runtime_.UnloadScene(scene)) return false;
    settings_.erase(id);
    sceneUnloaded.Invoke(name);
    return true;
}

Scene* SceneManager::CreateScene(const std::string& name) {
    if (GetSceneByName(name)) {
        Log::Error("[Scene] Cannot create a scene named '" + name + "': a loaded scene has that name");
        return nullptr;
    }
    return &runtime_.CreateScene(name);
}

bool SceneManager::UnloadScene(std::string_view name) {
    Scene* scene = GetSceneByName(name);
    if (!scene) {
        Log::Warning("[Scene] Scene '" + std::string(name) + "' is not loaded; nothing to unload");
        return false;
    }
    return Unload(*scene);
}

bool SceneManager::SetActiveScene(Scene* scene) {
    if (!scene || scene->IsDestroyed() || scene->IsPersistent() || !scene->IsLoaded()) return false;
    // Made active again, a scene keeps what code has changed of its settings since.
    const bool becomesActive = &runtime_.ActiveScene() != scene;
    runtime_.SetActiveScene(*scene);
    if (becomesActive) ApplySettings(*scene);
    return true;
}

Scene& SceneManager::ActiveScene() const {
    return runtime_.ActiveScene();
}

Scene* SceneManager::GetSceneByName(std::string_view name) const {
    Scene* scene = runtime_.FindScene(name);
    return scene && !scene->IsPersistent() && scene->IsLoaded() ? scene : nullptr;
}

bool SceneManager::IsSceneLoaded(std::string_view name) const {
    return GetSceneByName(name) != nullptr;
}

}  // namespace engine
