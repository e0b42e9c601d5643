/*
 * Counts frames in OnUpdate, turns them into a rate once per measurement period, and lets a
 * delayed evaluation step the wanted render size down or up. SceneChange resets the counters and
 * schedules RefreshResolution, which may schedule itself again. The sizes, the `resized` flag and
 * the last scene's average are class-wide, so they outlast a single instance. SetMaxSize has to
 * come first: until then the sizes are zero and an evaluation finds nothing to step.
 */
#include "device/quality/DynamicResolution.h"

#include <algorithm>

#include "device/quality/DeviceTool.h"
#include "engine/app/Application.h"
#include "engine/base/Log.h"
#include "engine/base/StaticState.h"
#include "engine/text/Format.h"
#include "engine/ui/Text.h"
#include "engine/world/Clock.h"
#include "engine/world/Runtime.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"

namespace {
engine::Handle<DynamicResolution>& Instance() {
    static engine::Handle<DynamicResolution> instance;
    return instance;
}
// Truncates toward zero: 0.69 of 1080 gives 745, not 745.2.
int32_t Scaled(float factor, int32_t value) {
    return static_cast<int32_t>(factor * static_cast<float>(value));
}
}  // namespace

DynamicResolution* DynamicResolution::Inst() {
    return Instance().Get();
}

void DynamicResolution::SetMaxSize(int32_t w, int32_t h) {
    originalwidth = currentwidth = w;
    originalheight = currentheight = h;
    minimalwidth = Scaled(ScaleRatio, w);
    minimalheight = Scaled(ScaleRatio, h);
    resized = false;
}

void DynamicResolution::Resize(int32_t w, int32_t h) {
    DeviceTool::SetResolution(w, h);
    resized = true;
}

void DynamicResolution::OnCreate() {
    Instance() = engine::Handle<DynamicResolution>(this);
    // The parent is kept where there is one, the same object that Destroy takes down.
    engine::SceneObject* keep = Owner().ParentObject();
    engine::Runtime::Current().KeepAcrossScenes(keep ? *keep : Owner());
}

void DynamicResolution::OnStart() {
    Owner().SetActive(!DisableResolutionChangesAndEvaluation);
    text = engine::Handle<engine::Text>(Owner().Get<engine::Text>());
    WriteOverlay();
    SceneChange();
}

void DynamicResolution::OnDestroy() {
    // A later instance may already hold the handle, so it is cleared only while it still points
    // here.
    if (Instance().Get() == this) Instance() = {};
}

void DynamicResolution::SceneChange() {
    recursively = InvokeRecursively;
    fpsAccumulator = currentFps = avgFpsAccumulator = currentAvgFps = 0;
    startAvg = false;
    timeSinceLevelLoad = 0;
    // The starting ratio counts only while nothing has been resized or evaluated since SetMaxSize.
    const float ratio = resized ? 1.0f : StartingRatioOverride;
    fpsNextPeriod = engine::Clock::RealSinceStartup() + fpsMeasurePeriod;
    if (ratio != 1.0f) {
        // Scales only what the device gets; currentwidth and currentheight keep the size that
        // evaluations step from.
        Resize(Scaled(ratio, currentwidth), Scaled(ratio, currentheight));
    } else if (resized && OnlyOnSceneChange) {
        // Sizes worked out during the last scene were only stored, so they reach the device here.
        // The average measured at the old size is dropped with it.
        Resize(currentwidth, currentheight);
        lastSceneAvgFps = 0;
    }
    // -1 repeats without end, a positive number counts the size changes still allowed, and 0
    // schedules nothing. Stop first cancels a call that is still pending.
    if (!StaticResolution && (recursively == -1 || recursively >= 1)) {
        Stop();
        Schedule();
    }
    // Must follow Stop, which sets the flag; left set, OnUpdate would measure nothing.
    stopCompute = false;
}

void DynamicResolution::Stop() {
    stopCompute = true;
    CancelCalls(kRefresh);
}

void DynamicResolution::Schedule() {
    CallLater(
        kRefresh, [this] { RefreshResolution(); }, RegimePeriod);
}

void DynamicResolution::Destroy() {
    if (Instance().Get() == this) Instance() = {};
    engine::SceneObject* target = Owner().ParentObject();
    engine::Runtime::Current().Destroy(target ? target : &Owner());
}

