/*
 * Turns a graphic level into engine settings for render size, shader detail, anti-aliasing,
 * textures and graphics tier, and classifies the device by memory and Android release. A size
 * travels from RawResolution through ResolutionLevel and SetResolution to KeepResolution, which
 * writes it into the shared device facts. Because that overwrites the screen size, RawResolution
 * must be read once before the first size is applied, or it would remember the changed one. The
 * class state is static, so it is shared by all callers.
 */
#include "device/quality/DeviceTool.h"

#include <cmath>

#include "device/quality/DynamicResolution.h"
#include "engine/app/Application.h"
#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/base/StaticState.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "engine/text/Format.h"
#include "shell/LuaHelper.h"
#include "shell/game/GameManager.h"

namespace {

void Log(const std::string& line) {
    engine::Log::Info(line);
}

// The engine's two-component vector text: "(1920.0, 1080.0)".
std::string VectorText(int32_t x, int32_t y) {
    return "(" + engine::Format("{0:F1}", {static_cast<double>(x)}) + ", " +
           engine::Format("{0:F1}", {static_cast<double>(y)}) + ")";
}

const char* TierName(int tier) {
    switch (tier) {
        case 1:
            return "Tier1";
        case 2:
            return "Tier2";
        default:
            return "Tier3";
    }
}

}  // namespace

const char* DeviceLevelName(DeviceLevel level) {
    switch (level) {
        case DeviceLevel::Low:
            return "Low";
        case DeviceLevel::Middle:
            return "Middle";
        default:
            return "High";
    }
}

void DeviceTool::ApplyGraphicLevel(int32_t g) {
    const int32_t q = 5 - g;
    // This step comes first because it throws for a level outside the range: g = 0 gives q = 5,
    // and none of the settings below are touched.
    ResolutionLevel(q);
    SetShaderLodLevel(100 * q);
    SetAntiAliasing(q);
    // Full-size textures need both a graphic level of 1 or 2 and a device above the Low memory
    // class; otherwise the half size is used.
    const bool full = MemoryLevel() != DeviceLevel::Low && (g == 1 || g == 2);
    SetTextureQuality(!full);
    SetGraphicsTier(q);
}

void DeviceTool::ResolutionLevel(int32_t q) {
    Log("ResolutionLevel:" + std::to_string(q));
    const DisplayResolution raw = RawResolution();
    if (q < 1 || q > 4)
        throw engine::Error("DeviceTool.ResolutionLevel: the level " + std::to_string(q) +
                            " is outside 1 to 4");
    const float rw = static_cast<float>(raw.width), rh = static_cast<float>(raw.height);
    const float W = static_cast<float>(resolutionWidths[q - 1]),
                H = static_cast<float>(resolutionHeights[q - 1]);
    // The reference size is stretched along one side to match the screen's shape. At level 2 (1334
    // x 750), a raw 2400 x 1080 screen is wider, so the width becomes 1666.7 and the result 1667 x
    // 750. A 2048 x 1536 screen is narrower, so the height grows instead, to 1001.
    const float a = rw / rh, t = W / H;
    float x = W, y = H;
    if (t < a)
        x = a * H;
    else if (t > a)
        y = W / a;
    // As soon as one side reaches the raw size, both raw sides are taken: a 1280 x 720 screen at
    // level 3 stays at 1280 x 720.
    if (x >= rw || y >= rh) x = rw, y = rh;
    SetResolution(static_cast<int32_t>(std::ceil(x)), static_cast<int32_t>(std::ceil(y)));
    // Has to follow SetResolution, which fills the two target fields read here.
    DynamicResolution::SetMaxSize(targetWidth, targetHeight);
}

void DeviceTool::SetResolution(int32_t w, int32_t h) {
    targetWidth = w;
    targetHeight = h;
    Log("Resolution:" + std::to_string(w) + "," + std::to_string(h));
    KeepResolution();
}

void DeviceTool::KeepResolution() {
    // A target of 0 means that no size has been chosen yet, as at start and after ResetClassState.
    if (targetWidth < 1 || targetHeight < 1) return;
    const DisplayResolution now = RelResolution();
    if (now.width == targetWidth && now.height == targetHeight) return;
    Log("ResolutionScale:" + VectorText(targetWidth, targetHeight));
    engine::DeviceFacts& device = engine::Application::Get().device;
    // RelResolution reads these same two facts, so a repeated call finds the target already in
    // force and returns early.
    device.screenWidth = targetWidth;
    device.screenHeight = targetHeight;
}

// Takes 100 times the quality level. 400 shares the limit of 300, and a value not listed leaves
// the limit as it was, though the line is still logged.
void DeviceTool::SetShaderLodLevel(int32_t v) {
    switch (v) {
        case 100:
            engine::Shader::SetGlobalMaximumLOD(100);
            break;
        case 200:
            engine::Shader::SetGlobalMaximumLOD(200);
            break;
        case 300:
        case 400:
            engine::Shader::SetGlobalMaximumLOD(300);
            break;
        default:
            break;
    }
    Log("[SetShaderLodLevel]" + std::to_string(engine::Shader::GlobalMaximumLOD()));
}

