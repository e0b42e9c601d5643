/*
 * Draws the main and UI cameras into a render texture, blurs it in place and shows it on a raw
 * image behind a UI object's children. Snapshot has to come before Mount, which does nothing
 * without a held capture, and Remove gives up both the capture and the background. The manager
 * holds at most one capture and tracks only the background mounted last.
 */
#include "scenes/effects/BlurShotManager.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Application.h"
#include "engine/assets/BuiltInResources.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Material.h"
#include "engine/assets/Texture.h"
#include "engine/base/Error.h"
#include "engine/base/StaticState.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/MaterialKind.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Runtime.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"
#include "ui/root/UIManager.h"

namespace {

// A function-local static is built on the first call, so its use does not depend on the
// initialisation order between source files.
std::unique_ptr<BlurShotManager>& Shared() {
    static std::unique_ptr<BlurShotManager> instance;
    return instance;
}

}  // namespace

// Defined outside the struct because a type is still incomplete inside its own body and cannot
// hold an inline constant of itself there.
const BlurShotManager::BlurSetting BlurShotManager::BlurSetting::Default{};

// Creates the instance on demand, also after ResetClassState has dropped it; a reference taken
// before that reset is no longer valid.
BlurShotManager& BlurShotManager::Instance() {
    auto& instance = Shared();
    if (!instance) instance = std::make_unique<BlurShotManager>();
    return *instance;
}

void BlurShotManager::RegisterBlurPasses() {
    engine::SetMaterialKind(BlurShaderName, engine::MaterialKind::Blur);
}

// Made on first use and then kept, so "_DownSampleValue" carries over from one blur to the next
// and BlurTexture sets it before it draws.
const std::shared_ptr<engine::Material>& BlurShotManager::BlurMaterial() {
    if (!m_BlurMaterial)
        m_BlurMaterial = std::make_shared<engine::Material>("RapidBlurEffect", BlurShaderName);
    return m_BlurMaterial;
}

void BlurShotManager::Snapshot() {
    Snapshot(BlurSetting::Default);
}

// The setting is stored first because CaptureScreen reads DownSample from m_Setting, not from a
// parameter.
void BlurShotManager::Snapshot(BlurSetting setting) {
    m_Setting = setting;
    ReleaseShot();  // the capture it replaces is freed, not left behind
    CaptureScreen();
    BlurTexture(m_ShotRT, m_Setting);
}

void BlurShotManager::CaptureScreen() {
    // The mask keeps the shift within 0 to 31, the valid range for a 32-bit value, so 33 acts as
    // 1. With DownSample 2, a 1920x1080 screen gives a 480x270 texture; large shifts that would
    // reach zero are held at one pixel by the max below.
    const int s = m_Setting.DownSample & 31;
    const engine::DeviceFacts& device = engine::Application::Get().device;
    m_ShotRT = std::make_shared<engine::RenderTexture>(std::max(1, device.screenWidth >> s),
                                                       std::max(1, device.screenHeight >> s), 16,
                                                       engine::RenderTextureFormat::ARGB32, "BlurShot");
    m_ShotRT->Create();
    engine::RenderTexture::SetActive(m_ShotRT);
    engine::Camera* main = engine::Camera::Main();
    if (!main) {
        engine::RenderTexture::SetActive(nullptr);
        return;
    }
    UIManager* ui = UIManager::GetInst();
    engine::Camera* uiCamera = ui ? ui->UICamera() : nullptr;
    if (!uiCamera) {
        // Each way out of this method clears the active target, the throwing one included, so
        // later drawing does not land in the capture.
        engine::RenderTexture::SetActive(nullptr);
        throw engine::Error("BlurShotManager: no UI camera");
    }
    // The main camera goes first so that the UI is drawn after the scene, into the same texture.
    // Clearing targetTexture after each render stops the camera from drawing into the capture
    // later.
    for (engine::Camera* camera : {main, uiCamera}) {
        camera->targetTexture = m_ShotRT;
        engine::RenderSystem::Current().RenderCamera(*camera);
        camera->targetTexture = nullptr;
    }
    engine::RenderTexture::SetActive(nullptr);
}

