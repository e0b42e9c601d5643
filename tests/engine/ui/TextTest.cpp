#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/assets/Texture.h"
#include "engine/render/GlyphFace.h"
#include "engine/render/RenderSystem.h"
#include "engine/text/Utf.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextGenerator.h"
#include "support/MathExpect.h"
#include "support/UiFixture.h"

using namespace engine;

namespace {

// Settings for a top-left anchored layout of size 20 in the given extents.
TextGenerationSettings At20(Vector2 extents) {
    TextGenerationSettings s;
    s.font = Font::Default();
    s.fontSize = 20;
    s.generationExtents = extents;
    s.pivot = {0, 1};  // the extents run right and down from the origin
    return s;
}

Vector3 Corner(const TextGenerator& g, int character, int corner) {
    return g.Verts()[static_cast<size_t>(character * 4 + corner)].position;
}

class TextTest : public testing_support::UiFixture {};

}  // namespace

// Four vertices per UTF-16 unit, markup included, in string order and corner order upper left,
// upper right, lower right, lower left; four more at the end; tags have zero width.
TEST_F(TextTest, FourVerticesPerCharacterPlusFour) {
    TextGenerator g;
    const std::string text = "ab<b>c</b>\xE4\xB8\x80";  // L = 11 (the ideograph is one unit)
    ASSERT_TRUE(g.Populate(text, At20({500, 100})));
    const int L = static_cast<int>(Utf16Length(text));
    EXPECT_EQ(L, 11);
    EXPECT_EQ(g.VertexCount(), 4 * (L + 1));
    EXPECT_EQ(g.CharacterCount(), L + 1);
    EXPECT_EQ(g.CharacterCountVisible(), L);
    EXPECT_EQ(g.LineCount(), 1);
    // 'a': 10 wide (0.5 x 20), the glyph box from the line's top down 20.
    ExpectNear(Corner(g, 0, 0), {0, 0, 0}, 1e-5f);
    ExpectNear(Corner(g, 0, 1), {10, 0, 0}, 1e-5f);
    ExpectNear(Corner(g, 0, 2), {10, -20, 0}, 1e-5f);
    ExpectNear(Corner(g, 0, 3), {0, -20, 0}, 1e-5f);
    // "<b>" takes no room: 'c' follows 'b' directly, the tag's quads are lines at x 20.
    for (int k = 2; k <= 4; ++k)
        EXPECT_FLOAT_EQ(Corner(g, k, 1).x - Corner(g, k, 0).x, 0) << k;
    EXPECT_FLOAT_EQ(Corner(g, 5, 0).x, 20);
    EXPECT_FLOAT_EQ(Corner(g, 5, 1).x, 30);
    // The ideograph advances a full size.
    EXPECT_FLOAT_EQ(Corner(g, 10, 1).x - Corner(g, 10, 0).x, 20);
    EXPECT_FLOAT_EQ(g.Characters()[11].cursorPos.x, 50);

    // Without rich text the markup is text.
    TextGenerationSettings plain = At20({500, 100});
    plain.richText = false;
    g.Populate(text, plain);
    EXPECT_FLOAT_EQ(Corner(g, 2, 1).x - Corner(g, 2, 0).x, 10);
    // So is a tag this engine does not know, or an unbalanced closing tag.
    g.Populate("<u>x</b>", At20({500, 100}));
    EXPECT_FLOAT_EQ(g.Characters().back().cursorPos.x, 8 * 10);
}

TEST_F(TextTest, QuadTagReservesABox) {
    TextGenerator g;
    g.Populate("a<quad name=x size=30 width=2 />b", At20({500, 100}));
    // The '<' is the box: 30 tall, 60 wide, on the baseline of a line as tall as its box (0.8 x 30
    // below the top).
    ExpectNear(Corner(g, 1, 0), {10, 0, 0}, 1e-4f);
    ExpectNear(Corner(g, 1, 2), {70, -30, 0}, 1e-4f);
    EXPECT_FLOAT_EQ(Corner(g, 2, 0).x, 70);
    const int b = static_cast<int>(std::string("a<quad name=x size=30 width=2 />").size());
    ExpectNear(Corner(g, b, 0), {70, -24 + 16, 0}, 1e-4f);  // baseline -24, glyph top 0.8 x 20 above
    EXPECT_FLOAT_EQ(g.Lines()[0].height, 1.2f * 30);
    // The box's uv0 cell is U+FFFC's.
    EXPECT_NEAR(g.Verts()[4].uv0.x, float(0xFFFC % 256) / 256, 1e-6f);
    EXPECT_NEAR(g.Verts()[4].uv0.y, float(0xFFFC / 256 + 1) / 256, 1e-6f);
}

