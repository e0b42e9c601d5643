#include "engine/base/Error.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGenerator.h"
#include "engine/ui/UiLayerWraps.h"

namespace engine::lua {

// ZarvoEngine.Canvas: a UI canvas's render mode, camera, sorting and scale.
namespace {
constexpr auto kGetCamera = +[](Canvas* c) { return c->worldCamera.Get(); };
constexpr auto kSetCamera = +[](Canvas* c, Camera* camera) { c->worldCamera = Handle<Camera>(camera); };
constexpr auto kIsRoot = +[](Canvas* c) { return c->IsRootCanvas(); };
constexpr auto kRoot = +[](Canvas* c) { return c->RootCanvas(); };
constexpr auto kGetScale = +[](Canvas* c) { return c->ScaleFactor(); };
constexpr auto kSetScale = +[](Canvas* c, float f) { c->SetScaleFactor(f); };
constexpr auto kGetOverride = +[](Canvas* c) { return c->OverrideSorting(); };
constexpr auto kSetOverride = +[](Canvas* c, bool on) { c->SetOverrideSorting(on); };
constexpr auto kGetLayer = +[](Canvas* c) { return c->SortingLayerName(); };
constexpr auto kSetLayer = +[](Canvas* c, std::string name) { c->SetSortingLayerName(name); };
constexpr auto kPixelRect = +[](Canvas* c) { return c->PixelRect(); };
}  // namespace

void CanvasWrap(Registrar& r) {
    r.BeginClass<Canvas, UiBehaviour>("Canvas");
    r.Function("ForceUpdateCanvases", Function<&Canvas::ForceUpdateCanvases>);
    r.Variable("renderMode", Getter<&Canvas::renderMode>, Setter<&Canvas::renderMode>);
    r.Variable("worldCamera", Getter<kGetCamera>, Setter<kSetCamera>);
    r.Variable("planeDistance", Getter<&Canvas::planeDistance>, Setter<&Canvas::planeDistance>);
    r.Variable("pixelPerfect", Getter<&Canvas::pixelPerfect>, Setter<&Canvas::pixelPerfect>);
    r.Variable("sortingOrder", Getter<&Canvas::sortingOrder>, Setter<&Canvas::sortingOrder>);
    r.Variable("overrideSorting", Getter<kGetOverride>, Setter<kSetOverride>);
    r.Variable("sortingLayerName", Getter<kGetLayer>, Setter<kSetLayer>);
    r.Variable("scaleFactor", Getter<kGetScale>, Setter<kSetScale>);
    r.Variable("isRootCanvas", Getter<kIsRoot>, nullptr);
    r.Variable("rootCanvas", Getter<kRoot>, nullptr);
    r.Variable("pixelRect", Getter<kPixelRect>, nullptr);
    r.EndClass();
}

void RenderModeWrap(Registrar& r) {
    r.BeginEnum<RenderMode>("RenderMode");
    r.EnumValue("ScreenSpaceOverlay", 0);
    r.EnumValue("ScreenSpaceCamera", 1);
    r.EnumValue("WorldSpace", 2);
    r.EndEnum();
}

// ZarvoEngine.RectTransform: the placement of a UI element in its parent's rectangle.
namespace {
constexpr auto kGetAnchorMin = +[](RectTransform* t) { return t->AnchorMin(); };
constexpr auto kSetAnchorMin = +[](RectTransform* t, Vector2 v) { t->SetAnchorMin(v); };
constexpr auto kGetAnchorMax = +[](RectTransform* t) { return t->AnchorMax(); };
constexpr auto kSetAnchorMax = +[](RectTransform* t, Vector2 v) { t->SetAnchorMax(v); };
constexpr auto kGetPivot = +[](RectTransform* t) { return t->Pivot(); };
constexpr auto kSetPivot = +[](RectTransform* t, Vector2 v) { t->SetPivot(v); };
constexpr auto kGetSize = +[](RectTransform* t) { return t->SizeDelta(); };
constexpr auto kSetSize = +[](RectTransform* t, Vector2 v) { t->SetSizeDelta(v); };
constexpr auto kGetPos = +[](RectTransform* t) { return t->AnchoredPosition(); };
constexpr auto kSetPos = +[](RectTransform* t, Vector2 v) { t->SetAnchoredPosition(v); };
constexpr auto kGetPos3 = +[](RectTransform* t) { return t->AnchoredPosition3D(); };
constexpr auto kSetPos3 = +[](RectTransform* t, Vector3 v) { t->SetAnchoredPosition3D(v); };
constexpr auto kGetOffsetMin = +[](RectTransform* t) { return t->OffsetMin(); };
constexpr auto kSetOffsetMin = +[](RectTransform* t, Vector2 v) { t->SetOffsetMin(v); };
constexpr auto kGetOffsetMax = +[](RectTransform* t) { return t->OffsetMax(); };
constexpr auto kSetOffsetMax = +[](RectTransform* t, Vector2 v) { t->SetOffsetMax(v); };
constexpr auto kRect = +[](RectTransform* t) { return t->LocalRect(); };
// Axis 0 horizontal, 1 vertical; edge 0 left, 1 right, 2 top, 3 bottom.
constexpr auto kSetSizeOnAxis = +[](RectTransform* t, int axis, float size) {
    if (axis != 0 && axis != 1) throw Error("the axis is 0 (horizontal) or 1 (vertical)");
    t->SetSizeWithCurrentAnchors(static_cast<RectTransform::Axis>(axis), size);
};
constexpr auto kSetInset = +[](RectTransform* t, int edge, float inset, float size) {
    if (edge < 0 || edge > 3) throw Error("the edge is 0 (left), 1 (right), 2 (top) or 3 (bottom)");
    t->SetInsetAndSizeFromParentEdge(static_cast<RectTransform::Edge>(edge), inset, size);
};
constexpr auto kWorldCorners = +[](RectTransform* t) {
    auto c = t->WorldCorners();
    return std::vector<Vector3>(c.begin(), c.end());
};
}  // namespace

void RectTransformWrap(Registrar& r) {
    r.BeginClass<RectTransform, Transform>("RectTransform");
    r.Function("SetSizeWithCurrentAnchors", Function<kSetSizeOnAxis>);
    r.Function("SetInsetAndSizeFromParentEdge", Function<kSetInset>);
    r.Function("GetWorldCorners", Function<kWorldCorners>);
    r.Variable("anchorMin", Getter<kGetAnchorMin>, Setter<kSetAnchorMin>);
    r.Variable("anchorMax", Getter<kGetAnchorMax>, Setter<kSetAnchorMax>);
    r.Variable("pivot", Getter<kGetPivot>, Setter<kSetPivot>);
    r.Variable("sizeDelta", Getter<kGetSize>, Setter<kSetSize>);
    r.Variable("anchoredPosition", Getter<kGetPos>, Setter<kSetPos>);
    r.Variable("anchoredPosition3D", Getter<kGetPos3>, Setter<kSetPos3>);
    r.Variable("offsetMin", Getter<kGetOffsetMin>, Setter<kSetOffsetMin>);
    r.Variable("offsetMax", Getter<kGetOffsetMax>, Setter<kSetOffsetMax>);
    r.Variable("rect", Getter<kRect>, nullptr);
    r.EndClass();
}

void TextAnchorWrap(Registrar& r) {
    r.BeginEnum<TextAnchor>("TextAnchor");
    int i = 0;
    for (const char* name : {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                             "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"})
        r.EnumValue(name, i++);
    r.EndEnum();
}

}  // namespace engine::lua
