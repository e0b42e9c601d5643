/*
 * Binds EnhancedScrollView for Lua scripts and registers its stored fields with the component
 * registry. Small adapters bridge calls that do not map directly, such as a shorter argument list
 * or an enum given as a number. The offer at the end passes both registration functions to the
 * shell as one unit.
 */
#include "engine/anim/AnimationCurve.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/lua/ScriptTypes.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/world/SceneObject.h"
#include "shell/ClassOffer.h"
#include "ui/UiScriptWraps.h"
#include "ui/UiWraps.h"
#include "ui/scroll/EnhancedScrollView.h"

using namespace engine::lua;

namespace enhanced_scroll_view_wrap {
using View = EnhancedScrollView;
// A pointer to a member function carries no default arguments, so the call with names alone needs
// its own callable. It is listed beside the full InitScroll under one script name.
constexpr auto kInit1 = +[](View& v, std::vector<std::string> names) { v.InitScroll(names); };
// Scripts pass the direction as an integer, which is cast to SlideType without a range check.
constexpr auto kStart = +[](View& v, int direction) { v.StartSliding(static_cast<SlideType>(direction)); };
}  // namespace enhanced_scroll_view_wrap

namespace enhanced_scroll_view_wrap {

void EnhancedScrollViewWrap(Registrar& r) {
    r.BeginClass<View, engine::Component>("EnhancedScrollView");
    r.Function("InitScroll", Overloads<kInit1, &View::InitScroll>);
    r.Function("StartSliding", Function<kStart>);
    r.Function("ShowColliders", Function<&View::ShowColliders>);
    r.Function("HideColliders", Function<&View::HideColliders>);
    r.Function("GetCenterObj", Function<&View::GetCenterObj>);
    r.Function("SetPageGrayState", Function<&View::SetPageGrayState>);
    r.Variable("dragOffset", Getter<&View::dragOffset>, Setter<&View::dragOffset>);
    r.Variable("playTime", Getter<&View::playTime>, Setter<&View::playTime>);
    r.Variable("centerIndex", Getter<&View::centerIndex>, Setter<&View::centerIndex>);
    // Ties two members to one script name: the native callback with the given signature, and the
    // field that goes with it for the script's value. The signature in the template must match the
    // member, so a change to either has to be made in both.
    ui_wraps::CallbackVariable<View, void(engine::SceneObject*, bool, int32_t), &View::CenterFunc,
                               &View::centerFuncValue>::Register(r, "CenterFunc");
    ui_wraps::CallbackVariable<View, void(engine::SceneObject*), &View::ClickFunc,
                               &View::clickFuncValue>::Register(r, "ClickFunc");
    // Write-only for scripts: there is no getter, and an assignment goes through SetCanSlide
    // instead of straight to a field.
    r.Variable("CanSlide", nullptr, Setter<&View::SetCanSlide>);
    r.EndClass();
}

// Describes the stored form of the component. The strings are the stored names, so renaming a C++
// member does not require changing them, while changing a string breaks data saved under the old
// one.
void RegisterEnhancedScrollViewComponents(engine::ComponentRegistry& registry) {
    using engine::fields::Coded;
    using engine::fields::Member;
    using engine::fields::Record;
    using MaterialCurve = EnhancedScrollView::MaterialCurve;
    // Curves have no plain member form here, so they go through ParseCurve on reading and
    // CurveToJson on writing, including the curve nested in a material record. dragOffset and
    // playTime are also script variables; the curves and tap limits are set through these fields
    // alone.
    registry.Register<EnhancedScrollView>("EnhancedScrollView")
        .Field(Member("dragType", &EnhancedScrollView::dragType))
        .Field(Member("dragOffset", &EnhancedScrollView::dragOffset))
        .Field(Coded("positionCurve", &EnhancedScrollView::positionCurve, engine::ParseCurve,
                     engine::CurveToJson))
        .Field(Coded("rotationCurve", &EnhancedScrollView::rotationCurve, engine::ParseCurve,
                     engine::CurveToJson))
        .Field(Coded("scaleCurve", &EnhancedScrollView::scaleCurve, engine::ParseCurve, engine::CurveToJson))
        .Field(Member("materialCurves", &EnhancedScrollView::materialCurves,
                      Record<MaterialCurve>()
                          .Field("matType", &MaterialCurve::matType)
                          .Field("propertyName", &MaterialCurve::propertyName)
                          .Field("curve", &MaterialCurve::curve, engine::ParseCurve, engine::CurveToJson)))
        .Field(Member("playTime", &EnhancedScrollView::playTime))
        .Field(Member("tapMaxDuration", &EnhancedScrollView::tapMaxDuration))
        .Field(Member("tapMaxMovement", &EnhancedScrollView::tapMaxMovement));
}

const shell::ClassOffer kEnhancedScrollViewOffer{"ui", "EnhancedScrollView", EnhancedScrollViewWrap,
                                                 RegisterEnhancedScrollViewComponents};

}  // namespace enhanced_scroll_view_wrap