TEST_F(TextTest, WrappingLinesCursorsAndPreferredSizes) {
    TextGenerator g;
    g.Populate("hello world", At20({80, 100}));
    ASSERT_EQ(g.LineCount(), 2);
    EXPECT_EQ(g.Lines()[0].startCharIdx, 0);
    EXPECT_EQ(g.Lines()[1].startCharIdx, 6);  // after the space
    EXPECT_FLOAT_EQ(g.Lines()[1].topY, -24);
    ExpectNear(g.Characters()[6].cursorPos, {0, -24}, 1e-5f);
    ExpectNear(g.Characters()[11].cursorPos, {50, -24}, 1e-5f);
    EXPECT_EQ(g.VertexCount(), 4 * 12);
    // Two lines of 1.2 x 20; unwrapped, 11 units of 10.
    EXPECT_FLOAT_EQ(g.GetPreferredHeight("hello world", At20({80, 0})), 48);
    EXPECT_FLOAT_EQ(g.GetPreferredWidth("hello world", At20({80, 0})), 110);
    // Ideographs break anywhere; a word wider than the line breaks inside.
    g.Populate("\xE4\xB8\x80\xE4\xBA\x8C\xE4\xB8\x89\xE5\x9B\x9B\xE4\xBA\x94", At20({50, 200}));
    EXPECT_EQ(g.LineCount(), 3);
    g.Populate("abcdefghij", At20({35, 200}));
    EXPECT_EQ(g.LineCount(), 4);
    EXPECT_EQ(g.Lines()[1].startCharIdx, 3);
    // A line feed breaks; its quad has no width.
    g.Populate("ab\ncd", At20({500, 200}));
    EXPECT_EQ(g.LineCount(), 2);
    EXPECT_EQ(g.Lines()[1].startCharIdx, 3);
}

TEST_F(TextTest, TruncationDropsWholeLines) {
    TextGenerator g;
    g.Populate("hello world", At20({80, 30}));
    EXPECT_EQ(g.LineCount(), 1);
    EXPECT_EQ(g.CharacterCountVisible(), 6);
    EXPECT_EQ(g.VertexCount(), 4 * 6 + 4);
    EXPECT_EQ(g.CharacterCount(), 12);
    TextGenerationSettings overflow = At20({80, 30});
    overflow.verticalOverflow = VerticalWrapMode::Overflow;
    g.Populate("hello world", overflow);
    EXPECT_EQ(g.CharacterCountVisible(), 11);
}

TEST_F(TextTest, BestFitTakesTheLargestSizeThatFits) {
    TextGenerator g;
    TextGenerationSettings s = At20({60, 30});
    s.resizeTextForBestFit = true;
    s.resizeTextMinSize = 10;
    s.resizeTextMaxSize = 20;
    // At 12: two lines of 14.4 (28.8); at 13 they make 31.2.
    g.Populate("hello world", s);
    EXPECT_EQ(g.FontSizeUsedForBestFit(), 12);
    EXPECT_EQ(g.CharacterCountVisible(), 11);
    // Nothing fits: the minimum, with what does not fit left out.
    s.generationExtents = {60, 10};
    g.Populate("hello world", s);
    EXPECT_EQ(g.FontSizeUsedForBestFit(), 10);
    EXPECT_EQ(g.CharacterCountVisible(), 0);
    // A repeated populate makes no new layout.
    const int layouts = g.LayoutCount();
    g.Populate("hello world", s);
    EXPECT_EQ(g.LayoutCount(), layouts);
}

