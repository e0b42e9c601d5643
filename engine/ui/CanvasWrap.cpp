/*
 * Registers two UI classes and two enums with the Lua registrar, each between its Begin and End
 * calls. Members that map straight onto a C++ field or accessor go through the Getter, Setter and
 * Function templates, while those that need a conversion or an argument check use the small
 * lambdas placed ahead of their class. A refused argument is thrown as an Error before the C++
 * object is touched.
 */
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
// The unary plus turns a captureless lambda into a plain function pointer, a constant that can
// serve as a template argument below. worldCamera is a handle, so this pair converts between it
// and a raw pointer.
constexpr auto kGetCamera = +[](Canvas* c) { return c->worldCamera.Get(); };
constexpr auto kSetCamera = +[](Canvas* c, Camera* camera) { c->worldCamera = Handle<Camera>(camera); };
constexpr auto kRoot = +[](Canvas* c) { return c->RootCanvas(); };
}  // namespace

void CanvasWrap(Registrar& r) {
    r.BeginClass<Canvas, UiBehaviour>("Canvas");
    r.Function("ForceUpdateCanvases", Function<&Canvas::ForceUpdateCanvases>);
    // renderMode, planeDistance, pixelPerfect and sortingOrder are bound to the fields themselves,
    // so a write from a script runs no Canvas setter. overrideSorting, sortingLayerName and
    // scaleFactor do go through one.
    r.Variable("renderMode", Getter<&Canvas::renderMode>, Setter<&Canvas::renderMode>);
    r.Variable("worldCamera", Getter<kGetCamera>, Setter<kSetCamera>);
    r.Variable("planeDistance", Getter<&Canvas::planeDistance>, Setter<&Canvas::planeDistance>);
    r.Variable("pixelPerfect", Getter<&Canvas::pixelPerfect>, Setter<&Canvas::pixelPerfect>);
    r.Variable("sortingOrder", Getter<&Canvas::sortingOrder>, Setter<&Canvas::sortingOrder>);
    r.Variable("overrideSorting", Getter<&Canvas::OverrideSorting>, Setter<&Canvas::SetOverrideSorting>);
    r.Variable("sortingLayerName", Getter<&Canvas::SortingLayerName>, Setter<&Canvas::SetSortingLayerName>);
    r.Variable("scaleFactor", Getter<&Canvas::ScaleFactor>, Setter<&Canvas::SetScaleFactor>);
    // Null stands in the setter's place for these three, which the canvas reports and a script
    // does not assign.
    r.Variable("isRootCanvas", Getter<&Canvas::IsRootCanvas>, nullptr);
    r.Variable("rootCanvas", Getter<kRoot>, nullptr);
    r.Variable("pixelRect", Getter<&Canvas::PixelRect>, nullptr);
    r.EndClass();
}

void RenderModeWrap(Registrar& r) {
    r.BeginEnum<RenderMode>("RenderMode");
    // The numbers are written by hand and not taken from the C++ enumerators, so renumbering
    // RenderMode means changing them here too.
    r.EnumValue("ScreenSpaceOverlay", 0);
    r.EnumValue("ScreenSpaceCamera", 1);
    r.EnumValue("WorldSpace", 2);
    r.EndEnum();
}

// ZarvoEngine.RectTransform: the placement of a UI element in its parent's rectangle.
namespace {
// These take the object as an argument, where nil or a destroyed one arrives as none.
RectTransform& LiveRect(RectTransform* t) {
    // Throwing here gives the three functions below a readable error in place of a null
    // dereference.
    if (!t) throw Error("the rect transform is none");
    return *t;
}
// Axis 0 horizontal, 1 vertical; edge 0 left, 1 right, 2 top, 3 bottom.
constexpr auto kSetSizeOnAxis = +[](RectTransform* t, int axis, float size) {
    // The cast would accept any integer, so the range is checked first: 2 or -1 throws. A call
    // with both a bad axis and no transform reports the axis.
    if (axis != 0 && axis != 1) throw Error("the axis is 0 (horizontal) or 1 (vertical)");
    LiveRect(t).SetSizeWithCurrentAnchors(static_cast<RectTransform::Axis>(axis), size);
};
constexpr auto kSetInset = +[](RectTransform* t, int edge, float inset, float size) {
    // 0 and 3 pass, -1 and 4 throw. The cast relies on RectTransform::Edge numbering the edges in
    // the order the message gives.
    if (edge < 0 || edge > 3) throw Error("the edge is 0 (left), 1 (right), 2 (top) or 3 (bottom)");
    LiveRect(t).SetInsetAndSizeFromParentEdge(static_cast<RectTransform::Edge>(edge), inset, size);
};
constexpr auto kWorldCorners = +[](RectTransform* t) {
    // The corners are copied out as values, so the result does not follow later moves of the
    // transform.
    auto c = LiveRect(t).WorldCorners();
    return std::vector<Vector3>(c.begin(), c.end());
};
}  // namespace

void RectTransformWrap(Registrar& r) {
    r.BeginClass<RectTransform, Transform>("RectTransform");
    r.Function("SetSizeWithCurrentAnchors", Function<kSetSizeOnAxis>);
    r.Function("SetInsetAndSizeFromParentEdge", Function<kSetInset>);
    r.Function("GetWorldCorners", Function<kWorldCorners>);
    r.Variable("anchorMin", Getter<&RectTransform::AnchorMin>, Setter<&RectTransform::SetAnchorMin>);
    r.Variable("anchorMax", Getter<&RectTransform::AnchorMax>, Setter<&RectTransform::SetAnchorMax>);
    r.Variable("pivot", Getter<&RectTransform::Pivot>, Setter<&RectTransform::SetPivot>);
    r.Variable("sizeDelta", Getter<&RectTransform::SizeDelta>, Setter<&RectTransform::SetSizeDelta>);
    r.Variable("anchoredPosition", Getter<&RectTransform::AnchoredPosition>,
               Setter<&RectTransform::SetAnchoredPosition>);
    r.Variable("anchoredPosition3D", Getter<&RectTransform::AnchoredPosition3D>,
               Setter<&RectTransform::SetAnchoredPosition3D>);
    r.Variable("offsetMin", Getter<&RectTransform::OffsetMin>, Setter<&RectTransform::SetOffsetMin>);
    r.Variable("offsetMax", Getter<&RectTransform::OffsetMax>, Setter<&RectTransform::SetOffsetMax>);
    // The rect has no setter; a script resizes through sizeDelta, the offsets or the two size
    // functions above.
    r.Variable("rect", Getter<&RectTransform::LocalRect>, nullptr);
    r.EndClass();
}

void TextAnchorWrap(Registrar& r) {
    r.BeginEnum<TextAnchor>("TextAnchor");
    // A name's place in the list is its value: UpperLeft 0, MiddleCenter 4, LowerRight 8.
    // Inserting or moving a name shifts the values after it, so the order has to agree with
    // TextAnchor.
    int i = 0;
    for (const char* name : {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                             "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"})
        r.EnumValue(name, i++);
    r.EndEnum();
}

}  // namespace engine::lua
