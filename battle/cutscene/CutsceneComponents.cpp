#include "battle/cutscene/CutsceneComponents.h"

#include "battle/cutscene/CmtAudio.h"
#include "battle/cutscene/CmtBase.h"
#include "battle/cutscene/CmtScreenCommands.h"
#include "battle/cutscene/CmtTimeScale.h"
#include "battle/cutscene/ZarvoCmtTimeLineCtrl.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"

using namespace engine::fields;

void RegisterCutsceneComponents(engine::ComponentRegistry& registry) {
    registry.Register<ZarvoCmtTimeLineCtrl>("ZarvoCmtTimeLineCtrl")
        .Base("PoolCtrl")
        .Field(Member("Length", &ZarvoCmtTimeLineCtrl::Length))
        .Field(Member("IsCanPause", &ZarvoCmtTimeLineCtrl::IsCanPause))
        .Field(Member("IsLoop", &ZarvoCmtTimeLineCtrl::IsLoop))
        .Field(Member("LoopStart", &ZarvoCmtTimeLineCtrl::LoopStart))
        .Field(Member("LoopEnd", &ZarvoCmtTimeLineCtrl::LoopEnd))
        .Field(Member("CtrlBgmVolume", &ZarvoCmtTimeLineCtrl::CtrlBgmVolume));
    registry.Register<CmtBase>("CmtBase").Field(Member("Start", &CmtBase::Start)).Field(Member("End", &CmtBase::End));
    registry.Register<CmtTimeScale>("CmtTimeScale")
        .Base("CmtBase")
        .Field(Member("TimeScaleRate", &CmtTimeScale::TimeScaleRate))
        .Field(Member("FirstTime", &CmtTimeScale::FirstTime))
        .Field(Member("ThirdTime", &CmtTimeScale::ThirdTime));
    registry.Register<CmtAudio>("CmtAudio")
        .Base("CmtBase")
        .Field(Member("PosType", &CmtAudio::PosType))
        .Field(Property("Audio", &CmtAudio::AudioPath, &CmtAudio::SetAudioPath))
        .Field(Member("IsLoop", &CmtAudio::IsLoop))
        .Field(Member("TimeScaleState", &CmtAudio::TimeScaleState));
    registry.Register<CmtFadeCameraPlane>("CmtFadeCameraPlane")
        .Base("CmtBase")
        .Field(Member("FadeTime", &CmtFadeCameraPlane::FadeTime))
        .Field(Member("MinAlpha", &CmtFadeCameraPlane::MinAlpha));
    registry.Register<CmtHideScene>("CmtHideScene").Base("CmtBase").Field(Member("FadeTime", &CmtHideScene::FadeTime));
    registry.Register<CmtSkybox>("CmtSkybox").Base("CmtBase");
}
