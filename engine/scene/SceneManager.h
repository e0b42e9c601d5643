#pragma once
#include <deque>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/Template.h"
#include "engine/base/Event.h"
#include "engine/base/Object.h"
#include "engine/world/AsyncOp.h"

namespace engine {

class Runtime;
class Scene;
class SceneSource;

enum class SceneLoadMode { Single, Additive };

// A scene load in progress. Progress reads 0 until the scene's document has been read (on the
// frame after the request), 0.9 while it waits to be activated, 1 when done. With activation not
// allowed the load stops at 0.9, and later loads wait behind it.
class SceneLoadOp : public AsyncOp {
  public:
    const std::string& SceneName() const { return name_; }
    SceneLoadMode Mode() const { return mode_; }
    bool AllowSceneActivation() const { return allowActivation_; }
    void SetAllowSceneActivation(bool allow) { allowActivation_ = allow; }
    // After completion: whether the scene was loaded, and the scene (none once it is unloaded).
    bool Succeeded() const { return succeeded_; }
    Scene* GetScene() const { return scene_.Get(); }

  private:
    friend class SceneManager;
    std::string name_;
    SceneLoadMode mode_ = SceneLoadMode::Single;
    bool allowActivation_ = true;
    bool succeeded_ = false;
    std::optional<std::vector<TemplateNode>> roots_;  // set once the document is read
    nlohmann::json settings_;                         // the document's scene settings (SceneSettings)
    Handle<Scene> scene_;
};

// Scenes by name and their loading, on one runtime, which it must not outlive. Scene documents come from the
// registered sources (built-in scene files, open bundles of scenes), the first source that has the name wins.
// Loads are applied in request order in the frame's destroy phase, after the deferred destroys; a load asked
// for outside a frame with nothing queued is applied at once.
//
// A single load destroys every object that is not kept across scenes, unloads the other scenes
// and makes the new scene active; an additive load adds the scene beside the loaded ones. The new
// scene's objects come to life as one batch (as instantiation does), then sceneLoaded is raised,
// then the load's operation completes. A scene's settings (its render settings) are put in force
// whenever it becomes the active scene (by a single load, before its objects come to life, or by
// SetActiveScene); a scene without them leaves the settings as they are.
class SceneManager {
  public:
    explicit SceneManager(Runtime& runtime);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // The newest manager alive, or none.
    static SceneManager* CurrentOrNull();

    void AddSource(std::shared_ptr<SceneSource> source);
    void RemoveSource(const SceneSource& source);
    // Whether a registered source has a scene of that name.
    bool CanLoad(std::string_view name) const;
    std::vector<std::string> SceneNames() const;

    // False, logged, for a name no source has or a document that cannot be read; the load happens in this
    // frame's destroy phase (at once outside a frame when nothing is queued).
    bool LoadScene(const std::string& name, SceneLoadMode mode = SceneLoadMode::Single);
    // None, logged, for a name no source has.
    std::shared_ptr<SceneLoadOp> LoadSceneAsync(const std::string& name,
                                                SceneLoadMode mode = SceneLoadMode::Single);

    // An empty scene made now (the temporary "_TEMPSCENE_" of a full clear); none, logged, when a
    // loaded scene already has the name.
    Scene* CreateScene(const std::string& name);
    // Unloads the first loaded scene of that name now: its objects are destroyed. False when there
    // is none or it is the only scene.
    bool UnloadScene(std::string_view name);
    bool SetActiveScene(Scene* scene);
    Scene& ActiveScene() const;
    Scene* GetSceneByName(std::string_view name) const;
    bool IsSceneLoaded(std::string_view name) const;
    // An asset that travels with a scene, from the source that has the scene (a scene's baked
    // navigation mesh); none when no source has the scene or the source has no such asset.
    std::shared_ptr<Asset> LoadSceneAsset(std::string_view scene, std::string_view name,
                                          AssetKind kind) const;
    // Loads asked for and not yet applied.
    size_t PendingLoads() const { return queue_.size(); }

    Event<Scene*, SceneLoadMode> sceneLoaded;
    // Raised with the scene's name once it is gone.
    Event<const std::string&> sceneUnloaded;

  private:
    const SceneSource* SourceOf(std::string_view name) const;
    std::shared_ptr<SceneLoadOp> Request(const std::string& name, SceneLoadMode mode);
    void Read(SceneLoadOp& op);
    void ApplyQueued();
    void Apply(SceneLoadOp& op);
    void ApplySettings(const Scene& scene);
    bool Unload(Scene& scene);

    Runtime& runtime_;
    SceneManager* previous_;
    std::vector<std::shared_ptr<SceneSource>> sources_;
    std::deque<std::shared_ptr<SceneLoadOp>> queue_;
    std::map<InstanceId, nlohmann::json> settings_;  // of the loaded scenes that have them
    int readHook_ = 0;
    int applyHook_ = 0;
    bool applying_ = false;
};

// Parses a scene document ("format" and "roots"); none with a logged error naming the scene.
std::optional<std::vector<TemplateNode>> ParseSceneDocument(const std::string& name,
                                                            const nlohmann::json& doc);

}  // namespace engine
