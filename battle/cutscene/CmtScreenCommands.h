#pragma once
#include <memory>
#include <string>
#include <vector>

#include "battle/cutscene/CmtBase.h"
#include "battle/cutscene/CutsceneBlackPlane.h"

namespace engine {
class Material;
class SceneObject;
}  // namespace engine

// Darkens the view with the black plane over FadeTime seconds to MinAlpha, and lightens it again
// over the FadeTime seconds before End (counted from play). Pausing hides the plane.
class CmtFadeCameraPlane : public CmtBase {
  public:
    float FadeTime = 0;
    float MinAlpha = 1;

    void Init(ZarvoCmtTimeLineCtrl& timeline) override;
    void Play() override;
    void Stop(bool force) override;
    void OnPause(bool pause) override;
    void OnUpdate() override;

    const CutsceneBlackPlane& BlackPlane() const { return m_kBlackPlane; }

  private:
    float m_fElapsed = 0;
    float m_fFadeOutStart = 0;
    CutsceneBlackPlane m_kBlackPlane;
};

// Fades to black, hides the scene's transition set ("Scene_Transition") while the screen is dark,
// fades back; from End − FadeTime (counted from play) does the same to bring the set back. Without
// a fade the screen is black and the set hidden for the whole play. Stop and pause undo both.
class CmtHideScene : public CmtBase {
  public:
    static constexpr const char* HideNodeName = "Scene_Transition";
    float FadeTime = 0;

    void Init(ZarvoCmtTimeLineCtrl& timeline) override;
    void Play() override;
    void Stop(bool force) override;
    void OnPause(bool pause) override;
    void OnUpdate() override;

    const CutsceneBlackPlane& BlackPlane() const { return m_kBlackPlane; }

  private:
    void SetRunning(bool on);
    void StepFade(float offset, bool hide);
    void SetSceneHidden(bool hide);

    float m_fElapsed = 0;
    float m_fFadeOutStart = 0;
    CutsceneBlackPlane m_kBlackPlane;
    engine::Handle<engine::SceneObject> m_kHiddenNode;
    bool m_bHidden = false;
    inline static std::vector<engine::SceneObject*> s_kRootNodes;
};

// Shows another sky for the span of the command; the sky in use at the run's start comes back.
class CmtSkybox : public CmtBase {
  public:
    std::shared_ptr<engine::Material> Skybox;

    void Init(ZarvoCmtTimeLineCtrl& timeline) override;
    void Play() override;
    void Stop(bool force) override;
    // Sets the sky and updates the environment lighting, unless it is that sky already.
    static void ChangeSkybox(const std::shared_ptr<engine::Material>& material);

  private:
    std::shared_ptr<engine::Material> m_kSavedSkybox;
};
