/*
 * Runs a cut-scene as a frame counter over a list of commands. Initialize binds the actors,
 * initialises the commands, registers for pause and stop-all and, unless deferred, plays the first
 * frame at once. UpdateFrame, given to the timeline module by OnEnable, then stops and starts
 * commands as their frames come. Stop ends the run: it unregisters, stops the playing commands,
 * releases the instance and calls the completion callback. A mark on each command tells whether
 * its Init succeeded, and frames act on marked commands alone.
 */
#include "battle/cutscene/ZarvoCmtTimeLineCtrl.h"

#include <cmath>
#include <exception>
#include <limits>

#include "battle/audio/AudioManager.h"
#include "battle/cutscene/CmtBase.h"
#include "device/timers/FrameActionModule.h"
#include "engine/base/Log.h"
#include "engine/math/Random.h"
#include "engine/text/Format.h"
#include "engine/world/SceneObject.h"
#include "shell/LuaHelper.h"
#include "shell/framework/ManagerFacade.h"
#include "shell/game/GameManager.h"

// The lower bound is included because -2^31 is itself an int32_t; 2^31 is the first float past the
// upper end. NaN fails the comparisons and so does not fit.
bool CutsceneFrameFits(float seconds, float frameRate) {
    const float product = seconds * frameRate;
    return product >= -2147483648.0f && product < 2147483648.0f;
}

int32_t CutsceneFrameOf(float seconds, float frameRate) {
    const float product = seconds * frameRate;
    if (!CutsceneFrameFits(seconds, frameRate))
        return product < 0 ? std::numeric_limits<int32_t>::min() : std::numeric_limits<int32_t>::max();
    // At 30 frames a second 0.25 s is 7.5 and becomes frame 8, while 0.75 s is 22.5 and becomes
    // frame 22.
    return static_cast<int32_t>(std::nearbyint(product));  // the default rounding: halves to even
}

namespace {

AudioManager* Audio() {
    return GameFacade::Instance().LookupManager<AudioManager>("AudioMgr");
}

void LogFailure(const std::string& head, const std::string& name, const std::exception& e, bool traceback) {
    if (!name.empty()) engine::Log::Error(head + name);
    engine::Log::Exception(e.what());
    if (traceback) ClientFramework::LuaHelper::LogScriptTraceback();
}

}  // namespace

// Null without a game manager or when the module found is not a FrameActionModule; OnEnable and
// OnDisable test for it.
FrameActionModule* ZarvoCmtTimeLineCtrl::TimelineModule() {
    ClientFramework::GameManager* gm = ClientFramework::LuaHelper::GetGameManager();
    if (!gm) return nullptr;
    return dynamic_cast<FrameActionModule*>(gm->FindGameModule("TimelineModule").get());
}

// Both handlers capture this, so they must be unregistered before the instance dies: Stop does it,
// and OnDestroy repeats it for a run that was not stopped.
ZarvoCmtTimeLineCtrl::ZarvoCmtTimeLineCtrl() {
    m_kPauseHandler = {this, 0, [this](bool pause) { OnPause(pause); }};
    m_kStopAllHandler = {this, 0, [this] { Stop(false); }};
}

void ZarvoCmtTimeLineCtrl::GatherCommands() {
    // The flag, not an empty list, marks the work as done: a tree without commands is searched
    // once, and a list given by SetTimeLines, even an empty one, is not replaced.
    if (m_bCommandsSet) return;
    m_bCommandsSet = true;
    for (CmtBase* c : Owner().FindAllInChildren<CmtBase>(true))
        m_kTimeLines.emplace_back(c);
}

const std::vector<engine::Handle<CmtBase>>& ZarvoCmtTimeLineCtrl::TimeLines() {
    GatherCommands();
    return m_kTimeLines;
}

void ZarvoCmtTimeLineCtrl::SetTimeLines(std::vector<CmtBase*> commands) {
    m_bCommandsSet = true;
    m_kTimeLines.clear();
    for (CmtBase* c : commands)
        m_kTimeLines.emplace_back(c);
}

