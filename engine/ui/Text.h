#pragma once
#include <memory>
#include <string>

#include "engine/ui/Font.h"
#include "engine/ui/Layout.h"
#include "engine/ui/MaskableGraphic.h"
#include "engine/ui/TextGenerator.h"

namespace engine {

// A text graphic: a string laid out by the text generator in the rect (see TextGenerator for the
// metrics). It generates at pixels per unit = its canvas's scale factor (1 without a canvas) and
// builds its mesh from the generator's vertices without the last four, scaled by 1 / pixels per
// unit and moved by the pixel-snapping offset of its alignment point; a text without a font builds
// nothing. As a layout input it reports its preferred width (no wrapping) and its preferred height
// at its rect's width; minimum 0, flexible -1, priority 0.
class Text : public MaskableGraphic, public ContentLayoutInput {
  public:
    Text();

    const std::string& GetText() const { return text_; }
    // Dirties vertices and layout when the string changes.
    virtual void SetText(std::string text);
    // Exchanges the stored string without dirtying anything (for a build that lays out another
    // string and puts this one back).
    void SwapTextQuietly(std::string& other) { text_.swap(other); }

    const std::shared_ptr<Font>& GetFont() const { return font_; }
    void SetFont(std::shared_ptr<Font> font);
    int FontSize() const { return fontSize_; }
    void SetFontSize(int size);
    FontStyle GetFontStyle() const { return fontStyle_; }
    void SetFontStyle(FontStyle style);
    float LineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing);
    bool SupportRichText() const { return richText_; }
    void SetSupportRichText(bool on);
    TextAnchor Alignment() const { return alignment_; }
    void SetAlignment(TextAnchor anchor);
    bool AlignByGeometry() const { return alignByGeometry_; }
    void SetAlignByGeometry(bool on);
    HorizontalWrapMode HorizontalOverflow() const { return horizontalOverflow_; }
    void SetHorizontalOverflow(HorizontalWrapMode mode);
    VerticalWrapMode VerticalOverflow() const { return verticalOverflow_; }
    void SetVerticalOverflow(VerticalWrapMode mode);
    bool ResizeTextForBestFit() const { return bestFit_; }
    void SetResizeTextForBestFit(bool on);
    int ResizeTextMinSize() const { return bestFitMin_; }
    void SetResizeTextMinSize(int size);
    int ResizeTextMaxSize() const { return bestFitMax_; }
    void SetResizeTextMaxSize(int size);

    // The canvas's scale factor, or 1.
    float PixelsPerUnit() const;
    // The settings for a layout in the given extents (units).
    TextGenerationSettings GetGenerationSettings(Vector2 extents) const;
    // Lays the text out in its rect as its mesh is (into CachedTextGenerator, made again only when
    // the text or its settings changed) and gives the offset of its pixel snapping: a point of
    // the layout (pixels) lies at point / PixelsPerUnit() + offset in the rect's space.
    Vector2 LayOut();
    // The generator the mesh comes from, and the one size queries use.
    TextGenerator& CachedTextGenerator() { return generator_; }
    TextGenerator& CachedTextGeneratorForLayout() { return layoutGenerator_; }
    // The pivot of an alignment: (0, 0.5, 1) across, (1, 0.5, 0) down.
    static Vector2 TextAnchorPivot(TextAnchor anchor);

    // A guard against font-texture rebuild notices during a build (there are none: a flag only).
    bool ignoreFontTextureRebuild = false;

    std::shared_ptr<Texture> MainTexture() const override;
    void DescribeBatch(CanvasBatch& batch) const override;

    // The content's preferred size.
    float PreferredWidth() const override;
    float PreferredHeight() const override;
    // The same measures of another string under this text's settings (a text that lays out a
    // rewritten string measures that one).
    float PreferredWidthOf(const std::string& text) const;
    float PreferredHeightOf(const std::string& text) const;

  protected:
    void BuildMesh(VertexList& vertices) override;

  private:
    template <class T>
    void Change(T& field, T value);

    std::string text_;
    std::shared_ptr<Font> font_;
    int fontSize_ = 14;
    FontStyle fontStyle_ = FontStyle::Normal;
    float lineSpacing_ = 1.0f;
    bool richText_ = true;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool alignByGeometry_ = false;
    HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
    bool bestFit_ = false;
    int bestFitMin_ = 10;
    int bestFitMax_ = 40;
    TextGenerator generator_;
    mutable TextGenerator layoutGenerator_;
};

}  // namespace engine
