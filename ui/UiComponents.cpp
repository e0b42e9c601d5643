#include "ui/UiComponents.h"

#include "engine/anim/AnimationCurve.h"
#include "engine/assets/AssetFields.h"
#include "engine/assets/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/world/SceneObject.h"
#include "engine/world/StoredListeners.h"
#include "shell/ClassOffer.h"
#include "shell/ScriptValueWraps.h"
#include "ui/helpers/BezierCurve.h"
#include "ui/helpers/BezierPoint.h"
#include "ui/helpers/PreferredAutoSize.h"
#include "ui/helpers/ResetWidth.h"
#include "ui/helpers/ScreenSwitchModule.h"
#include "ui/helpers/UI_Joystick_Ctrl.h"
#include "ui/holders/UISpriteCollection.h"
#include "ui/layout/Fitters.h"
#include "ui/root/UIManager.h"
#include "ui/screen/ScreenFitting.h"
#include "ui/widgets/UiHolders.h"

// A limit in a template reads as {"Min": a, "Max": b} (missing ones 0).
void Read(const nlohmann::json& j, Limit& limit) {
    if (!j.is_object()) throw std::invalid_argument("an object with Min and Max was expected");
    if (j.contains("Min")) engine::fields::Read(j["Min"], limit.Min);
    if (j.contains("Max")) engine::fields::Read(j["Max"], limit.Max);
}
nlohmann::json Write(const Limit& limit) {
    return {{"Min", limit.Min}, {"Max", limit.Max}};
}

namespace {

// The rotated widgets of AdjustRotateUIObj, [{"uiRt": {"$ref": id}, "initSize": [w, h]}], or null
// for no list.
engine::ComponentField RotateObjList(
    std::string name, std::optional<std::vector<AdjustRotateUIObj::UIRotateObj>> AdjustRotateUIObj::*member) {
    using Obj = AdjustRotateUIObj::UIRotateObj;
    engine::fields::Record<Obj> record;
    record.Field("uiRt", &Obj::uiRt).Field("initSize", &Obj::initSize);
    engine::ComponentField f;
    f.name = std::move(name);
    f.read = [member, record](engine::Component& c, const nlohmann::json& j) {
        auto& list = static_cast<AdjustRotateUIObj&>(c).*member;
        if (j.is_null()) {
            list.reset();
            return;
        }
        list = record.ReadList(j);
    };
    f.write = [member, record](const engine::Component& c) {
        const auto& list = static_cast<const AdjustRotateUIObj&>(c).*member;
        return list ? record.WriteList(*list) : nlohmann::json();
    };
    return f;
}

}  // namespace

