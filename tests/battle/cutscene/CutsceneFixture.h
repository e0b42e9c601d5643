#pragma once
#include <string>
#include <vector>

#include "battle/actor/ZarvoActorCtrl.h"
#include "battle/core/ZarvoBattleEngine.h"
#include "battle/cutscene/CmtBase.h"
#include "battle/cutscene/ZarvoCmtTimeLineCtrl.h"
#include "engine/base/Error.h"
#include "engine/world/Clock.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"
#include "shell/game/GameManager.h"
#include "support/BootedScriptFixture.h"

// A command that writes what the timeline asks of it, with the frame it was asked at.
class RecordingCmt : public CmtBase {
  public:
    std::vector<std::string>* log = nullptr;
    std::string name;
    int throwOnPlays = 0;  // how many Play calls fail before one succeeds

    void Init(ZarvoCmtTimeLineCtrl& t) override {
        CmtBase::Init(t);
        Add("Init");
    }
    void Play() override {
        if (throwOnPlays > 0) {
            --throwOnPlays;
            throw engine::Error(name + " cannot play");
        }
        CmtBase::Play();
        Add("Play");
    }
    void Stop(bool force) override {
        CmtBase::Stop(force);
        Add(force ? "Stop!" : "Stop");
    }
    void OnPause(bool pause) override {
        if (pause == IsPause()) return;
        CmtBase::OnPause(pause);
        Add(pause ? "Pause" : "Resume");
    }
    void Show(bool show) override { Add(show ? "Show" : "Hide"); }
    std::string GetPrefabName() const override { return name == "fx" ? "fx_spark" : ""; }

  private:
    void Add(const std::string& what) {
        if (log) log->push_back(name + "." + what + "@" + std::to_string(TimeLine()->GetCurrentFrame()));
    }
};

// A composed client with a cut-scene instance under test: the timeline on its own object, its
// commands on children (the template's order), an owner and a target actor, and a release that
// records and parks the instance as its pool would.
class CutsceneFixture : public BootedScriptFixture {
  protected:
    void SetUp() override {
        BootedScriptFixture::SetUp();
        runtime.Frame(kTick);  // the game manager's first frame
        instance = engine::SceneObject::Create("Skill_Test");
        timeline = instance->Add<ZarvoCmtTimeLineCtrl>();
        timeline->SetReleaseFunc([this](engine::SceneObject* o) {
            ++releases;
            o->SetActive(false);
            return true;
        });
        owner = engine::SceneObject::Create("Owner");
        owner->Add<ZarvoActorCtrl>();
        target = engine::SceneObject::Create("Target");
        target->Add<ZarvoActorCtrl>();
        target->GetTransform().SetPosition({4, 0, 0});
    }
    void TearDown() override {
        ZarvoBattleEngine::ResetClassState();
        engine::Clock::SetTimeScale(1);
        BootedScriptFixture::TearDown();
    }

    template <class T = RecordingCmt>
    T* AddCommand(const std::string& name, float start, float end) {
        engine::SceneObject* child = engine::SceneObject::Create(name);
        child->GetTransform().SetParent(&instance->GetTransform());
        T* c = child->Add<T>();
        c->Start = start;
        c->End = end;
        if constexpr (std::is_same_v<T, RecordingCmt>) {
            c->log = &log;
            c->name = name;
        }
        return c;
    }
    void Start(PlayTimeLineMode mode = PlayTimeLineMode::IMMEDIATE, bool hidden = false) {
        timeline->Initialize(owner, target, mode, hidden, CameraAnimMode::PLAY);
    }
    // Rendered frames at 60 a second: one timeline frame every second one.
    void RenderFrames(int n) { runtime.Frames(n, kTick); }

    const float kTick = ClientFramework::GameManager::ExecuteFrameTime;
    engine::SceneObject* instance = nullptr;
    engine::SceneObject* owner = nullptr;
    engine::SceneObject* target = nullptr;
    ZarvoCmtTimeLineCtrl* timeline = nullptr;
    std::vector<std::string> log;
    int releases = 0;
};
