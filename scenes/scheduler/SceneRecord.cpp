/*
 * Carries one scene through load, hide or show, lookup and unload. LoadRoutine opens the scene
 * bundle where needed, offers its scenes to the scene manager, loads the scene additively, strips
 * duplicate roots and only then sets isLoaded_; until then Find and SetRootsActive do nothing.
 * Unload forgets the gathered roots, so the next load gathers them afresh. A failed load reports
 * progress 1 while isLoaded_ stays false, so waiting code moves on.
 */
#include "scenes/scheduler/SceneRecord.h"

#include "engine/base/Log.h"
#include "engine/scene/BundleSceneSource.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/StringUtil.h"
#include "engine/world/Runtime.h"
#include "engine/world/Scene.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"
#include "resources/bundles/AssetBundleModule.h"
#include "resources/bundles/LoadedAB.h"
#include "shell/AppConst.h"

namespace {

engine::SceneManager* Scenes() {
    return engine::SceneManager::CurrentOrNull();
}

// The open scene bundle of a scene, as the bundle layer names it.
engine::AssetBundle* OpenSceneBundle(const std::string& scene) {
    AssetBundleModule* module = AssetBundleModule::GetInst();
    if (!module) return nullptr;
    LoadedAB* loaded =
        module->FindLoaded(AssetBundleModule::GetABFileName("", engine::ToLowerAscii(scene), ".vbdl"));
    return loaded ? loaded->Bundle() : nullptr;
}

}  // namespace

// Removes only the source: the engine scene stays loaded unless Unload was called before.
SceneRecord::~SceneRecord() {
    ForgetBundleSource();
}

void SceneRecord::ForgetBundleSource() {
    if (!bundleSource_) return;
    if (engine::SceneManager* scenes = Scenes()) scenes->RemoveSource(*bundleSource_);
    bundleSource_.reset();
}

std::vector<engine::SceneObject*> SceneRecord::GetRoots() {
    // An empty optional means not gathered yet, an empty list means gathered with nothing found;
    // the list is kept until Unload.
    if (!roots_) {
        roots_.emplace();
        engine::SceneManager* scenes = Scenes();
        if (engine::Scene* scene = scenes ? scenes->GetSceneByName(name_) : nullptr)
            for (engine::SceneObject* root : scene->Roots())
                roots_->emplace_back(root);
    }
    std::vector<engine::SceneObject*> roots;
    roots.reserve(roots_->size());
    for (const auto& root : *roots_)
        roots.push_back(root.Get());
    return roots;
}

void SceneRecord::SetRootsActive(bool active) {
    if (!isLoaded_) return;
    for (engine::SceneObject* root : GetRoots())
        if (root && root->ActiveSelf() != active) root->SetActive(active);
}

void SceneRecord::RemoveDuplicateRoots(engine::Scene& scene) {
    // Walked as a copy, so that destroying roots cannot disturb the loop.
    const std::vector<engine::SceneObject*> roots = scene.Roots();
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
        const std::string& name = (*it)->GetName();
        if (name == "UICanvas" || name == "GameManager") engine::Runtime::Current().DestroyNow(*it);
    }
}

bool SceneRecord::Find(std::string path, engine::SceneObject*& found) {
    found = nullptr;
    if (!isLoaded_ || path.empty()) return false;
    if (path.front() == '/') path.erase(0, 1);
    // For "/Canvas/Menu/Start" the leading slash is gone by now, slash is 6, the root name is
    // "Canvas" and the rest, from position 7, is "Menu/Start". Without a slash, npos makes substr
    // take the whole path, and the root itself is the result.
    const size_t slash = path.find('/');
    const std::string rootName = path.substr(0, slash);
    engine::SceneObject* root = nullptr;
    // The first root of that name decides; a later one with the same name is not tried, even if
    // the first lacks the child.
    for (engine::SceneObject* candidate : GetRoots())
        if (candidate && candidate->GetName() == rootName) {
            root = candidate;
            break;
        }
    if (!root) return false;
    if (slash == std::string::npos) {
        found = root;
        return true;
    }
    engine::Transform* child = root->GetTransform().FindChildPath(std::string_view(path).substr(slash + 1));
    if (!child) engine::Log::Error("[SceneSchedulerNative.Find]no this gameObject:" + path);
    found = child ? &child->Owner() : nullptr;
    return found != nullptr;
}

