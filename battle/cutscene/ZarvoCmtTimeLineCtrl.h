#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/core/ZarvoBattleEngine.h"
#include "battle/cutscene/CutsceneTypes.h"
#include "engine/base/Object.h"
#include "resources/pools/PoolCtrl.h"

namespace engine {
class SceneObject;
}
class CmtBase;
class FrameActionModule;

// Plays one cut-scene: a frame counter that walks an ordered list of commands, starting each when
// the frame enters its range and stopping it at its end frame, with an optional loop range, the
// battle's pause, showing and hiding, and a completion callback. The frame step runs on the
// "TimelineModule" (every second scaled fixed tick: 30 frames a second of scaled game time) from
// the moment the component is enabled; a pooled instance is started by Initialize and hands itself
// back to its pool when it stops.
//
// The template's command list is the commands of the instance's object tree in pre-order
// (inactive objects included), unless a script sets TimeLines.
class ZarvoCmtTimeLineCtrl : public GameBase::PoolCtrl {
  public:
    inline static float FRAME_RATE = 30;
    inline static float TIME_FRAME_RATE = 30;

    int32_t Length = 30;
    bool IsCanPause = true;
    bool IsLoop = false;
    int32_t LoopStart = 0;
    int32_t LoopEnd = 0;
    bool CtrlBgmVolume = false;
    engine::Handle<engine::SceneObject> OwnerActor;
    engine::Handle<engine::SceneObject> TargetActor;
    double TimeStartedPlaying = 0;
    CutsceneCallback CompleteCallFunc;
    CutsceneCallback RoundCallFunc;

    ZarvoCmtTimeLineCtrl();

    using GameBase::PoolCtrl::Initialize;
    void Initialize(engine::SceneObject* owner, engine::SceneObject* target, PlayTimeLineMode playMode,
                    bool hidden, CameraAnimMode cameraMode);
    void UpdateFrame();
    void Stop(bool force = false);
    void StopLoop() { m_bLoopActive = false; }
    bool IsStopLoop() const { return !m_bLoopActive; }
    bool IsPlaying() const { return m_bPlaying; }
    bool IsPaused() const { return m_bPaused; }
    void Show(bool show);
    int32_t GetCurrentFrame() const { return m_iCurFrame; }
    void PreloadSync();
    std::vector<std::string> GetTimelineSubPrefabList();
    float PersistTime() const { return static_cast<float>(Length) / TIME_FRAME_RATE; }
    CameraAnimMode CameraMode() const { return m_eCameraMode; }
    PlayTimeLineMode PlayMode() const { return m_ePlayMode; }

    // The commands in processing order; a destroyed entry reads as none and is passed over.
    const std::vector<engine::Handle<CmtBase>>& TimeLines();
    void SetTimeLines(std::vector<CmtBase*> commands);

    // The game manager's "TimelineModule", which runs the frame steps and keeps keyed restores.
    static FrameActionModule* TimelineModule();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void OnPause(bool pause);
    // Show and pause reach every playing command: one that fails is logged, and the others (and
    // the battle's other timelines) are still told.
    void TellPlaying(const std::function<void(CmtBase&)>& tell);
    void GatherCommands();
    // Initialised by this timeline's current run: only those are started and stopped by its frames.
    bool InRun(const CmtBase& c) const;
    void FadeBgm(float rate) const;
    // Logs a command time that no 32-bit frame holds (CutsceneFrameOf takes it to the end of the range).
    void WarnOfFrameRange(const CmtBase& command) const;
    static int32_t FrameOf(float seconds) { return CutsceneFrameOf(seconds, FRAME_RATE); }

    std::vector<engine::Handle<CmtBase>> m_kTimeLines;
    bool m_bCommandsSet = false;
    int32_t m_iCurFrame = 0;
    bool m_bLoopActive = true;
    bool m_bPlaying = false;
    bool m_bPaused = false;
    CameraAnimMode m_eCameraMode = CameraAnimMode::PLAY;
    PlayTimeLineMode m_ePlayMode = PlayTimeLineMode::IMMEDIATE;
    std::string m_sName;
    // Made once per instance, so registering with the timeline module allocates nothing later.
    std::shared_ptr<const std::function<void()>> m_kFrameAction;
    ZarvoBattleEngine::PauseEvent m_kPauseHandler;
    ZarvoBattleEngine::StopEvent m_kStopAllHandler;
};