void DynamicResolution::OnUpdate() {
    if (stopCompute) return;
    ++fpsAccumulator;
    ++avgFpsAccumulator;
    timeSinceLevelLoad += engine::Clock::UnscaledDelta();
    if (!(engine::Clock::RealSinceStartup() > fpsNextPeriod)) return;
    const auto rate = static_cast<int32_t>(static_cast<float>(fpsAccumulator) / fpsMeasurePeriod);
    if (rate < currentFps) startAvg = true;
    currentFps = rate;
    fpsAccumulator = 0;
    // Advances by the period rather than from now, so a late frame does not shift the periods
    // after it.
    fpsNextPeriod += fpsMeasurePeriod;
    if (BasedOnSceneAvg) {
        if (startAvg && timeSinceLevelLoad > AvgFpsStartPeriod) {
            currentAvgFps = lastSceneAvgFps =
                static_cast<int32_t>(static_cast<float>(avgFpsAccumulator) / timeSinceLevelLoad);
        } else {
            // Until the real average starts, the count is rewritten as if the whole time had run
            // at the latest rate: 3 s at 60 gives 180 frames, so the average carries on from 60.
            avgFpsAccumulator = static_cast<int32_t>(timeSinceLevelLoad * static_cast<float>(currentFps));
            currentAvgFps = currentFps;
        }
    }
    WriteOverlay();
}

void DynamicResolution::RefreshResolution() {
    int32_t f = currentFps;
    if (BasedOnSceneAvg) f = lastSceneAvgFps >= 1 ? lastSceneAvgFps : currentAvgFps;
    bool changed = false;
    // A rate of 0 means nothing is measured yet. From 1080 with a minimum of 745 the height goes
    // to 885, then by 0.92 to 814 and 748, and is then held at 745.
    if (f >= 1 && f < InferiorFpsLimit && minimalheight < currentheight) {
        const float factor = resized ? 0.92f : 0.82f;
        currentheight = std::max(Scaled(factor, currentheight), minimalheight);
        currentwidth = std::max(Scaled(factor, currentwidth), minimalwidth);
        if (!OnlyOnSceneChange) Resize(currentwidth, currentheight);
        changed = true;
    } else if (resized && f >= SuperiorFpsLimit && currentheight < originalheight) {
        currentheight = std::min(Scaled(1.1f, currentheight), originalheight);
        currentwidth = std::min(Scaled(1.1f, currentwidth), originalwidth);
        if (!OnlyOnSceneChange) Resize(currentwidth, currentheight);
        changed = true;
    }
    // Set even when the size stayed, which selects the gentler factor for later steps down.
    resized = true;
    if (changed && recursively > 0) --recursively;
    if (recursively == -1 || recursively >= 1) Schedule();
}

std::string DynamicResolution::OverlayText() const {
    return lastOverlay;
}

void DynamicResolution::WriteOverlay() {
    engine::Text* label = text.Get();
    if (!EnableText) {
        lastOverlay.clear();
        if (label) label->SetText("");
        return;
    }
    std::string mode = std::string("\nMode: ") +
                       (OnlyOnSceneChange ? "only at scene change" : "can change during scene") + " ";
    if (recursively == -1)
        mode += "recursively";
    else
        mode += std::to_string(recursively) + " times\n      " +
                (BasedOnSceneAvg ? "based on scene average" : "");
    const engine::DeviceFacts& device = engine::Application::Get().device;
    const double modifier = resized ? 1.0 : static_cast<double>(StartingRatioOverride);
    // The list fills the placeholders by position, so the modifier is {7} and the average {8}.
    lastOverlay = engine::Format(std::string(display) + mode,
                                 {currentFps, currentwidth, currentheight, originalwidth, originalheight,
                                  device.screenWidth, device.screenHeight, modifier, currentAvgFps});
    if (label) label->SetText(lastOverlay);
    if (PrintLog) engine::Log::Info(lastOverlay);
}

void DynamicResolution::ResetClassState() {
    lastSceneAvgFps = originalwidth = originalheight = currentwidth = currentheight = minimalwidth =
        minimalheight = 0;
    resized = false;
    ScaleRatio = 0.69f;
    Instance() = {};
}

namespace {
const bool kDynamicResolutionRegistered =
    engine::StaticState::Register("DynamicResolution", [] { DynamicResolution::ResetClassState(); });
}  // namespace
