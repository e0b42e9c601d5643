#pragma once
#include <array>
#include <cstdint>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/world/Transform.h"

namespace engine {

// What a layout component drives of a rect (a record only: it changes nothing).
enum DrivenProperty : uint32_t {
    kDrivenNone = 0,
    kDrivenAnchoredPositionX = 1u << 1,
    kDrivenAnchoredPositionY = 1u << 2,
    kDrivenAnchorMinX = 1u << 8,
    kDrivenAnchorMinY = 1u << 9,
    kDrivenAnchorMaxX = 1u << 10,
    kDrivenAnchorMaxY = 1u << 11,
    kDrivenSizeDeltaX = 1u << 12,
    kDrivenSizeDeltaY = 1u << 13,
    kDrivenPivotX = 1u << 14,
    kDrivenPivotY = 1u << 15,
    kDrivenScaleX = 1u << 16,
    kDrivenScaleY = 1u << 17,
    kDrivenAnchors = kDrivenAnchorMinX | kDrivenAnchorMinY | kDrivenAnchorMaxX | kDrivenAnchorMaxY,
    kDrivenAnchoredPosition = kDrivenAnchoredPositionX | kDrivenAnchoredPositionY,
    kDrivenSizeDelta = kDrivenSizeDeltaX | kDrivenSizeDeltaY,
};

// The transform of a UI object: a rectangle placed relative to its parent's rectangle. It replaces
// an object's plain transform when added (SceneObject::Add<RectTransform>()).
//
// With the parent's local rect P (a parent without a rect counts as the empty rect at its origin):
//   anchor points    Amin = P.min + anchorMin * P.size,  Amax = P.min + anchorMax * P.size
//   size             (Amax - Amin) + sizeDelta
//   pivot position   Amin + (Amax - Amin) * pivot + anchoredPosition  (the local position's x, y)
//   local rect       (-pivot * size, size), in the object's own space (the pivot at the origin)
//   offsetMin        anchoredPosition - sizeDelta * pivot   (lower-left corner from Amin)
//   offsetMax        anchoredPosition + sizeDelta * (1 - pivot)   (upper-right corner from Amax)
// The local position is the stored truth (moving the transform moves the rect); the anchored
// position is read from it, and when the parent's rect changes the local position follows so that
// the anchored position stays. Changing anchors or pivot keeps the anchored position and size delta.
//
// The rect is kept current eagerly: a change of a setting, of the parent's rect or of the parent
// recomputes it at once; when its size changes, the object's UI components hear OnRectSizeChanged
// and the children follow.
class RectTransform : public Transform {
  public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

    Vector2 AnchorMin() const { return anchorMin_; }
    Vector2 AnchorMax() const { return anchorMax_; }
    Vector2 Pivot() const { return pivot_; }
    Vector2 SizeDelta() const { return sizeDelta_; }
    Vector2 AnchoredPosition() const;
    Vector3 AnchoredPosition3D() const;
    Vector2 OffsetMin() const;
    Vector2 OffsetMax() const;
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetPivot(Vector2 v);
    void SetSizeDelta(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    void SetAnchoredPosition3D(Vector3 v);
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    // Every placement setting at once (one recomputation).
    void SetPlacement(Vector2 anchorMin, Vector2 anchorMax, Vector2 anchoredPosition, Vector2 sizeDelta,
                      Vector2 pivot);

    // The rectangle in the object's own space, and its size.
    const Rect& LocalRect() const { return rect_; }
    Vector2 Size() const { return rect_.size(); }
    // Corners in the order lower left, upper left, upper right, lower right.
    std::array<Vector3, 4> LocalCorners() const;
    std::array<Vector3, 4> WorldCorners() const;

    // Sets the size along an axis keeping the anchors: sizeDelta = size - P.size * (anchorMax -
    // anchorMin) on that axis.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors the rect to one edge of the parent (both anchors of that axis to 0 for left and bottom,
    // to 1 for right and top), with the given size and the given distance from that edge.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // The parent's rect transform; none when the parent is a plain transform or there is none.
    RectTransform* ParentRect() const;

    // What layout components drive (a record).
    uint32_t drivenProperties = kDrivenNone;
    Handle<Object> drivenBy;

    void OnParentChanged() override;
    void OnChildrenChanged() override;

  protected:
    // Graphics on the object make their batches again and are found anew by raycasts.
    void OnPlacementChanged() override;

  private:
    Rect ParentLocalRect() const;
    Vector2 AnchorReference(const Rect& parent) const;
    void MoveTo(Vector2 localXY);
    // Recomputes the rect from the parent; on a change tells the components and the children.
    void Refresh();
    void ParentRectChanged(const Rect& oldParent, const Rect& newParent);

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.0f, 100.0f};
    Rect rect_{-50.0f, -50.0f, 100.0f, 100.0f};
};

}  // namespace engine