void ZarvoCmtTimeLineCtrl::Initialize(engine::SceneObject* owner, engine::SceneObject* target,
                                      PlayTimeLineMode playMode, bool hidden, CameraAnimMode cameraMode) {
    if (m_sName.empty()) m_sName = Owner().GetName();
    PoolCtrl::Initialize(false);
    OwnerActor.Reset(owner);
    TargetActor.Reset(target);
    m_iCurFrame = 0;
    // A command whose Init fails sits this run out; the others still play (played without its
    // Init, a command would act on nothing or on an earlier run's actors).
    for (const auto& entry : TimeLines()) {
        CmtBase* c = entry.Get();
        if (!c) continue;
        // Cleared before the attempt, so that a mark from an earlier run cannot stand if Init
        // throws.
        c->m_bInRun = false;
        try {
            c->Init(*this);
            c->m_bInRun = true;
        } catch (const std::exception& e) {
            engine::Log::Error("[CmtTimeLineCtrl.Initialize]" + m_sName + " error");
            engine::Log::Exception(e.what());
        }
    }
    for (const auto& entry : m_kTimeLines)
        if (CmtBase* c = entry.Get()) WarnOfFrameRange(*c);
    m_bPlaying = true;
    m_bPaused = false;
    m_ePlayMode = playMode;
    m_bLoopActive = true;
    // A run started again without a stop keeps one registration, so its stop leaves none behind.
    ZarvoBattleEngine::RemovePauseHandler(m_kPauseHandler);
    ZarvoBattleEngine::RemoveStopAllHandler(m_kStopAllHandler);
    if (IsCanPause) ZarvoBattleEngine::AddPauseHandler(m_kPauseHandler);
    ZarvoBattleEngine::AddStopAllHandler(m_kStopAllHandler);
    // A hidden looping start skips the lead-in: with LoopStart 20 the first step handles frame 20.
    // This has to precede the UpdateFrame call below.
    if (hidden && IsLoop) m_iCurFrame = LoopStart;
    m_eCameraMode = cameraMode;
    // The roll is made for RANDOM alone; 21 or more turns it into SKIP, and a lower roll leaves
    // the mode reading RANDOM.
    if (m_eCameraMode == CameraAnimMode::RANDOM && engine::Random::Range(1, 100) >= 21)
        m_eCameraMode = CameraAnimMode::SKIP;
    // The first step comes before Show(false) because hiding reaches playing commands only; those
    // started here would otherwise stay visible.
    if (playMode != PlayTimeLineMode::DEFERRED) UpdateFrame();
    if (hidden) Show(false);
    if (CtrlBgmVolume) FadeBgm(0.5f);
}

// The mark lives on the command, so it could have been set by another timeline that lists the same
// command; the owner must match too.
bool ZarvoCmtTimeLineCtrl::InRun(const CmtBase& c) const {
    return c.m_bInRun && c.TimeLine() == this;
}

void ZarvoCmtTimeLineCtrl::UpdateFrame() {
    if (!m_bInitialized || m_bPaused || !m_bPlaying) return;
    const int32_t f = m_iCurFrame;
    try {
        // Ends go before starts, so a command ending on this frame has stopped before its
        // successor plays. With Start 1 s and End 2 s at 30 frames a second, a command plays on
        // frames 30 to 59 and is stopped on 60.
        for (const auto& entry : m_kTimeLines)
            if (CmtBase* c = entry.Get(); c && InRun(*c) && FrameOf(c->End) == f) c->Stop(false);
        for (const auto& entry : m_kTimeLines) {
            CmtBase* c = entry.Get();
            // A range test rather than an exact frame lets a run that begins at LoopStart pick up
            // commands whose Start lies earlier. IsPlaying keeps a command from being started
            // again on each frame.
            if (c && InRun(*c) && FrameOf(c->Start) <= f && f < FrameOf(c->End) && !c->IsPlaying()) c->Play();
        }
        // Stop clears m_bLoopActive, so Length wins over the loop: with Length 90, a LoopEnd of 60
        // goes round, but a LoopEnd of 90 ends the run.
        if (f >= Length) Stop(false);
        if (IsLoop && m_bLoopActive && f >= LoopEnd) {
            // Moved before the callback, which therefore reads LoopStart as the current frame.
            m_iCurFrame = LoopStart;
            if (RoundCallFunc) RoundCallFunc();
        } else {
            m_iCurFrame = f < Length ? f + 1 : Length;  // never past Length, and f + 1 cannot overflow
        }
    } catch (const std::exception& e) {
        // If a command threw, the counter has not moved, and the next step goes over the same
        // frame again.
        engine::Log::Error("[CmtTimeLineCtrl]" + m_sName + " error");
        engine::Log::Exception(e.what());
    }
}

void ZarvoCmtTimeLineCtrl::WarnOfFrameRange(const CmtBase& command) const {
    for (auto [what, seconds] : {std::pair<const char*, float>{"Start", command.Start}, {"End", command.End}})
        if (!CutsceneFrameFits(seconds, FRAME_RATE))
            engine::Log::Error(engine::Format(
                "[CmtTimeLineCtrl]{0}: the {1} of {2} ({3} s at {4} frames a second) is beyond the frames a "
                "timeline "
                "counts; it is taken as frame {5}",
                {m_sName, what, command.Owner().GetName(), seconds, FRAME_RATE, FrameOf(seconds)}));
}

