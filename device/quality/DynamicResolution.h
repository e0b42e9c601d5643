#pragma once
#include <cstdint>
#include <string>

#include "engine/base/Object.h"
#include "engine/world/Component.h"

namespace engine {
class Text;
}

// Measures the frame rate and, between a maximum render size (from the device tool's resolution
// level) and ScaleRatio times it, steps the size down when the rate is poor and up when it is good,
// through DeviceTool::SetResolution. By default it evaluates 2 s after a scene change and every
// 2 s until one evaluation changes the size, and applies that size at the next scene change. A text
// label on its own object shows the figures when asked.
class DynamicResolution : public engine::Component {
  public:
    static constexpr const char* display =
        "{0} FPS - {8} Avg FPS\nResolution at next refresh: {1}x{2}\nOriginal resolution: {3}x{4}\n"
        "Current res and modifier: {5}x{6} * {7}";
    static constexpr const char* kRefresh = "refreshResolution";

    bool EnableText = false;
    bool DisableResolutionChangesAndEvaluation = false;
    float StartingRatioOverride = 1.0f;
    bool StaticResolution = false;
    bool BasedOnSceneAvg = true;
    int32_t InvokeRecursively = 1;
    bool OnlyOnSceneChange = true;
    int32_t InferiorFpsLimit = 29;
    int32_t SuperiorFpsLimit = 49;
    bool PrintLog = false;
    float RegimePeriod = 2.0f;
    float AvgFpsStartPeriod = 2.0f;
    float fpsMeasurePeriod = 0.5f;

    // Class-wide state.
    static inline int32_t lastSceneAvgFps = 0;
    static inline int32_t originalwidth = 0, originalheight = 0;
    static inline int32_t currentwidth = 0, currentheight = 0;
    static inline int32_t minimalwidth = 0, minimalheight = 0;
    static inline bool resized = false;
    static inline float ScaleRatio = 0.69f;
    static DynamicResolution* Inst();

    // The maximum, current and minimum size; clears `resized`.
    static void SetMaxSize(int32_t width, int32_t height);
    // A new measurement period: counters reset, a pending size applied, the evaluation scheduled.
    void SceneChange();
    // Stops measuring and cancels a pending evaluation.
    void Stop();
    // Destroys the component's object (its parent when it has one).
    void Destroy();

    int32_t CurrentFps() const { return currentFps; }
    int32_t CurrentAvgFps() const { return currentAvgFps; }
    // The overlay text as last written.
    std::string OverlayText() const;

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    static void ResetClassState();

  private:
    void Resize(int32_t width, int32_t height);
    void RefreshResolution();
    void Schedule();
    void WriteOverlay();

    bool startAvg = false;
    int32_t fpsAccumulator = 0;
    double fpsNextPeriod = 0;
    int32_t currentFps = 0;
    int32_t avgFpsAccumulator = 0;
    int32_t currentAvgFps = 0;
    engine::Handle<engine::Text> text;
    float timeSinceLevelLoad = 0;
    int32_t recursively = 0;
    bool stopCompute = false;
    std::string lastOverlay;
};
