/*
 * Registers the timeline controller and its commands with the component registry, so that
 * serialized data can be matched to C++ members by name. Most fields are plain members. Three
 * helpers cover values that need their own reading and writing: a sound given by reference or by
 * name, a list of animated shader properties, and an animation clip given by reference or inline.
 * Each helper pairs a reader with a writer, and the two have to accept and produce the same forms,
 * or data would not survive being saved and loaded again.
 */
#include "battle/cutscene/CutsceneComponents.h"

#include "battle/cutscene/CmtActorCommands.h"
#include "battle/cutscene/CmtAudio.h"
#include "battle/cutscene/CmtBase.h"
#include "battle/cutscene/CmtCameraCommands.h"
#include "battle/cutscene/CmtEffectCommands.h"
#include "battle/cutscene/CmtHideCritters.h"
#include "battle/cutscene/CmtMaterialCommands.h"
#include "battle/cutscene/CmtMotionCommands.h"
#include "battle/cutscene/CmtScreenCommands.h"
#include "battle/cutscene/CmtTimeScale.h"
#include "battle/cutscene/ZarvoCmtTimeLineCtrl.h"
#include "engine/anim/AnimationClip.h"
#include "engine/assets/AssetFields.h"
#include "engine/assets/AudioClip.h"
#include "engine/assets/Material.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"

using namespace engine::fields;

namespace {
// The command's clip: an asset reference to a sound of any bundle, or the name of a sound effect
// of se.vbdl (the older form, kept for templates that use it); written back the way it came.
engine::ComponentField AudioClipField() {
    engine::ComponentField f;
    f.name = "Audio";
    f.read = [](engine::Component& c, const nlohmann::json& j) {
        // The cast is unchecked, so this field may only be given to the CmtAudio entry.
        auto& audio = static_cast<CmtAudio&>(c);
        // The JSON type alone decides the form: a string is taken as a sound effect name, while
        // anything else goes to the asset reader.
        if (j.is_string())
            audio.SetAudioPath(j.get<std::string>());
        else
            audio.SetAudio(ReadAsset<engine::AudioClip>(j, "Audio"));
    };
    f.write = [](const engine::Component& c) {
        const auto& audio = static_cast<const CmtAudio&>(c);
        // The path is looked at first, so a command that was given a name writes that name and not
        // a reference to a clip it may hold by then.
        if (!audio.AudioPath().empty()) return nlohmann::json(audio.AudioPath());
        return WriteAsset(audio.Audio);
    };
    return f;
}

// The animated properties as a list of {"ShaderProperty", "StartValue", "EndValue"} objects.
engine::ComponentField PropertyList() {
    // The name is the key in the data and keeps its spelling; correcting it here alone would leave
    // existing lists unread.
    engine::ComponentField f;
    f.name = "Propertys";
    f.read = [](engine::Component& c, const nlohmann::json& j) {
        auto& list = static_cast<CmtMaterialAnim&>(c).Propertys;
        // Reading replaces the list. Without this a second read would append to the first, and a
        // value that is not an array leaves the list empty.
        list.clear();
        if (!j.is_array()) return;
        for (const nlohmann::json& item : j) {
            CmtMaterialProperty p;
            // A missing key takes the default given here: an item with only a ShaderProperty and
            // an EndValue of 1 animates from 0 to 1. The item itself has to be a JSON object,
            // since value() throws on any other type.
            Read(item.value("ShaderProperty", nlohmann::json("")), p.ShaderProperty);
            Read(item.value("StartValue", nlohmann::json(0)), p.StartValue);
            Read(item.value("EndValue", nlohmann::json(0)), p.EndValue);
            list.push_back(std::move(p));
        }
    };
    f.write = [](const engine::Component& c) {
        // Starting from an explicit array makes an empty list come out as [] and not as null.
        nlohmann::json out = nlohmann::json::array();
        for (const CmtMaterialProperty& p : static_cast<const CmtMaterialAnim&>(c).Propertys)
            out.push_back({{"ShaderProperty", p.ShaderProperty},
                           {"StartValue", p.StartValue},
                           {"EndValue", p.EndValue}});
        return out;
    };
    return f;
}
// A command's clip, carried inline as a clip document (the "anim" kind of docs/bundle-format.md);
// null for none.
template <class T>
engine::ComponentField ClipField(std::shared_ptr<engine::AnimationClip> T::*member, std::string clipName) {
    // The reader holds clipName by copy because it is called long after this function has
    // returned.
    return Coded(
        "m_kAnimClip", member,
        [clipName](const nlohmann::json& j) -> std::shared_ptr<engine::AnimationClip> {
            if (j.is_null()) return nullptr;
            // This test has to come before ParseClip: a reference and an inline document are both
            // non-null JSON, and only this check tells them apart.
            if (engine::IsAssetReference(j))
                return engine::fields::ReadAsset<engine::AnimationClip>(j, "m_kAnimClip");
            // Only an inline clip is given clipName; a clip read by reference comes back as the
            // asset reader returns it.
            return engine::ParseClip(clipName, j);
        },
        [](const std::shared_ptr<engine::AnimationClip>& clip) {
            nlohmann::json ref = engine::fields::WriteAsset(clip);
            // Three outcomes: a clip with a reference is written as that reference, one without is
            // written out in full, and no clip gives null, which the reader turns back into no
            // clip.
            return !ref.is_null() ? ref : clip ? engine::ClipToJson(*clip) : nlohmann::json();
        });
}

}  // namespace

