#pragma once
#include <cstdint>
#include <memory>

#include "engine/world/Routine.h"

namespace engine {
class SceneObject;
}

enum class LoadingStyle : int32_t { Panel = 0, Fade = 1 };

// The cover of one scene switch: a fade when everything is at hand, otherwise the loading panel
// shown while an empty scene of its own is active. The panel object is shared by all switches,
// so that a full clear of the scheduler can close it from outside a switch.
class SceneLoadingMgr {
  public:
    static constexpr const char* LoadingSceneName = "Loading";
    static constexpr const char* LoadingPanelName = "UI_Loading_Panel";

    SceneLoadingMgr(LoadingStyle style, float fadeDuration) : style(style), fadeDuration(fadeDuration) {}

    // The switch waits for the show routine and starts the hide routine without waiting for it.
    static engine::Routine ShowRoutine(std::shared_ptr<SceneLoadingMgr> self);
    static engine::Routine HideRoutine(std::shared_ptr<SceneLoadingMgr> self);
    static void CloseLoadingPanel();
    // The open loading panel, or none.
    static engine::SceneObject* LoadingPanel();

    LoadingStyle style = LoadingStyle::Panel;
    float fadeDuration = 0.5f;
};