void BlurShotManager::BlurTexture(const std::shared_ptr<engine::RenderTexture>& source,
                                  const BlurSetting& setting) {
    if (!source) return;
    const std::shared_ptr<engine::Material>& material = BlurMaterial();
    // The unsigned 1u keeps a shift by 31 well defined. DownSample 2 gives a scale of 0.25, so a
    // BlurSpread of 4 sets the value to 1 for pass 0, then to 1 and 2 in two iterations.
    const float scale = 1.0f / static_cast<float>(1u << (setting.DownSample & 31));
    material->SetFloat("_DownSampleValue", setting.BlurSpread * scale);
    const int w = source->Width(), h = source->Height();
    auto a = engine::RenderTexture::GetTemporary(w, h, 0, engine::RenderTextureFormat::ARGB32);
    engine::Graphics::Blit(source, a, material, 0);
    // The picture is in a at the start and end of each round, with b only between passes 1 and 2,
    // so one temporary stays held. With zero or negative iterations just the result of pass 0 is
    // copied back.
    for (int i = 0; i < setting.Iterations; ++i) {
        material->SetFloat("_DownSampleValue", scale * setting.BlurSpread + static_cast<float>(i));
        auto b = engine::RenderTexture::GetTemporary(w, h, 0, engine::RenderTextureFormat::ARGB32);
        engine::Graphics::Blit(a, b, material, 1);
        engine::RenderTexture::ReleaseTemporary(a);
        a = engine::RenderTexture::GetTemporary(w, h, 0, engine::RenderTextureFormat::ARGB32);
        engine::Graphics::Blit(b, a, material, 2);
        engine::RenderTexture::ReleaseTemporary(b);
    }
    // The old contents can go, since the picture is now in a and the next blit overwrites the
    // source.
    source->DiscardContents();
    engine::Graphics::Blit(a, source);
    engine::RenderTexture::ReleaseTemporary(a);
}

void BlurShotManager::Mount(engine::SceneObject* target, float z) {
    if (!target || target->IsDestroyed() || !m_ShotRT) return;
    engine::Transform& parent = target->GetTransform();
    // The check goes by name among direct children only, so any child called kBgName counts as a
    // background.
    for (int i = 0; i < parent.ChildCount(); ++i)
        if (parent.Child(i)->Owner().GetName() == kBgName) return;
    auto asset = engine::BuiltInResources::Load(kBgTemplatePath, engine::AssetKind::Template);
    if (!asset) throw engine::Error(std::string("BlurShotManager: no built-in template ") + kBgTemplatePath);
    engine::SceneObject* bg = engine::Instantiate(*asset, &parent);
    if (!bg)
        throw engine::Error(std::string("BlurShotManager: the template ") + kBgTemplatePath +
                            " did not instantiate");
    auto* image = bg->Get<engine::RawImage>();
    if (!image) {
        // The instance already hangs under the target, so it is destroyed before the throw to
        // leave no half-made background there.
        engine::Runtime::Current().Destroy(bg);
        throw engine::Error(std::string("BlurShotManager: the template ") + kBgTemplatePath +
                            " has no raw image");
    }
    // The name is set explicitly because the check at the top of Mount relies on it to find this
    // background next time.
    bg->SetName(kBgName);
    m_BlurBg = engine::Handle<engine::SceneObject>(bg);
    bg->GetTransform().SetAsFirstSibling();
    bg->GetTransform().SetLocalPosition({0, 0, z});
    const engine::DeviceFacts& device = engine::Application::Get().device;
    FitWideScreen(*bg, device.screenWidth, device.screenHeight);
    image->SetTexture(m_ShotRT);
}

// For 2400x1000 the ratio is 2.4 and c is (2400 - 2000) * 0.5 * 750 / 1000 = 150, so each side
// moves out by 150 units. At exactly 2:1 or narrower the rect just keeps the span of its anchors.
// The height is tested first, which avoids dividing by zero.
void BlurShotManager::FitWideScreen(engine::SceneObject& background, int32_t w, int32_t h) {
    auto* rect = dynamic_cast<engine::RectTransform*>(&background.GetTransform());
    if (!rect) return;
    rect->SetSizeDelta({0, 0});
    if (h <= 0 || static_cast<float>(w) / static_cast<float>(h) <= 2.0f) return;
    const float c = (static_cast<float>(w - 2 * h) * 0.5f * 750.0f) / static_cast<float>(h);
    engine::Vector2 low = rect->OffsetMin(), high = rect->OffsetMax();
    rect->SetOffsetMin({low.x - c, low.y});
    rect->SetOffsetMax({high.x + c, high.y});
}

void BlurShotManager::Remove() {
    ReleaseShot();
    DestroyBg();
}

// The active target is cleared before the release because it may be this very texture. Without a
// capture nothing is touched, not even the active target.
void BlurShotManager::ReleaseShot() {
    if (!m_ShotRT) return;
    engine::RenderTexture::SetActive(nullptr);
    m_ShotRT->Release();
    m_ShotRT.reset();
}

void BlurShotManager::DestroyBg() {
    // The handle gives null when nothing is mounted, so Remove can be called repeatedly.
    if (engine::SceneObject* bg = m_BlurBg.Get()) engine::Runtime::Current().Destroy(bg);
    m_BlurBg = {};
}

void BlurShotManager::ResetClassState() {
    Shared().reset();
}

namespace {
// Runs at static initialisation, which puts the class's reset on the list of the engine's state
// resets.
const bool kBlurShotManagerRegistered =
    engine::StaticState::Register("BlurShotManager", [] { BlurShotManager::ResetClassState(); });
}  // namespace