void SceneRecord::Unload() {
    isLoaded_ = false;
    progress_ = 0;
    roots_.reset();
    // loadedFromBundle_ tells whether there is a bundle to give back, so it is read before it is
    // cleared below.
    if (ClientFramework::AppConst::SceneBundleMode && loadedFromBundle_) {
        if (AssetBundleModule* module = AssetBundleModule::GetInst())
            module->ReleaseResource(name_, "", false);
    }
    loadedFromBundle_ = false;
    ForgetBundleSource();
    engine::SceneManager* scenes = Scenes();
    if (scenes && scenes->IsSceneLoaded(name_)) scenes->UnloadScene(name_);
}

engine::Routine SceneRecord::LoadRoutine(std::shared_ptr<SceneRecord> self) {
    self->isLoaded_ = false;
    self->progress_ = 0;
    engine::SceneManager* scenes = Scenes();
    if (!scenes) {
        engine::Log::Error("[SceneLoad] no scene manager to load scene(" + self->name_ + ")");
        self->progress_ = 1;
        co_return;
    }
    if (ClientFramework::AppConst::SceneBundleMode && !scenes->CanLoad(self->name_)) {
        self->loadedFromBundle_ = false;
        AssetBundleModule* module = AssetBundleModule::GetInst();
        if (module) {
            // Weak, so that a pending callback does not keep the record alive; the routine's own
            // self does that while it waits.
            std::weak_ptr<SceneRecord> weak = self;
            module->LoadSceneAsync(self->name_, [weak] {
                if (auto record = weak.lock()) record->loadedFromBundle_ = true;
            });
            engine::WaitUntil opened([self] { return self->loadedFromBundle_; });
            co_await opened;
        } else {
            engine::Log::Error("[SceneLoad] no bundle module to load the bundle of scene(" + self->name_ +
                               ")");
        }
        // The scenes of the bundle are offered to the scene manager while it is open.
        if (engine::AssetBundle* bundle = OpenSceneBundle(self->name_); bundle && !self->bundleSource_) {
            self->bundleSource_ = std::make_shared<engine::BundleSceneSource>(*bundle);
            scenes->AddSource(self->bundleSource_);
        }
    }
    self->loadOperation_ = scenes->LoadSceneAsync(self->name_, engine::SceneLoadMode::Additive);
    if (!self->loadOperation_) {
        // Nothing to load (logged by the scene manager): the switch goes on without this scene,
        // which stays unloaded so that a later switch tries again.
        self->progress_ = 1;
        co_return;
    }
    engine::NextFrame frame;
    co_await frame;
    // Sampled once, a frame after the start; the record reports this value until the load ends.
    self->progress_ = self->loadOperation_->Progress();
    engine::WaitFor loaded(self->loadOperation_);
    co_await loaded;
    const bool succeeded = self->loadOperation_->Succeeded();
    self->loadOperation_.reset();
    self->progress_ = 1;
    engine::Scene* scene = succeeded ? scenes->GetSceneByName(self->name_) : nullptr;
    if (!scene) {
        engine::Log::Error("[SceneLoad] scene(" + self->name_ + ") could not be loaded");
        co_return;
    }
    // Comes before SetRootsActive gathers the roots, so that the destroyed ones are not taken into
    // the list.
    RemoveDuplicateRoots(*scene);
    // Must be set before the next line, since SetRootsActive does nothing while it is false.
    self->isLoaded_ = true;
    self->SetRootsActive(false);
}
