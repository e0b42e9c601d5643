#include "ui/UiWraps.h"

#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/lua/ScriptTypes.h"
#include "engine/render/ComponentFields.h"
#include "engine/ui/Image.h"
#include "engine/world/ComponentRegistry.h"
#include "ui/atlas/UIRuntimeAtlas.h"
#include "ui/helpers/LongPressEventTrigger.h"
#include "ui/holders/UISpriteCollection.h"
#include "ui/layout/Fitters.h"
#include "ui/root/UIManager.h"
#include "ui/screen/ScreenFitting.h"
#include "ui/screen/UIScreenAdapter.h"
#include "ui/tools/UITools.h"
#include "ui/widgets/HollowOutMask.h"
#include "ui/widgets/UiHolders.h"

using namespace engine::lua;

// A limit in a template reads as {"Min": a, "Max": b} (missing ones 0).
void Read(const nlohmann::json& j, Limit& limit) {
    if (!j.is_object()) throw std::invalid_argument("an object with Min and Max was expected");
    if (j.contains("Min")) engine::fields::Read(j["Min"], limit.Min);
    if (j.contains("Max")) engine::fields::Read(j["Max"], limit.Max);
}
nlohmann::json Write(const Limit& limit) { return {{"Min", limit.Min}, {"Max", limit.Max}}; }

namespace {

void UIScreenAdapterWrap(Registrar& r) {
    r.BeginClass<UIScreenAdapter, engine::Component>("UIScreenAdapter");
    r.Function("AdaptScreen", Function<&UIScreenAdapter::AdaptScreen>);
    r.EndClass();
}

void HollowOutMaskWrap(Registrar& r) {
    r.BeginClass<HollowOutMask, engine::MaskableGraphic>("HollowOutMask");
    r.Function("SetTarget", Function<&HollowOutMask::SetTarget>);
    r.Variable("IsHollowEvent", Getter<&HollowOutMask::IsHollowEvent>, Setter<&HollowOutMask::IsHollowEvent>);
    r.Constant("Sqrt2", HollowOutMask::Sqrt2);
    r.EndClass();
}

}  // namespace

void AddUiWraps(ScriptTypeTable& types) {
    types.Add("UITools", UIToolsWrap);
    types.Add("UIRuntimeAtlas", UIRuntimeAtlasWrap);
    types.Add("RuntimeAtlas.Atlas", AtlasWrap);
    types.Add("UIScreenAdapter", UIScreenAdapterWrap);
    types.Add("ZarvoEngine.UI.HollowOutMask", HollowOutMaskWrap);
}

void RegisterUiLibraryComponents(engine::ComponentRegistry& registry) {
    using engine::fields::Member;
    registry.Register<UIScreenAdapter>("UIScreenAdapter");
    registry.Register<UpdateMatchWidthOrHeight>("UpdateMatchWidthOrHeight");
    registry.Register<AdjustRotateUIObj>("AdjustRotateUIObj");
    registry.Register<AutoAdjustAllScreen>("AutoAdjustAllScreen").Field(Member("Align", &AutoAdjustAllScreen::Align));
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
    registry.Register<HollowOutMask>("HollowOutMask")
        .Base("MaskableGraphic")
        .Field(Member("IsHollowEvent", &HollowOutMask::IsHollowEvent));
    registry.Register<UISetRendererLayerHelper>("UISetRendererLayerHelper")
        .Field(Member("sortLayer", &UISetRendererLayerHelper::sortLayer))
        .Field(Member("order", &UISetRendererLayerHelper::order))
        .Field(Member("isAutoSetting", &UISetRendererLayerHelper::isAutoSetting));
    registry.Register<UITools>("UITools");
    registry.Register<UIManager>("UIManager");
    registry.Register<UISpriteCollection>("UISpriteCollection")
        .Field(Member("IncludeInactive", &UISpriteCollection::IncludeInactive));
    registry.Register<UIRuntimeAtlas>("UIRuntimeAtlas")
        .Field("InitOnAwake", &UIRuntimeAtlas::InitOnAwake)
        .Field("ReplacePrefabSprites", &UIRuntimeAtlas::ReplacePrefabSprites)
        .Field("IncludeInactive", &UIRuntimeAtlas::IncludeInactive)
        .Field("HookOnEnable", &UIRuntimeAtlas::HookOnEnable)
        .Field("ExceptNames", &UIRuntimeAtlas::ExceptNames)
        .Ref("DisplayAtlas", &UIRuntimeAtlas::DisplayAtlas);
    registry.Register<UIButtonHelper>("UIButtonHelper");
    registry.Register<UIExport>("UIExport").Field(Member("exportPath", &UIExport::exportPath));
    registry.Register<LongPressEventTrigger>("LongPressEventTrigger")
        .Field(Member("TimeInterval", &LongPressEventTrigger::TimeInterval))
        .Field(Member("TimeDelay", &LongPressEventTrigger::TimeDelay))
        .Field(Member("IsRepeat", &LongPressEventTrigger::IsRepeat));
}
