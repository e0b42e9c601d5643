#pragma once
#include <cstdint>
#include <memory>

#include "engine/base/Object.h"

namespace engine {
class Material;
class RenderTexture;
class SceneObject;
}  // namespace engine

// Blurred pictures of the screen as panel backgrounds: a capture of the main and the UI camera into
// a down-sampled render texture, blurred in place by the blur shader's three passes, mounted as
// the backmost child of a UI object through the built-in template "UIPrefab/UI_BlurBackgroundShot"
// (a rect with a raw image). One shared instance serves the scripts; everything runs inside their
// calls.
class BlurShotManager {
  public:
    struct BlurSetting {
        int32_t DownSample = 2;
        float BlurSpread = 0.0f;
        int32_t Iterations = 2;
        static const BlurSetting Default;
    };
    static constexpr const char* BlurShaderName = "VeskGame/Efx/RapidBlurEffect";
    static constexpr const char* kBgTemplatePath = "UIPrefab/UI_BlurBackgroundShot";
    static constexpr const char* kBgName = "UI_BlurBackgroundShot(Clone)";

    static BlurShotManager& Instance();

    // Captures with the default settings, then with the given ones; the capture held before is
    // released (a background that showed it shows nothing more).
    void Snapshot();
    void Snapshot(BlurSetting setting);
    // Mounts the capture under the target, behind its other children, at depth z; nothing without
    // a target, without a capture, or when the target has a background already.
    void Mount(engine::SceneObject* target, float z);
    // Releases the capture and destroys the background mounted last.
    void Remove();

    // The three passes of the blur over the texture, in place, as the settings ask.
    void BlurTexture(const std::shared_ptr<engine::RenderTexture>& source, const BlurSetting& setting);
    // Widens a background on screens wider than 2:1 (half the excess width each side, in units of
    // a 750-unit-high UI).
    static void FitWideScreen(engine::SceneObject& background, int32_t screenWidth, int32_t screenHeight);

    const std::shared_ptr<engine::RenderTexture>& Shot() const { return m_ShotRT; }
    engine::SceneObject* Background() const { return m_BlurBg.Get(); }
    const BlurSetting& Setting() const { return m_Setting; }
    // The blur's material (its "_DownSampleValue" is the last one set).
    const std::shared_ptr<engine::Material>& BlurMaterial();

    // The blur shader draws as the engine's blur program: pass 0 copies, 1 and 2 blur vertically
    // and horizontally with taps 1 + "_DownSampleValue" texels either side (weights 1/4, 1/2,
    // 1/4, edges clamped). Installed once by the scenes' services.
    static void RegisterBlurPasses();
    static void ResetClassState();

  private:
    void CaptureScreen();
    void ReleaseShot();
    void DestroyBg();

    BlurSetting m_Setting;
    std::shared_ptr<engine::Material> m_BlurMaterial;
    std::shared_ptr<engine::RenderTexture> m_ShotRT;
    engine::Handle<engine::SceneObject> m_BlurBg;
};