void DeviceTool::SetAntiAliasing(int32_t q) {
    bool known = true;
    switch (q) {
        case 3:
        case 4:
            aaLevel = AALevel::High;
            break;
        case 2:
            aaLevel = AALevel::Low;
            break;
        case 1:
            aaLevel = AALevel::Off;
            break;
        default:
            known = false;
            break;
    }
    // Choosing a level sets the allowance and switches multisampling off, so
    // EnableAntiAliasing(true) has to be called again afterwards. An unknown level changes
    // neither.
    if (known) engine::QualitySettings::antiAliasing = 0;
    Log("[SetAntiAliasing]" + std::to_string(engine::QualitySettings::antiAliasing));
}

void DeviceTool::EnableAntiAliasing(bool on) {
    // Below High the call changes nothing, whichever way it is asked to switch.
    if (aaLevel == AALevel::High) engine::QualitySettings::antiAliasing = on ? 2 : 0;
    Log("[EnableAntiAliasing]" + std::to_string(engine::QualitySettings::antiAliasing));
}

void DeviceTool::SetGraphicsTier(int32_t q) {
    switch (q) {
        case 1:
            engine::QualitySettings::graphicsTier = 1;
            break;
        case 2:
            engine::QualitySettings::graphicsTier = 2;
            break;
        case 3:
        case 4:
            engine::QualitySettings::graphicsTier = 3;
            break;
        default:
            break;
    }
    Log(std::string("[SetGraphicsTier]") + TierName(engine::QualitySettings::graphicsTier));
}

void DeviceTool::ApplyFPSLevel(int32_t n) {
    // Level 2 and every number other than 1 and 3 keep this rate.
    int rate = 45;
    if (n == 1) rate = 60;
    if (n == 3) rate = 30;
    engine::Application::Get().targetFrameRate = rate;
    Log("[ApplyFPSLevel] level: " + std::to_string(n) +
        ", frameRate: " + std::to_string(engine::Application::Get().targetFrameRate));
}

void DeviceTool::PostProcessSwitch(bool on) {
    ClientFramework::GameManager* gm = ClientFramework::LuaHelper::GetGameManager();
    if (!gm) throw engine::Error("DeviceTool.PostProcessSwitch: no GameManager is registered");
    GameModule& module = gm->GetGameModule("CameraModule");
    // A module that does not implement the interface gives null here and is skipped without an
    // error. The wish is set first because PostProcessSwitch then brings the camera in line with
    // it.
    if (auto* camera = dynamic_cast<ICameraPostProcess*>(&module)) {
        camera->SetPostProcessOn(on);
        camera->PostProcessSwitch();
    }
    Log(std::string("[PostProcessSwitch]") + (on ? "True" : "False"));
}

void DeviceTool::SetTextureQuality(bool half) {
    engine::QualitySettings::masterTextureLimit = half ? 1 : 0;
    Log("[SetTextureQuality]" + std::to_string(engine::QualitySettings::masterTextureLimit));
}

void DeviceTool::SetLodBias(float bias) {
    engine::QualitySettings::lodBias = bias;
    Log("[SetLodBias]" + engine::ToText(engine::QualitySettings::lodBias));
}

DisplayResolution DeviceTool::RelResolution() {
    const engine::DeviceFacts& device = engine::Application::Get().device;
    DisplayResolution r;
    r.width = device.screenWidth;
    r.height = device.screenHeight;
    return r;
}

DisplayResolution DeviceTool::RawResolution() {
    // Filled once and kept until ResetClassState, so later size changes do not alter the base that
    // ResolutionLevel computes from.
    if (!rawResolution) {
        rawResolution = RelResolution();
        Log("RawResolution:" + VectorText(rawResolution->width, rawResolution->height));
    }
    return *rawResolution;
}

bool DeviceTool::IsLowAndroidLevel() {
    Log("[DeviceTool]android version:" + std::to_string(androidSdkLevel));
    return androidSdkLevel == 19;
}

// The limits are strict: 2048 MB is Middle and 1024 MB is Low. On the Android release that
// IsLowAndroidLevel singles out, the class is Low however much memory there is.
DeviceLevel DeviceTool::MemoryLevel() {
    const int memory = engine::Application::Get().device.systemMemoryMB;
    DeviceLevel level = DeviceLevel::Low;
    if (!IsLowAndroidLevel()) {
        if (memory > 2048)
            level = DeviceLevel::High;
        else if (memory > 1024)
            level = DeviceLevel::Middle;
    }
    Log(std::string("[DeviceTool]DeviceLevel:") + DeviceLevelName(level) +
        ", memory:" + std::to_string(memory));
    return level;
}

std::string DeviceTool::DeviceModel() {
    return engine::Application::Get().device.deviceModel;
}
std::string DeviceTool::GPUName() {
    return engine::Application::Get().device.graphicsDeviceName;
}

// Clears this class's own fields only; the engine's quality settings and the screen size in the
// device facts keep their values.
void DeviceTool::ResetClassState() {
    androidSdkLevel = 0;
    rawResolution.reset();
    targetWidth = targetHeight = 0;
    aaLevel = AALevel::Off;
}

namespace {
const bool kDeviceToolRegistered =
    engine::StaticState::Register("DeviceTool", [] { DeviceTool::ResetClassState(); });
}  // namespace
