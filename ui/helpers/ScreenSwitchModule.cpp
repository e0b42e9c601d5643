/*
 * Measures how much world width one screen pixel covers in front of a camera and collects the
 * cameras of a screen switch without duplicates. The screen size is read once, at construction,
 * and OnStart then feeds in the cameras.
 */
#include "ui/helpers/ScreenSwitchModule.h"

#include <algorithm>

#include "engine/app/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "ui/root/UIManager.h"

ScreenSwitchEffect::ScreenSwitchEffect()
    : m_ScreenWidth(engine::Application::Get().device.screenWidth),
      m_ScreenHeight(engine::Application::Get().device.screenHeight) {}

void ScreenSwitchEffect::SetMainCamera(engine::Camera* camera) {
    m_MainCamera.Reset(camera);
    // A null camera still replaces the main camera, but the scale keeps its last value; the width
    // test prevents a division by zero.
    if (!camera || m_ScreenWidth == 0) return;
    const float d = camera->nearClipPlane + 1;
    const float span = camera->ViewportToWorldPoint({1, 0, d}).x - camera->ViewportToWorldPoint({0, 0, d}).x;
    // A span of 19.2 units over 1920 pixels is 0.01 per pixel, stored as 100.
    m_PixelScale = span / static_cast<float>(m_ScreenWidth) * 100 * 100;
}

void ScreenSwitchEffect::AddCamera(engine::Camera* camera) {
    if (!camera) return;
    if (std::any_of(m_Cameras.begin(), m_Cameras.end(),
                    [camera](const auto& c) { return c.Get() == camera; }))
        return;
    m_Cameras.emplace_back(camera);
}

void ScreenSwitchModule::OnStart() {
    UIManager* ui = UIManager::GetInst();
    engine::Camera* uiCamera = ui ? ui->UICamera() : nullptr;
    if (!m_ScreenSwitchBase || !uiCamera) return;
    m_ScreenSwitchBase->SetMainCamera(uiCamera);
    m_ScreenSwitchBase->AddCamera(uiCamera);
    // The main camera may be null or the UI camera again; AddCamera ignores both.
    m_ScreenSwitchBase->AddCamera(engine::Camera::Main());
}