TEST_F(TextTest, AlignmentAndColourTags) {
    TextGenerator g;
    TextGenerationSettings s = At20({100, 50});
    s.pivot = {0.5f, 0.5f};
    s.textAnchor = TextAnchor::MiddleCenter;
    s.color = Color(0, 0, 1, 1);
    g.Populate("a<color=#ff000080>b</color>c", s);
    // 30 wide in 100: starts at -50 + 35; one line of 24 in 50: its top at 25 - 13.
    ExpectNear(Corner(g, 0, 0), {-15, 12, 0}, 1e-4f);
    const UiVertex& b = g.Verts()[static_cast<size_t>(std::string("a<color=#ff000080>").size() * 4)];
    EXPECT_EQ(b.color, Color32(255, 0, 0, 128));
    EXPECT_EQ(g.Verts()[0].color, Color32(0, 0, 255, 255));
    EXPECT_EQ(g.Verts()[static_cast<size_t>(g.VertexCount() - 8)].color, Color32(0, 0, 255, 255));
}

// The text component: its mesh is the generator's without the last four vertices, at pixels per
// unit = the canvas's scale factor; its preferred height is that of its width.
TEST_F(TextTest, TextComponentMeshAndPreferredHeight) {
    Canvas& canvas = MakeCanvas("Canvas");
    canvas.SetScaleFactor(2);
    RectTransform& r = MakeRect("Label", canvas.GetRectTransform());
    r.SetPlacement({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {80, 100}, {0, 1});
    auto* text = r.Owner().Add<Text>();
    text->SetFontSize(20);
    text->SetText("hello world");
    CanvasPass();
    ASSERT_NE(text->Mesh(), nullptr);
    EXPECT_EQ(text->Mesh()->vertices.size(), 4u * 11);
    EXPECT_EQ(text->Mesh()->indices.size(), 6u * 11);
    // Laid out at 40 pixels, drawn in units: the same places as at scale 1.
    ExpectNear(text->Mesh()->vertices[4 * 6].position, {0, -24, 0}, 1e-4f);
    EXPECT_EQ(text->CachedTextGenerator().Verts().size(), 4u * 12);
    EXPECT_FLOAT_EQ(text->PreferredHeight(), 48);
    EXPECT_FLOAT_EQ(text->PreferredWidth(), 110);

    // Without a font nothing is built.
    text->SetFont(nullptr);
    CanvasPass();
    EXPECT_TRUE(text->Mesh()->vertices.empty());
}

// Markup draws nothing: a rich text's pixels are those of its plain words, the tags' characters
// leaving no glyphs at their pens (before colour words, after them, after an inline box), while
// the vertex counts still include every markup character.
TEST_F(TextTest, MarkupCharactersDrawNoGlyphs) {
    std::string error;
    if (!GlyphFace::Shared(&error)) GTEST_SKIP() << error;
    SetScreen(240, 60);
    Canvas& canvas = MakeCanvas("Canvas");
    RectTransform& r = MakeRect("Label", canvas.GetRectTransform());
    r.SetPlacement({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {240, 60}, {0.5f, 0.5f});
    auto* text = r.Owner().Add<Text>();
    text->SetFontSize(20);
    text->SetColor(Color::white);
    text->SetAlignment(TextAnchor::MiddleLeft);
    auto drawn = [&](const std::string& words) {
        text->SetText(words);
        rt.Frame();
        return RenderSystem::Current().ScreenPixels()->GetPixels32();
    };
    const struct {
        const char* rich;
        const char* plain;
    } cases[] = {
        {"<color=#ffffff>Gold</color> and <color=white>Sea</color>", "Gold and Sea"},
        {"<b>fade</b><size=20>s</size>", "fades"},
        // An inline box half a size wide takes a space's room; the box is no glyph of the text.
        {"a<quad name=icon_sword size=20 width=0.5 />sword", "a sword"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rich);
        const std::vector<Color32> plain = drawn(c.plain);
        const std::vector<Color32> rich = drawn(c.rich);
        ASSERT_EQ(rich.size(), plain.size());
        EXPECT_NE(std::count(plain.begin(), plain.end(), plain.front()), static_cast<long>(plain.size()))
            << "no ink";
        int differing = 0;
        for (size_t i = 0; i < rich.size(); ++i)
            differing += rich[i] != plain[i];
        EXPECT_EQ(differing, 0);
        EXPECT_EQ(text->CachedTextGenerator().VertexCount(), 4 * (static_cast<int>(Utf16Length(c.rich)) + 1));
    }
}
