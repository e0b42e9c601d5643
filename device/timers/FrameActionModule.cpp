/*
 * Runs a list of shared actions once per StepInterval fixed steps and keeps a table of one-shot
 * actions by group and key. Exceptions derived from std::exception are logged per action, so such
 * a failure does not stop the actions after it. While the list runs, removals wait in
 * pendingRemovals and are carried out after the loop.
 */
#include "device/timers/FrameActionModule.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/base/Log.h"

namespace {

void RemoveFirst(std::vector<FrameActionModule::Action>& list, const FrameActionModule::Action& action) {
    auto it = std::find(list.begin(), list.end(), action);
    if (it != list.end()) list.erase(it);
}

void RunLogged(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& e) {
        engine::Log::Exception(std::string("[FrameActionModule]an action failed: ") + e.what());
    }
}

}  // namespace

FrameActionModule::FrameActionModule() {
    frameActions.reserve(64);
    pendingRemovals.reserve(8);
}

void FrameActionModule::AddFrameAction(Action action) {
    if (!action || !*action) return;
    frameActions.push_back(std::move(action));
}

void FrameActionModule::RemoveFrameAction(const Action& action) {
    if (!action) return;
    if (isRunning) {
        pendingRemovals.push_back(action);
        return;
    }
    RemoveFirst(frameActions, action);
}

void FrameActionModule::RegisterKeyedAction(int32_t key, int32_t group, std::function<void()> action) {
    auto& inner = keyedActions[group];
    if (auto it = inner.find(key); it != inner.end()) {
        // Taken out before it runs, so the action can use the table without meeting its own entry.
        std::function<void()> earlier = std::move(it->second);
        inner.erase(it);
        if (earlier) RunLogged(earlier);
    }
    // The earlier action may have changed the table.
    keyedActions[group][key] = std::move(action);
}

void FrameActionModule::RunKeyedAction(int32_t key, int32_t group) {
    auto outer = keyedActions.find(group);
    if (outer == keyedActions.end()) return;
    auto it = outer->second.find(key);
    if (it == outer->second.end()) return;
    std::function<void()> action = std::move(it->second);
    outer->second.erase(it);
    if (outer->second.empty()) keyedActions.erase(outer);
    if (action) RunLogged(action);
}

void FrameActionModule::OnScaledFixedUpdate(uint64_t step) {
    // lastStep moves by the interval, not to step: runs fall on 2, 4, 6, and a backlog is worked
    // off one run per call.
    if (step - lastStep < StepInterval) return;
    lastStep += StepInterval;
    isRunning = true;
    // Actions added during the run lie past this count and wait for the next run.
    const size_t count = frameActions.size();
    for (size_t i = 0; i < count && i < frameActions.size(); ++i) {
        Action action = frameActions[i];  // held: the action may remove itself
        RunLogged(*action);
    }
    isRunning = false;
    while (!pendingRemovals.empty()) {
        RemoveFirst(frameActions, pendingRemovals.back());
        pendingRemovals.pop_back();
    }
}
