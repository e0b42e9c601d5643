#pragma once
#include <cstdint>
#include <optional>
#include <string>

// The device's memory class.
enum class DeviceLevel : int32_t { Low = 0, Middle = 1, High = 2 };
// The anti-aliasing allowance; only High lets EnableAntiAliasing switch multisampling on.
enum class AALevel : int32_t { Off = 0, Low = 1, High = 2 };

// A screen resolution as the platform reports it.
struct DisplayResolution {
    int32_t width = 0;
    int32_t height = 0;
    int32_t refreshRate = 60;
};

// What the camera module offers the quality settings (the camera control implements it).
class ICameraPostProcess {
  public:
    virtual ~ICameraPostProcess() = default;
    virtual void SetPostProcessOn(bool on) = 0;
    // Switches the camera's bloom and post-processing layer to match the wish.
    virtual void PostProcessSwitch() = 0;
};

// Every graphics-quality decision of the client: the device's classes (memory, the lowest
// supported Android release), its facts (model, graphics device, screen resolutions) and the
// engine settings by level. Two scales meet here: the graphic level g (1 best .. 4 lowest, what the
// preferences store) and the quality level q = 5 - g (1 lowest .. 4 best). Each setter logs one
// line with the value in force afterwards.
class DeviceTool {
  public:
    // The reference sizes of quality levels 1 to 4.
    static constexpr int32_t resolutionWidths[4] = {1040, 1334, 1920, 1920};
    static constexpr int32_t resolutionHeights[4] = {585, 750, 1080, 1080};

    // The Android SDK level the platform reports; 0 off Android (a platform fact, set by the
    // program and by tests).
    static inline int32_t androidSdkLevel = 0;

    static void ApplyGraphicLevel(int32_t graphicLevel);
    // The render size of quality level q (1..4), from the raw resolution, never above it; hands
    // the size to the dynamic resolution as its maximum. engine::Error for a level outside 1..4.
    static void ResolutionLevel(int32_t qualityLevel);
    // Stores the target size and applies it.
    static void SetResolution(int32_t width, int32_t height);
    // Applies the stored target unless the screen is at it already (both sides).
    static void KeepResolution();
    static void SetShaderLodLevel(int32_t lod);
    static void SetAntiAliasing(int32_t qualityLevel);
    static void EnableAntiAliasing(bool on);
    static void SetGraphicsTier(int32_t qualityLevel);
    static void ApplyFPSLevel(int32_t level);
    // engine::Error when no game manager or no module "CameraModule" is registered.
    static void PostProcessSwitch(bool on);
    static void SetTextureQuality(bool half);
    static void SetLodBias(float bias);

    static DisplayResolution RelResolution();
    static int32_t RealWidth() { return RelResolution().width; }
    static int32_t RealHeight() { return RelResolution().height; }
    // The resolution seen at the first read, for the rest of the run.
    static DisplayResolution RawResolution();
    static bool IsLowAndroidLevel();
    static DeviceLevel MemoryLevel();
    static std::string iOSGeneration() { return "Unknown"; }
    static std::string DeviceModel();
    static std::string GPUName();
    static AALevel eAALevel() { return aaLevel; }

    static int32_t TargetWidth() { return targetWidth; }
    static int32_t TargetHeight() { return targetHeight; }

    static void ResetClassState();

  private:
    static inline std::optional<DisplayResolution> rawResolution;
    static inline int32_t targetWidth = 0;
    static inline int32_t targetHeight = 0;
    static inline AALevel aaLevel = AALevel::Off;
};

const char* DeviceLevelName(DeviceLevel level);
