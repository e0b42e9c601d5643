#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "shell/game/GameModule.h"

// "TimelineModule": runs parameterless actions once per cut-scene timeline frame (two game-time
// fixed steps, 1/30 s), and keeps keyed restore actions that cut-scene commands use to undo what
// they changed. An action is known by its identity (the shared pointer), as the timeline adds and
// removes the one action it made.
class FrameActionModule : public GameModule {
  public:
    using Action = std::shared_ptr<const std::function<void()>>;
    static constexpr uint64_t StepInterval = 2;

    // The group numbers of the keyed actions.
    struct FrameActionGroup {
        static constexpr int32_t ReplaceMaterial = 1;
    };

    FrameActionModule();

    // An empty action is ignored; the same action may be added more than once.
    void AddFrameAction(Action action);
    // Removes the first occurrence; while the actions run, only after the run.
    void RemoveFrameAction(const Action& action);
    // Runs the action stored under (group, key), then stores this one there.
    void RegisterKeyedAction(int32_t key, int32_t group, std::function<void()> action);
    // Takes out and runs the action stored under (group, key); a group left empty is dropped.
    void RunKeyedAction(int32_t key, int32_t group);

    void OnScaledFixedUpdate(uint64_t step) override;

    size_t FrameActionCount() const { return frameActions.size(); }
    size_t KeyedGroupCount() const { return keyedActions.size(); }

  private:
    std::vector<Action> frameActions;
    std::vector<Action> pendingRemovals;
    bool isRunning = false;
    uint64_t lastStep = 0;
    std::map<int32_t, std::map<int32_t, std::function<void()>>> keyedActions;
};
