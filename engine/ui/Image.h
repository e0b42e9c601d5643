#pragma once
#include <memory>

#include "engine/ui/Layout.h"
#include "engine/ui/MaskableGraphic.h"

namespace engine {

class Sprite;

// A sprite on a canvas. The override sprite, when set, is shown instead of the sprite. Kinds:
//   simple  one quad over the rect (or, preserving aspect, the largest rect of the sprite's aspect
//           inside it, placed by the pivot), UVs the sprite's outer UVs;
//   sliced  nine quads: the sprite's border (pixels / pixels per unit, shrunk evenly when the rect
//           is smaller) at the corners and edges, the centre stretched (left out without fill
//           centre);
//   tiled   the sprite repeated at its size (centre tiles inside the border for a bordered
//           sprite), the last tile on each axis cut with its UVs;
//   filled  the quad cut by the fill amount: horizontally or vertically from the fill origin, or
//           radially (90, 180 or 360 degrees) around a corner, an edge's middle or the centre,
//           clockwise or not.
// Pixels per unit = the sprite's pixels per unit / the canvas's reference pixels per unit; the
// native size (and the preferred size of simple and filled images) is the sprite's rect size /
// pixels per unit; sliced and tiled images prefer their border's size. Without a sprite the image
// draws its rect in its colour.
class Image : public MaskableGraphic, public ContentLayoutInput {
  public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    const std::shared_ptr<Sprite>& GetSprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite);
    const std::shared_ptr<Sprite>& OverrideSprite() const { return overrideSprite_; }
    void SetOverrideSprite(std::shared_ptr<Sprite> sprite);
    // What is shown: the override sprite when set, else the sprite.
    const std::shared_ptr<Sprite>& ActiveSprite() const {
        return overrideSprite_ ? overrideSprite_ : sprite_;
    }

    Type GetType() const { return type_; }
    void SetType(Type type);
    bool PreserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool on);
    bool FillCenter() const { return fillCenter_; }
    void SetFillCenter(bool on);
    FillMethod GetFillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method);
    // Clamped to 0..1.
    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);
    bool FillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool on);
    // Horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top; radial 90: the corner 0 bottom left,
    // 1 top left, 2 top right, 3 bottom right; radial 180: the edge 0 bottom, 1 left, 2 top, 3 right;
    // radial 360: 0 bottom, 1 right, 2 top, 3 left.
    int FillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin);
    float PixelsPerUnitMultiplier() const { return ppuMultiplier_; }
    void SetPixelsPerUnitMultiplier(float m);

    float PixelsPerUnit() const;
    // Makes the rect the sprite's native size (anchors collapse to anchorMin).
    void SetNativeSize();

    std::shared_ptr<Texture> MainTexture() const override;

    // The content's preferred size.
    float PreferredWidth() const override;
    float PreferredHeight() const override;

  protected:
    void BuildMesh(VertexList& vertices) override;

  private:
    template <class T>
    void Change(T& field, T value, bool layout = false);
    engine::Rect DrawingRect() const;
    void BuildSimple(VertexList& v) const;
    void BuildSliced(VertexList& v) const;
    void BuildTiled(VertexList& v) const;
    void BuildFilled(VertexList& v) const;
    Vector4 BorderUnits(const engine::Rect& rect) const;

    std::shared_ptr<Sprite> sprite_;
    std::shared_ptr<Sprite> overrideSprite_;
    Type type_ = Type::Simple;
    bool preserveAspect_ = false;
    bool fillCenter_ = true;
    FillMethod fillMethod_ = FillMethod::Radial360;
    float fillAmount_ = 1.0f;
    bool fillClockwise_ = true;
    int fillOrigin_ = 0;
    float ppuMultiplier_ = 1.0f;
};

// A texture on a canvas, one quad over the rect with UVs from the UV rect.
class RawImage : public MaskableGraphic {
  public:
    const std::shared_ptr<Texture>& GetTexture() const { return texture_; }
    void SetTexture(std::shared_ptr<Texture> texture);
    const engine::Rect& UvRect() const { return uvRect_; }
    void SetUvRect(const engine::Rect& r);
    // The texture's size times the UV rect's.
    void SetNativeSize();
    std::shared_ptr<Texture> MainTexture() const override;

  protected:
    void BuildMesh(VertexList& vertices) override;

  private:
    std::shared_ptr<Texture> texture_;
    engine::Rect uvRect_{0, 0, 1, 1};
};

}  // namespace engine
