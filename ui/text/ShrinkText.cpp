/*
 * Lays out a text at the largest allowed size that shows all of it and builds its quads. BuildMesh
 * has Layout fill the cached text generator, then copies the vertices out, scaled and moved to the
 * pixel grid, and notes the line count.
 */
#include "ui/text/ShrinkText.h"

#include "engine/text/Utf.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VertexList.h"

void ShrinkText::Layout(engine::Vector2 extents) {
    engine::TextGenerationSettings settings = GetGenerationSettings(extents);
    // The search below picks the size itself, so the generator's own best fit stays off.
    settings.resizeTextForBestFit = false;
    engine::TextGenerator& generator = CachedTextGenerator();
    if (!ResizeTextForBestFit()) {
        generator.Populate(GetText(), settings);
        return;
    }
    // Converted once for all tries; length is then in UTF-16 units for the comparison with the
    // visible count.
    const std::u16string text = engine::Utf8ToUtf16(GetText());
    const int length = static_cast<int>(text.size());
    for (int size = ResizeTextMaxSize(); size >= ResizeTextMinSize(); --size) {
        settings.fontSize = size;
        generator.Populate(text, settings);
        // With sizes from 30 down to 20 and the first fit at 27, four layouts are made. When no
        // size fits, the generator keeps the last one tried, the minimum.
        if (generator.CharacterCountVisible() == length) return;
    }
}

void ShrinkText::BuildMesh(engine::VertexList& vertices) {
    if (!GetFont()) return;
    ignoreFontTextureRebuild = true;
    const engine::RectTransform* r = GetRectTransform();
    const engine::Rect rect = r ? r->LocalRect() : engine::Rect();
    Layout(rect.size());
    const engine::Vector2 anchor = TextAnchorPivot(Alignment());
    const engine::Vector2 point(rect.xMin() + rect.width * anchor.x, rect.yMin() + rect.height * anchor.y);
    const engine::Vector2 offset = PixelAdjustPoint(point) - point;
    const float units = 1.0f / PixelsPerUnit();
    const auto& generated = CachedTextGenerator().Verts();
    const int n = static_cast<int>(generated.size()) - 4;
    vertices.Clear();
    for (int i = 0; i < n; ++i) {
        engine::UiVertex v = generated[static_cast<size_t>(i)];
        v.position = v.position * units;
        if (offset.x != 0 || offset.y != 0) {
            v.position.x += offset.x;
            v.position.y += offset.y;
        }
        quad_[i % 4] = v;
        if (i % 4 == 3) vertices.AddQuad(quad_);
    }
    ignoreFontTextureRebuild = false;
    // Taken after the layout, so VisibleLines describes the latest mesh build, not a text set
    // since.
    visibleLines_ = CachedTextGenerator().LineCount();
}
