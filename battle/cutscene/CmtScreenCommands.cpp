/*
 * Darkens the screen, hides a scene node behind a black plane and swaps the sky for the length of
 * a timeline command. Init binds the plane or saves the sky, Play starts the effect and Stop
 * undoes it. The two plane commands also drop their effect on pause and take it up again on
 * resume, while their elapsed time stands still because it advances only in a running OnUpdate.
 */
#include "battle/cutscene/CmtScreenCommands.h"

#include <algorithm>

#include "engine/math/Mathf.h"
#include "engine/render/RenderSettings.h"
#include "engine/world/Clock.h"
#include "engine/world/Runtime.h"
#include "engine/world/Scene.h"
#include "engine/world/SceneObject.h"

void CmtFadeCameraPlane::Init(ZarvoCmtTimeLineCtrl& timeline) {
    CmtBase::Init(timeline);
    m_fElapsed = 0;
    m_fFadeOutStart = End - FadeTime;
    m_kBlackPlane.Bind();
}

void CmtFadeCameraPlane::Play() {
    CmtBase::Play();
    m_kBlackPlane.SetShown(true);
}

void CmtFadeCameraPlane::Stop(bool force) {
    CmtBase::Stop(force);
    m_kBlackPlane.SetShown(false);
}

void CmtFadeCameraPlane::OnPause(bool pause) {
    if (pause == IsPause()) return;
    CmtBase::OnPause(pause);
    m_kBlackPlane.SetShown(!pause);
}

void CmtFadeCameraPlane::OnUpdate() {
    if (!Running() || FadeTime <= 0) return;
    const float t = m_fElapsed;
    // With FadeTime 1, MinAlpha 0.8 and End 5, t = 0.5 and t = 4.5 both give 0.4. Between 1 and 4
    // neither branch runs and the plane keeps the alpha written last.
    if (t <= FadeTime)
        m_kBlackPlane.SetAlpha(engine::Mathf::Lerp(0, MinAlpha, t / FadeTime));
    else if (t - m_fFadeOutStart >= 0)
        m_kBlackPlane.SetAlpha(engine::Mathf::Lerp(MinAlpha, 0, (t - m_fFadeOutStart) / FadeTime));
    m_fElapsed += engine::Clock::Delta();
}

void CmtHideScene::Init(ZarvoCmtTimeLineCtrl& timeline) {
    CmtBase::Init(timeline);
    m_fElapsed = 0;
    m_fFadeOutStart = End - FadeTime;
    m_kBlackPlane.Bind();
}

void CmtHideScene::Play() {
    CmtBase::Play();
    SetRunning(true);
}

void CmtHideScene::Stop(bool force) {
    CmtBase::Stop(force);
    SetRunning(false);
}

void CmtHideScene::OnPause(bool pause) {
    if (pause == IsPause()) return;
    CmtBase::OnPause(pause);
    SetRunning(!pause);
}

// Shared by Play, Stop and both directions of a pause. Clearing m_bHidden on the way in lets a
// resumed command hide the node again.
void CmtHideScene::SetRunning(bool on) {
    if (on) {
        m_bHidden = false;
        m_kHiddenNode.Reset();
        m_kBlackPlane.SetShown(true);
    } else {
        m_kBlackPlane.SetShown(false);
        SetSceneHidden(false);
    }
    // Has to follow SetShown, which writes alpha 0 when the state changes; the other order would
    // wipe out the full black set here.
    if (FadeTime <= 0) SetSceneHidden(on);
}

void CmtHideScene::OnUpdate() {
    if (!Running() || FadeTime <= 0) return;
    if (m_fElapsed >= m_fFadeOutStart)
        StepFade(m_fFadeOutStart, false);
    else
        StepFade(0, true);
    m_fElapsed += engine::Clock::Delta();
}

void CmtHideScene::StepFade(float offset, bool hide) {
    const float half = FadeTime * 0.5f;
    const float t = m_fElapsed;
    float alpha;
    if (t < offset + half) {
        alpha = engine::Mathf::Lerp(0, 1, (t - offset) / half);
    } else {
        SetSceneHidden(hide);
        alpha = engine::Mathf::Lerp(1, 0, (t - (offset + half)) / half);
    }
    m_kBlackPlane.SetAlpha(alpha);
}

void CmtHideScene::SetSceneHidden(bool hide) {
    if (!hide) {
        if (engine::SceneObject* node = m_kHiddenNode.Get()) node->SetActive(true);
        m_kHiddenNode.Reset();
        m_kBlackPlane.SetAlpha(0);
        return;
    }
    if (m_bHidden) return;
    m_kBlackPlane.SetAlpha(1);
    // Set before the search, so the roots are walked once per start or resume even when no node
    // matches.
    m_bHidden = true;
    s_kRootNodes = engine::Runtime::Current().ActiveScene().Roots();
    // Walks from the back, so of several roots with this name the last one is hidden. Only the
    // handle is kept for the way back.
    for (auto it = s_kRootNodes.rbegin(); it != s_kRootNodes.rend(); ++it) {
        if ((*it)->GetName() != HideNodeName) continue;
        m_kHiddenNode.Reset(*it);
        (*it)->SetActive(false);
        break;
    }
}

void CmtSkybox::Init(ZarvoCmtTimeLineCtrl& timeline) {
    CmtBase::Init(timeline);
    m_kSavedSkybox = engine::RenderSettings::Current().skybox;
}

void CmtSkybox::Play() {
    CmtBase::Play();
    ChangeSkybox(Skybox);
}

void CmtSkybox::Stop(bool force) {
    CmtBase::Stop(force);
    ChangeSkybox(m_kSavedSkybox);
}

void CmtSkybox::ChangeSkybox(const std::shared_ptr<engine::Material>& material) {
    engine::RenderSettings& settings = engine::RenderSettings::Current();
    if (settings.skybox == material) return;
    settings.skybox = material;
    engine::RenderSettings::UpdateEnvironment();
}
