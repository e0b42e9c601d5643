/*
 * Turns a string and its style settings into quads for the canvas and reports the size the text
 * would like to have. Setters go through Change, which marks mesh and layout dirty; BuildMesh
 * later lays the text out through LayOut and converts the result from pixels to local units.
 * Measuring uses a generator of its own, so asking for a preferred size does not disturb the
 * vertices being built.
 */
#include "engine/ui/Text.h"

#include "engine/render/DrawRecord.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Text::Text() : font_(Font::Default()) {}

template <class T>
void Text::Change(T& field, T value) {
    // An equal value costs no rebuild. Fonts are compared by pointer, so a change inside the same
    // font object is not noticed here.
    if (field == value) return;
    field = std::move(value);
    MarkVerticesDirty();
    MarkLayoutDirty();
}

void Text::SetText(std::string text) {
    Change(text_, std::move(text));
}
void Text::SetFont(std::shared_ptr<Font> font) {
    Change(font_, std::move(font));
}
void Text::SetFontSize(int size) {
    Change(fontSize_, size);
}
void Text::SetFontStyle(FontStyle style) {
    Change(fontStyle_, style);
}
void Text::SetLineSpacing(float spacing) {
    Change(lineSpacing_, spacing);
}
void Text::SetSupportRichText(bool on) {
    Change(richText_, on);
}
void Text::SetAlignment(TextAnchor anchor) {
    Change(alignment_, anchor);
}
void Text::SetAlignByGeometry(bool on) {
    Change(alignByGeometry_, on);
}
void Text::SetHorizontalOverflow(HorizontalWrapMode mode) {
    Change(horizontalOverflow_, mode);
}
void Text::SetVerticalOverflow(VerticalWrapMode mode) {
    Change(verticalOverflow_, mode);
}
void Text::SetResizeTextForBestFit(bool on) {
    Change(bestFit_, on);
}
void Text::SetResizeTextMinSize(int size) {
    Change(bestFitMin_, size);
}
void Text::SetResizeTextMaxSize(int size) {
    Change(bestFitMax_, size);
}

float Text::PixelsPerUnit() const {
    const Canvas* c = GetCanvas();
    const float f = c ? c->ScaleFactor() : 1.0f;
    // Callers divide by this, so a missing canvas and a scale of zero or less both count as 1.
    return f > 0 ? f : 1.0f;
}

Vector2 Text::TextAnchorPivot(TextAnchor anchor) {
    const int a = static_cast<int>(anchor);
    // Relies on the anchors being numbered row by row from the top left, three to a row: 0 gives
    // (0, 1), 4 gives (0.5, 0.5) and 8 gives (1, 0).
    return {(a % 3) * 0.5f, 1.0f - (a / 3) * 0.5f};
}

TextGenerationSettings Text::GetGenerationSettings(Vector2 extents) const {
    TextGenerationSettings s;
    s.font = font_;
    s.color = color_;
    s.fontSize = fontSize_;
    s.lineSpacing = lineSpacing_;
    s.richText = richText_;
    s.scaleFactor = PixelsPerUnit();
    s.fontStyle = fontStyle_;
    s.textAnchor = alignment_;
    s.alignByGeometry = alignByGeometry_;
    s.resizeTextForBestFit = bestFit_;
    s.resizeTextMinSize = bestFitMin_;
    s.resizeTextMaxSize = bestFitMax_;
    s.verticalOverflow = verticalOverflow_;
    s.horizontalOverflow = horizontalOverflow_;
    // The extents stay in local units; the scale factor travels separately in the same settings.
    s.generationExtents = extents;
    if (const RectTransform* r = GetRectTransform()) s.pivot = r->Pivot();
    return s;
}

std::shared_ptr<Texture> Text::MainTexture() const {
    return font_ ? font_->Page() : MaskableGraphic::MainTexture();
}

void Text::DescribeBatch(CanvasBatch& b) const {
    MaskableGraphic::DescribeBatch(b);
    // The base fills in its part first; a text without a font reports an empty name.
    b.font = font_ ? font_->GetName() : std::string();
    b.fontSize = fontSize_;
}

float Text::PreferredWidth() const {
    return PreferredWidthOf(text_);
}
float Text::PreferredHeight() const {
    return PreferredHeightOf(text_);
}

float Text::PreferredWidthOf(const std::string& text) const {
    if (!font_) return 0;
    // The generator measures in scaled pixels, so the result is divided back into local units.
    return layoutGenerator_.GetPreferredWidth(text, GetGenerationSettings(Vector2())) / PixelsPerUnit();
}

float Text::PreferredHeightOf(const std::string& text) const {
    if (!font_) return 0;
    const RectTransform* r = GetRectTransform();
    // The height depends on the present width, through wrapping, so a layout has to settle the
    // width before it asks for the height.
    const float width = r ? r->LocalRect().width : 0;
    return layoutGenerator_.GetPreferredHeight(text, GetGenerationSettings(Vector2(width, 0))) /
           PixelsPerUnit();
}

Vector2 Text::LayOut() {
    const RectTransform* r = GetRectTransform();
    const engine::Rect rect = r ? r->LocalRect() : engine::Rect();
    generator_.Populate(text_, GetGenerationSettings(rect.size()));
    // The alignment point, snapped to the pixel grid on a pixel-perfect canvas.
    const Vector2 anchor = TextAnchorPivot(alignment_);
    const Vector2 point(rect.xMin() + rect.width * anchor.x, rect.yMin() + rect.height * anchor.y);
    // Returns only the shift that snapping causes: a point at 10.3 snapped to 10 gives -0.3.
    // BuildMesh adds it to every vertex, so the text moves as a whole and its glyph spacing is
    // kept.
    return PixelAdjustPoint(point) - point;
}

void Text::BuildMesh(VertexList& vertices) {
    if (!font_) return;
    // Raised for the whole build and lowered at the end; a new early return in between would leave
    // it set. The font check above returns before it is raised.
    ignoreFontTextureRebuild = true;
    const Vector2 offset = LayOut();
    const float unitsPerPixel = 1.0f / PixelsPerUnit();
    const auto& verts = generator_.Verts();
    // The last four vertices are left out: 16 of them yield 12, hence three quads. The cast comes
    // before the subtraction, so a list shorter than four gives a negative count and an empty mesh
    // instead of wrapping round.
    const int n = static_cast<int>(verts.size()) - 4;
    vertices.Clear();
    UiVertex quad[4];
    for (int i = 0; i < n; ++i) {
        UiVertex v = verts[static_cast<size_t>(i)];
        // Scaling comes first because the offset is already in local units and must not be scaled
        // as well.
        v.position = v.position * unitsPerPixel;
        v.position.x += offset.x;
        v.position.y += offset.y;
        quad[i % 4] = v;
        // A quad is handed over once its fourth corner is in, so the same array can be refilled
        // for the next glyph.
        if (i % 4 == 3) vertices.AddQuad(quad);
    }
    ignoreFontTextureRebuild = false;
}

}  // namespace engine