void RegisterUiLibraryComponents(engine::ComponentRegistry& registry) {
    using engine::fields::Member;
    using engine::fields::Record;
    registry.Register<UpdateMatchWidthOrHeight>("UpdateMatchWidthOrHeight");
    registry.Register<AdjustRotateUIObj>("AdjustRotateUIObj")
        .Field(RotateObjList("horObjs", &AdjustRotateUIObj::horObjs))
        .Field(RotateObjList("verObjs", &AdjustRotateUIObj::verObjs));
    registry.Register<AutoAdjustAllScreen>("AutoAdjustAllScreen")
        .Field(Member("Align", &AutoAdjustAllScreen::Align));
    registry.Register<ContentRatioFitter>("ContentRatioFitter")
        .Field(Member("_useAnchors", &ContentRatioFitter::_useAnchors))
        .Field(Member("_horLimit", &ContentRatioFitter::_horLimit))
        .Field(Member("_horFit", &ContentRatioFitter::_horFit))
        .Field(Member("_verLimit", &ContentRatioFitter::_verLimit))
        .Field(Member("_verFit", &ContentRatioFitter::_verFit));
    registry.Register<ContentScaleFitter>("ContentScaleFitter")
        .Field(Member("_baseSize", &ContentScaleFitter::_baseSize))
        .Field(Member("_maxScale", &ContentScaleFitter::_maxScale))
        .Field(Member("_horFit", &ContentScaleFitter::_horFit))
        .Field(Member("_verFit", &ContentScaleFitter::_verFit));
    registry.Register<MyGridLayoutGroup>("MyGridLayoutGroup").Base("GridLayout");
    registry.Register<ContentSizeFitterWithMax>("ContentSizeFitterWithMax")
        .Base("SizeFitter")
        .Field(Member("m_HorizontalSizeMax", &ContentSizeFitterWithMax::m_HorizontalSizeMax))
        .Field(Member("m_VerticalSizeMax", &ContentSizeFitterWithMax::m_VerticalSizeMax));
    registry.Register<UISetRendererLayerHelper>("UISetRendererLayerHelper")
        .Field(Member("sortLayer", &UISetRendererLayerHelper::sortLayer))
        .Field(Member("order", &UISetRendererLayerHelper::order))
        .Field(Member("isAutoSetting", &UISetRendererLayerHelper::isAutoSetting));
    registry.Register<UIManager>("UIManager");
    registry.Register<UISpriteCollection>("UISpriteCollection")
        .Field(Member("IncludeInactive", &UISpriteCollection::IncludeInactive));
    registry.Register<UIButtonHelper>("UIButtonHelper")
        .Field(engine::fields::AssetMember("normal", &UIButtonHelper::normal))
        .Field(engine::fields::AssetMember("gray", &UIButtonHelper::gray));
    registry.Register<UIExport>("UIExport")
        .Field(Member("exportGameobject", &UIExport::exportGameobject,
                      Record<UIExport::ExportInfo>()
                          .Field("obj", &UIExport::ExportInfo::obj)
                          .Field("name", &UIExport::ExportInfo::name)
                          .Field("type", &UIExport::ExportInfo::type)))
        .Field(Member("exportPath", &UIExport::exportPath));
    registry.Register<ResetWidth>("ResetWidth")
        .Field(Member("m_Offset", &ResetWidth::m_Offset))
        .Field(Member("m_High", &ResetWidth::m_High))
        .Field(Member("m_SetHeight", &ResetWidth::m_SetHeight))
        .Field(Member("m_IsMutil", &ResetWidth::m_IsMutil));
    registry.Register<PreferredAutoSize>("PreferredAutoSize")
        .Field(Member("FindImage", &PreferredAutoSize::FindImage))
        .Field(Member("FindText", &PreferredAutoSize::FindText))
        .Field(Member("DefaultSize", &PreferredAutoSize::DefaultSize))
        .Field(Member("Offset", &PreferredAutoSize::Offset))
        .Field(Member("ApplyWidth", &PreferredAutoSize::ApplyWidth))
        .Field(Member("ApplyHeight", &PreferredAutoSize::ApplyHeight))
        .Field(Member("NeedUpdate", &PreferredAutoSize::NeedUpdate))
        .Field(Member("DelayUpdate", &PreferredAutoSize::DelayUpdate));
    BezierCurve::RegisterComponent(registry);
    BezierPoint::RegisterComponent(registry);
    registry.Register<UI_Joystick_Ctrl>("UI_Joystick_Ctrl")
        .Field(Member("m_eMode", &UI_Joystick_Ctrl::m_eMode))
        .Field(Member("m_HideTime", &UI_Joystick_Ctrl::m_HideTime))
        .Field(Member("m_Radium", &UI_Joystick_Ctrl::m_Radium))
        .Ref("Image_Bg", &UI_Joystick_Ctrl::Image_Bg)
        .Ref("Image_Fg", &UI_Joystick_Ctrl::Image_Fg)
        .Ref("Image_Point", &UI_Joystick_Ctrl::Image_Point);
    registry.Register<ScreenSwitchModule>("ScreenSwitchModule")
        .Field(Member("m_Width", &ScreenSwitchModule::m_Width))
        .Field(Member("m_Height", &ScreenSwitchModule::m_Height))
        .Field(Member("m_TestRect", &ScreenSwitchModule::m_TestRect));
    RegisterScrollComponents(registry);
    shell::RegisterOfferedComponents("ui", registry);
    RegisterWidgetComponents(registry);
}