void ZarvoCmtTimeLineCtrl::Stop(bool force) {
    try {
        if (m_bInitialized) {
            if (IsCanPause) ZarvoBattleEngine::RemovePauseHandler(m_kPauseHandler);
            ZarvoBattleEngine::RemoveStopAllHandler(m_kStopAllHandler);
        }
        // A repeated Stop leaves here, so release and completion are not run twice.
        if (!m_bPlaying) return;
        m_bLoopActive = false;
        for (const auto& entry : m_kTimeLines)
            if (CmtBase* c = entry.Get(); c && c->IsPlaying()) c->Stop(force);
    } catch (const std::exception& e) {
        LogFailure("[TimelineCtrl] Stop Error:", m_sName, e, true);
    }
    // Cleared before release and the callback: a Stop made from either returns early, and a run
    // started by the callback keeps its own flag. Separate try blocks let completion follow even a
    // failed stop or release.
    m_bPlaying = false;
    try {
        PoolCtrl::Release();
    } catch (const std::exception& e) {
        LogFailure("[TimelineCtrl] Stop at Release Error:", m_sName, e, true);
    }
    if (CompleteCallFunc) {
        // Cleared before the call, so a callback that starts this instance again keeps its own.
        CutsceneCallback done = std::move(CompleteCallFunc);
        CompleteCallFunc = nullptr;
        try {
            done();
        } catch (const std::exception& e) {
            LogFailure("[TimelineCtrl] Stop at CompleteCallFunc Error:", m_sName, e, true);
        }
    }
    // Undoes the 0.5 fade of Initialize, so CtrlBgmVolume must keep its value throughout a run for
    // the two to pair up.
    if (CtrlBgmVolume) FadeBgm(1.0f);
}

void ZarvoCmtTimeLineCtrl::TellPlaying(const std::function<void(CmtBase&)>& tell) {
    for (const auto& entry : TimeLines()) {
        CmtBase* c = entry.Get();
        if (!c || !c->IsPlaying()) continue;
        try {
            tell(*c);
        } catch (const std::exception& e) {
            engine::Log::Error("[CmtTimeLineCtrl]" + m_sName + " error");
            engine::Log::Exception(e.what());
        }
    }
}

// Commands not yet playing are not told, but none can be started by a frame while m_bPaused holds
// UpdateFrame back.
void ZarvoCmtTimeLineCtrl::OnPause(bool pause) {
    TellPlaying([pause](CmtBase& c) { c.OnPause(pause); });
    m_bPaused = pause;
}

void ZarvoCmtTimeLineCtrl::Show(bool show) {
    TellPlaying([show](CmtBase& c) { c.Show(show); });
}

void ZarvoCmtTimeLineCtrl::PreloadSync() {
    for (const auto& entry : TimeLines())
        if (CmtBase* c = entry.Get()) c->PreloadSync();
}

// Names come in list order, and a prefab used by two commands appears twice.
std::vector<std::string> ZarvoCmtTimeLineCtrl::GetTimelineSubPrefabList() {
    std::vector<std::string> names;
    for (const auto& entry : TimeLines())
        if (CmtBase* c = entry.Get())
            if (std::string name = c->GetPrefabName(); !name.empty()) names.push_back(std::move(name));
    return names;
}

void ZarvoCmtTimeLineCtrl::FadeBgm(float rate) const {
    if (AudioManager* audio = Audio()) audio->FadeBGMTo(rate, true, nullptr);
}

void ZarvoCmtTimeLineCtrl::OnEnable() {
    // OnDisable passes this same pointer to the module, so it must not be remade while registered.
    if (!m_kFrameAction)
        m_kFrameAction = std::make_shared<const std::function<void()>>([this] { UpdateFrame(); });
    if (FrameActionModule* module = TimelineModule()) module->AddFrameAction(m_kFrameAction);
}

void ZarvoCmtTimeLineCtrl::OnDisable() {
    if (!m_kFrameAction) return;
    if (FrameActionModule* module = TimelineModule()) module->RemoveFrameAction(m_kFrameAction);
}

void ZarvoCmtTimeLineCtrl::OnDestroy() {
    ZarvoBattleEngine::RemovePauseHandler(m_kPauseHandler);
    ZarvoBattleEngine::RemoveStopAllHandler(m_kStopAllHandler);
    // Still being initialised here means the instance did not go back to its pool; that is logged,
    // and no release is attempted.
    if (m_bInitialized) {
        engine::Log::Error("[TimelineCtrl] Destroy " + Owner().GetName() + " bypass Release!!!");
        ClientFramework::LuaHelper::LogScriptTraceback();
    }
}
