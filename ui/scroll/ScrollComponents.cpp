#include "engine/anim/AnimationCurve.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/world/SceneObject.h"
#include "ui/UiComponents.h"
#include "ui/scroll/AutoLayoutGridView.h"
#include "ui/scroll/BottomScrollViewLayout.h"
#include "ui/scroll/EnhancedScrollView.h"
#include "ui/scroll/EnhancedScrollView2D.h"
#include "ui/scroll/ReScrollRect.h"
#include "ui/scroll/UIGroupWarpContent.h"
#include "ui/scroll/UIRingWrapContent.h"

void RegisterScrollComponents(engine::ComponentRegistry& registry) {
    using engine::fields::Coded;
    using engine::fields::Member;
    using engine::fields::Record;
    registry.Register<UIGroupWarpContent>("UIGroupWarpContent")
        .Field(Member("CanLerp", &UIGroupWarpContent::CanLerp))
        .Field(Member("topHover", &UIGroupWarpContent::topHover))
        .Field(Member("lerpType", &UIGroupWarpContent::lerpType))
        .Field(Member("cellHeight", &UIGroupWarpContent::cellHeight))
        .Field(Member("headerHeight", &UIGroupWarpContent::headerHeight))
        .Field(Member("heightSpace", &UIGroupWarpContent::heightSpace))
        .Field(Member("viewPixel", &UIGroupWarpContent::viewPixel))
        .Ref("scrollRect", &UIGroupWarpContent::scrollRect)
        .Ref("content", &UIGroupWarpContent::content)
        .Ref("goItemPrefab", &UIGroupWarpContent::goItemPrefab)
        .Ref("goHeaderPrefab", &UIGroupWarpContent::goHeaderPrefab);
    registry.Register<UIRingWrapContent>("UIRingWrapContent")
        .Ref("m_Content", &UIRingWrapContent::m_Content)
        .Ref("m_ItemPrefab", &UIRingWrapContent::m_ItemPrefab)
        .Field(Member("m_Radius", &UIRingWrapContent::m_Radius))
        .Field(Member("m_ItemRadius", &UIRingWrapContent::m_ItemRadius))
        .Field(Member("m_StartAngle", &UIRingWrapContent::m_StartAngle))
        .Field(Member("m_StartOffsetAngle", &UIRingWrapContent::m_StartOffsetAngle))
        .Field(Member("m_EndOffsetAngle", &UIRingWrapContent::m_EndOffsetAngle))
        .Field(Member("m_OneItemAngle", &UIRingWrapContent::m_OneItemAngle))
        .Field(Member("m_ItemOffsetAngle", &UIRingWrapContent::m_ItemOffsetAngle))
        .Field(Member("m_ViewItemNum", &UIRingWrapContent::m_ViewItemNum))
        .Field(Member("m_Elasticity", &UIRingWrapContent::m_Elasticity))
        .Field(Member("m_Inertia", &UIRingWrapContent::m_Inertia))
        .Ref("m_Viewport", &UIRingWrapContent::m_Viewport);
    using MaterialCurve = EnhancedScrollView::MaterialCurve;
    registry.Register<EnhancedScrollView>("EnhancedScrollView")
        .Field(Member("dragType", &EnhancedScrollView::dragType))
        .Field(Member("dragOffset", &EnhancedScrollView::dragOffset))
        .Field(Coded("positionCurve", &EnhancedScrollView::positionCurve, engine::ParseCurve, engine::CurveToJson))
        .Field(Coded("rotationCurve", &EnhancedScrollView::rotationCurve, engine::ParseCurve, engine::CurveToJson))
        .Field(Coded("scaleCurve", &EnhancedScrollView::scaleCurve, engine::ParseCurve, engine::CurveToJson))
        .Field(Member("materialCurves", &EnhancedScrollView::materialCurves,
                      Record<MaterialCurve>()
                          .Field("matType", &MaterialCurve::matType)
                          .Field("propertyName", &MaterialCurve::propertyName)
                          .Field("curve", &MaterialCurve::curve, engine::ParseCurve, engine::CurveToJson)))
        .Field(Member("playTime", &EnhancedScrollView::playTime))
        .Field(Member("tapMaxDuration", &EnhancedScrollView::tapMaxDuration))
        .Field(Member("tapMaxMovement", &EnhancedScrollView::tapMaxMovement));
    registry.Register<EnhancedScrollView2D>("EnhancedScrollView2D")
        .Field(Member("selectIndex", &EnhancedScrollView2D::selectIndex))
        .Ref("scrollRect", &EnhancedScrollView2D::scrollRect)
        .Field(Member("mDuration", &EnhancedScrollView2D::mDuration))
        .Field(Member("mRate", &EnhancedScrollView2D::mRate))
        .Field(Member("shouldFilter", &EnhancedScrollView2D::shouldFilter))
        .Field(Member("m_dirType", &EnhancedScrollView2D::m_dirType));
    registry.Register<BottomScrollViewLayout>("BottomScrollViewLayout")
        .Ref("scrollRect", &BottomScrollViewLayout::scrollRect)
        .Ref("anchorObject", &BottomScrollViewLayout::anchorObject)
        .Ref("content", &BottomScrollViewLayout::content);
    registry.Register<AutoLayoutGridView>("AutoLayoutGridView")
        .Field(Member("col", &AutoLayoutGridView::col))
        .Field(Member("row", &AutoLayoutGridView::row));
}