// The quoted names are the contract with the data. A member can be renamed freely as long as its
// string stays, but a changed string no longer matches what was saved. Base types are named by
// strings too, so the compiler does not catch a misspelled one. The motion, screen and time-scale
// commands also have registration functions of their own, which have to list the same fields.
void RegisterCutsceneComponents(engine::ComponentRegistry& registry) {
    registry.Register<ZarvoCmtTimeLineCtrl>("ZarvoCmtTimeLineCtrl")
        .Base("PoolCtrl")
        .Field(Member("Length", &ZarvoCmtTimeLineCtrl::Length))
        .Field(Member("IsCanPause", &ZarvoCmtTimeLineCtrl::IsCanPause))
        .Field(Member("IsLoop", &ZarvoCmtTimeLineCtrl::IsLoop))
        .Field(Member("LoopStart", &ZarvoCmtTimeLineCtrl::LoopStart))
        .Field(Member("LoopEnd", &ZarvoCmtTimeLineCtrl::LoopEnd))
        .Field(Member("CtrlBgmVolume", &ZarvoCmtTimeLineCtrl::CtrlBgmVolume));
    // Start and End are listed here once; the commands that name CmtBase as their base add only
    // what is their own. The motion commands take their length from End - Start.
    registry.Register<CmtBase>("CmtBase")
        .Field(Member("Start", &CmtBase::Start))
        .Field(Member("End", &CmtBase::End));
    registry.Register<CmtTimeScale>("CmtTimeScale")
        .Base("CmtBase")
        .Field(Member("TimeScaleRate", &CmtTimeScale::TimeScaleRate))
        .Field(Member("FirstTime", &CmtTimeScale::FirstTime))
        .Field(Member("ThirdTime", &CmtTimeScale::ThirdTime));
    // Audio uses its own helper because the value has two forms; the rest are plain members.
    registry.Register<CmtAudio>("CmtAudio")
        .Base("CmtBase")
        .Field(Member("PosType", &CmtAudio::PosType))
        .Field(AudioClipField())
        .Field(Member("Voice", &CmtAudio::Voice))
        .Field(Member("RandomVoice", &CmtAudio::RandomVoice))
        .Field(Member("IsLoop", &CmtAudio::IsLoop))
        .Field(Member("TimeScaleState", &CmtAudio::TimeScaleState));
    registry.Register<CmtFadeCameraPlane>("CmtFadeCameraPlane")
        .Base("CmtBase")
        .Field(Member("FadeTime", &CmtFadeCameraPlane::FadeTime))
        .Field(Member("MinAlpha", &CmtFadeCameraPlane::MinAlpha));
    registry.Register<CmtHideScene>("CmtHideScene")
        .Base("CmtBase")
        .Field(Member("FadeTime", &CmtHideScene::FadeTime));
    registry.Register<CmtSkybox>("CmtSkybox")
        .Base("CmtBase")
        .Field(engine::fields::AssetMember("Skybox", &CmtSkybox::Skybox));
    // Propertys is a list of structures, so it goes through PropertyList and not through Member.
    registry.Register<CmtMaterialAnim>("CmtMaterialAnim")
        .Base("CmtBase")
        .Field(Member("m_eTarget", &CmtMaterialAnim::m_eTarget))
        .Field(PropertyList())
        .Field(Member("FirstTime", &CmtMaterialAnim::FirstTime))
        .Field(Member("ThirdTime", &CmtMaterialAnim::ThirdTime));
    // Has no base, unlike the commands around it, so this entry brings no Start or End with it.
    registry.Register<CmtReplaceMaterial>("CmtReplaceMaterial")
        .Field(engine::fields::AssetMember("Orignal", &CmtReplaceMaterial::Orignal))
        .Field(engine::fields::AssetMember("Replace", &CmtReplaceMaterial::Replace));
    registry.Register<CmtReplaceMat>("CmtReplaceMat")
        .Base("CmtBase")
        .Field(Member("m_eTarget", &CmtReplaceMat::m_eTarget))
        .Field(Member("ShaderProperty", &CmtReplaceMat::ShaderProperty))
        .Field(Member("StartValue", &CmtReplaceMat::StartValue))
        .Field(Member("EndValue", &CmtReplaceMat::EndValue))
        .Field(Member("FirstTime", &CmtReplaceMat::FirstTime))
        .Field(Member("ThirdTime", &CmtReplaceMat::ThirdTime));
    registry.Register<CmtReplaceMat2>("CmtReplaceMat2")
        .Base("CmtBase")
        .Field(engine::fields::AssetListMember("Replace", &CmtReplaceMat2::Replace));
    registry.Register<CmtCameraNearFar>("CmtCameraNearFar")
        .Base("CmtBase")
        .Field(Member("OffsetY", &CmtCameraNearFar::OffsetY))
        .Field(Member("FirstTime", &CmtCameraNearFar::FirstTime))
        .Field(Member("ThirdTime", &CmtCameraNearFar::ThirdTime))
        .Field(Member("Distance", &CmtCameraNearFar::Distance));
    // The last three keys differ from their members: Rotate, RotationAxis and EffectNode fill
    // m_kRotate, m_eRotationAxis and m_eEffectNode. The data knows only the keys.
    registry.Register<CmtCameraRotate>("CmtCameraRotate")
        .Base("CmtBase")
        .Field(Member("RotateType", &CmtCameraRotate::RotateType))
        .Field(Member("FirstTime", &CmtCameraRotate::FirstTime))
        .Field(Member("ThirdTime", &CmtCameraRotate::ThirdTime))
        .Field(Member("Rotate", &CmtCameraRotate::m_kRotate))
        .Field(Member("RotationAxis", &CmtCameraRotate::m_eRotationAxis))
        .Field(Member("EffectNode", &CmtCameraRotate::m_eEffectNode));
    registry.Register<CmtCameraShake>("CmtCameraShake")
        .Base("CmtBase")
        .Field(Member("ShakeType", &CmtCameraShake::ShakeType))
        .Field(Member("Amplitude", &CmtCameraShake::Amplitude))
        .Field(Member("Frequency", &CmtCameraShake::Frequency))
        .Field(Member("Acceleration", &CmtCameraShake::Acceleration));
    registry.Register<CmtCameraFocus>("CmtCameraFocus")
        .Base("CmtBase")
        .Field(Member("FirstTime", &CmtCameraFocus::FirstTime))
        .Field(Member("ThirdTime", &CmtCameraFocus::ThirdTime))
        .Field(Member("TargetPos", &CmtCameraFocus::TargetPos));
    // Registered without fields of its own; the name and the base are all the entry states.
    registry.Register<CmtCameraFollow>("CmtCameraFollow").Base("CmtBase");
    registry.Register<CmtCameraScale>("CmtCameraScale")
        .Base("CmtBase")
        .Field(Member("Fov", &CmtCameraScale::Fov))
        .Field(Member("FirstMotionDuration", &CmtCameraScale::FirstMotionDuration))
        .Field(Member("LastMotionDuration", &CmtCameraScale::LastMotionDuration));
    registry.Register<CmtAnimation>("CmtAnimation")
        .Base("CmtBase")
        .Field(Member("m_Anim", &CmtAnimation::m_Anim))
        .Field(Member("FadeToNone", &CmtAnimation::FadeToNone))
        .Field(Member("PlayForTarget", &CmtAnimation::PlayForTarget));
    registry.Register<CmtPauseAnimation>("CmtPauseAnimation")
        .Base("CmtBase")
        .Field(Member("m_Anim", &CmtPauseAnimation::m_Anim));
    registry.Register<CmtEmotion>("CmtEmotion")
        .Base("CmtBase")
        .Field(Member("Type", &CmtEmotion::Type))
        .Field(Member("Index", &CmtEmotion::Index));
    registry.Register<CmtTurnTo>("CmtTurnTo")
        .Base("CmtBase")
        .Field(Member("FirstTime", &CmtTurnTo::FirstTime))
        .Field(Member("ThirdTime", &CmtTurnTo::ThirdTime));
    // IsMoveTarget and Acceleration are declared in CmtMoveBase, which is not registered, so
    // CmtMove and CmtReturn each list them. A new member of CmtMoveBase would need adding to both.
    registry.Register<CmtMove>("CmtMove")
        .Base("CmtBase")
        .Field(Member("PosType", &CmtMove::PosType))
        .Field(Member("TargetRootType", &CmtMove::TargetRootType))
        .Field(Member("IsMoveTarget", &CmtMove::IsMoveTarget))
        .Field(Member("OffsetPos", &CmtMove::OffsetPos))
        .Field(Member("Acceleration", &CmtMove::Acceleration));
    // Names CmtMove as its base, and so does not repeat the five fields above; it differs only in
    // when the start position is read.
    registry.Register<CmtMoveCurrent>("CmtMoveCurrent").Base("CmtMove");
    registry.Register<CmtReturn>("CmtReturn")
        .Base("CmtBase")
        .Field(Member("Acceleration", &CmtReturn::Acceleration))
        .Field(Member("IsMoveTarget", &CmtReturn::IsMoveTarget));
    registry.Register<CmtRotate>("CmtRotate")
        .Base("CmtBase")
        .Field(Member("RotateSpeed", &CmtRotate::RotateSpeed))
        .Field(Member("Acceleration", &CmtRotate::Acceleration));
    // The key IsSacleTarget is spelled like the member, and saved data depends on that spelling.
    registry.Register<CmtScale>("CmtScale")
        .Base("CmtBase")
        .Field(Member("DstScale", &CmtScale::DstScale))
        .Field(Member("ScaleTime", &CmtScale::ScaleTime))
        .Field(Member("IsSacleTarget", &CmtScale::IsSacleTarget));
    registry.Register<CmtHideCritters>("CmtHideCritters")
        .Base("CmtBase")
        .Field(Member("HideType", &CmtHideCritters::HideType));
    registry.Register<CmtEffectOnNode>("CmtEffectOnNode")
        .Base("CmtBase")
        .Field(Member("Prefab", &CmtEffectOnNode::Prefab))
        .Field(Member("EffectTarget", &CmtEffectOnNode::EffectTarget))
        .Field(Member("EffectNode", &CmtEffectOnNode::EffectNode))
        .Field(Member("IsFollow", &CmtEffectOnNode::IsFollow))
        .Field(Member("IsResetRot", &CmtEffectOnNode::IsResetRot))
        .Field(Member("DelayReleaseTime", &CmtEffectOnNode::DelayReleaseTime));
    registry.Register<CmtEffectOnPos>("CmtEffectOnPos")
        .Base("CmtBase")
        .Field(Member("Prefab", &CmtEffectOnPos::Prefab))
        .Field(Member("PosType", &CmtEffectOnPos::PosType))
        .Field(Member("DelayReleaseTime", &CmtEffectOnPos::DelayReleaseTime))
        .Field(Member("IsScale", &CmtEffectOnPos::IsScale));
    registry.Register<CmtUIEffect>("CmtUIEffect")
        .Base("CmtBase")
        .Field(Member("Prefab", &CmtUIEffect::Prefab));
    // The clip is stored under the key m_kAnimClip, fixed in ClipField. The second argument is not
    // a key but the name an inline clip is parsed with.
    registry.Register<CmtCameraAnim>("CmtCameraAnim")
        .Base("CmtBase")
        .Field(Member("StartPos", &CmtCameraAnim::StartPos))
        .Field(ClipField(&CmtCameraAnim::m_kAnimClip, "CameraAnim"))
        .Field(Member("MirrorCamera", &CmtCameraAnim::MirrorCamera))
        .Field(Member("SkipParentRot", &CmtCameraAnim::SkipParentRot))
        .Field(Member("FirstTime", &CmtCameraAnim::FirstTime))
        .Field(Member("ThirdTime", &CmtCameraAnim::ThirdTime));
    // Shares ClipField with CmtCameraAnim, so both accept the same clip forms. The name for an
    // inline clip comes from the class's own AnimName, which keeps the two from drifting apart.
    registry.Register<CmtTrack>("CmtTrack")
        .Base("CmtBase")
        .Field(Member("Mode", &CmtTrack::Mode))
        .Field(Member("Prefab", &CmtTrack::Prefab))
        .Field(Member("SelfNode", &CmtTrack::SelfNode))
        .Field(Member("TargetNode", &CmtTrack::TargetNode))
        .Field(Member("DelayReleaseTime", &CmtTrack::DelayReleaseTime))
        .Field(Member("Acceleration", &CmtTrack::Acceleration))
        .Field(ClipField(&CmtTrack::m_kAnimClip, CmtTrack::AnimName));
}
