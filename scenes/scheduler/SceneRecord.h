#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Object.h"
#include "engine/world/Routine.h"

namespace engine {
class Scene;
class SceneLoadOp;
class SceneObject;
class SceneSource;
}  // namespace engine

// One engine scene of the scheduler, by name: loads it additively (from the built-in build, or in
// bundle mode from its scene bundle when the build has no such scene), unloads it, hides and shows
// its root objects, reports its load progress and finds objects in it by path. One record per
// scene name, shared by every group that names the scene.
class SceneRecord {
  public:
    explicit SceneRecord(std::string name) : name_(std::move(name)) {}
    SceneRecord(const SceneRecord&) = delete;
    SceneRecord& operator=(const SceneRecord&) = delete;
    ~SceneRecord();

    const std::string& Name() const { return name_; }
    bool IsLoaded() const { return isLoaded_; }
    float Progress() const { return progress_; }
    bool LoadedFromBundle() const { return loadedFromBundle_; }

    // The scene's root objects, taken once after a load and kept (objects made roots later are not
    // among them); destroyed ones read none.
    std::vector<engine::SceneObject*> GetRoots();
    // The object at a path ("Root/Child/...", a leading "/" ignored) below one of the kept roots.
    bool Find(std::string path, engine::SceneObject*& found);
    void SetRootsActive(bool active);
    void Unload();

    // The additive load; the record's new roots end hidden. Run on the scheduler's component.
    static engine::Routine LoadRoutine(std::shared_ptr<SceneRecord> self);
    // Destroys every root named "UICanvas" or "GameManager" of a freshly loaded scene: the
    // application's own objects live in the first scene only.
    static void RemoveDuplicateRoots(engine::Scene& scene);

  private:
    void ForgetBundleSource();

    const std::string name_;
    std::shared_ptr<engine::SceneLoadOp> loadOperation_;
    bool loadedFromBundle_ = false;
    bool isLoaded_ = false;
    float progress_ = 0;
    std::optional<std::vector<engine::Handle<engine::SceneObject>>> roots_;
    // The scenes of the scene bundle this record opened, offered to the scene manager while open.
    std::shared_ptr<engine::SceneSource> bundleSource_;
};
