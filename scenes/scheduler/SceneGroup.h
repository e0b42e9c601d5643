#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/world/Routine.h"
#include "scenes/scheduler/SceneRecord.h"

// The scenes one alias stands for, with the one made active after a switch (the main scene) and
// the preload mark; the scheduler also builds groups for one switch with the set operations.
// Records are held by identity, in the order they were added.
class SceneGroup {
  public:
    using Records = std::vector<std::shared_ptr<SceneRecord>>;

    // A shared group without scenes.
    static const std::shared_ptr<SceneGroup>& Empty();

    void Add(std::shared_ptr<SceneRecord> record);
    bool Contains(const SceneRecord& record) const;
    const Records& Scenes() const { return scenes_; }

    void SetMainScene(const std::string& name);
    SceneRecord* MainScene() const { return mainScene_.get(); }
    void SetPreload(bool preload) { isPreload_ = preload; }
    bool IsPreload() const { return isPreload_; }

    // Into target (a new group when none): every record of first, then those of this group.
    std::shared_ptr<SceneGroup> Union(const SceneGroup& first, std::shared_ptr<SceneGroup> target) const;
    std::shared_ptr<SceneGroup> Intersect(const SceneGroup& other) const;
    // The records of this group that other lacks, then those of other that this group lacks.
    std::shared_ptr<SceneGroup> SymmetricDifference(const SceneGroup& other) const;

    bool IsAllLoaded() const;
    // The mean of the records' progress; 1 without records.
    float Progress() const;
    void SetActive(bool active);
    void UnloadAll();

    // Loads the records not yet loaded, one after another.
    static engine::Routine LoadRoutine(std::shared_ptr<SceneGroup> self);

  private:
    Records scenes_;
    std::shared_ptr<SceneRecord> mainScene_;
    bool isPreload_ = false;
};
