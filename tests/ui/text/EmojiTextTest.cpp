#include "ui/text/EmojiText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransform.h"
#include "support/FakeResourceBundles.h"
#include "support/UiFixture.h"
#include "ui/text/EmojiConfig.h"
#include "ui/text/EmojiMarkup.h"

using namespace engine;

namespace {

struct RecordingFunction : shell::ScriptFunction {
    bool IsAlive() const override { return true; }
    void Dispose() override {}
    void Call(const shell::ScriptValues& args) override {
        names.push_back(std::get<std::string>(args.at(0)));
    }
    std::vector<std::string> names;
};

constexpr float kInset = 0.125f / 64;

// Texts of font size 20 (ASCII 10 wide) on an overlay canvas, with an emoji table of one tag.
class EmojiTextTest : public testing_support::UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        bundles->files["Config/ui/UIEmojiConfig.json"] =
            R"([{"Key": "[smile]", "X": 0.5, "Y": "0.25", "Size": 0.125}, {"Key": "[smile]", "X": 0, "Y": 0, "Size": 1}])";
        ResourceBundles::Set(bundles);
        canvas = &MakeCanvas("Canvas");
    }
    void TearDown() override {
        EmojiConfig::ResetClassState();
        ResourceBundles::Set(nullptr);
        UiFixture::TearDown();
    }
    EmojiText& MakeText(float width, const std::string& text, bool links = false) {
        RectTransform& r = MakeRect("Label", canvas->GetRectTransform());
        r.SetPlacement({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {width, 200}, {0, 1});
        auto* t = r.Owner().Add<EmojiText>();
        t->IsHandleHref = links;
        t->SetFontSize(20);
        t->SetText(text);
        CanvasPass();
        return *t;
    }
    static const UiVertex& V(const EmojiText& t, int i) {
        return t.Mesh()->vertices.at(static_cast<size_t>(i));
    }
    // Generator vertex i of the last build, in the text's units.
    static Vector3 G(EmojiText& t, int i) {
        return t.CachedTextGenerator().Verts().at(static_cast<size_t>(i)).position / t.PixelsPerUnit();
    }
    static void ClickAt(EmojiText& t, Vector2 local) {
        const Vector3 world = t.GetTransform().TransformPoint({local.x, local.y, 0});
        PointerEventData data(nullptr);
        data.position = {world.x, world.y};
        t.OnPointerClick(data);
    }

    std::shared_ptr<FakeResourceBundles> bundles = std::make_shared<FakeResourceBundles>();
    Canvas* canvas = nullptr;
};

}  // namespace

// The tag's "[" becomes a square as wide as it is tall, keeping the glyph's left edge, top and
// bottom, with the atlas cell inset by Size / 64; the glyphs after it close up to keep the gap they
// had after "]". The repeated key in the table is skipped; the first row stands.
TEST_F(EmojiTextTest, ASquareReplacesTheTagAndTheLineClosesUp) {
    EmojiText& t = MakeText(500, "ab[smile]cd");
    ASSERT_EQ(t.Mesh()->vertices.size(), 20u);  // a, b, the square, c, d
    const Vector3 glyphTL = G(t, 8), glyphBL = G(t, 11);
    const float h = glyphTL.y - glyphBL.y;
    // Mesh order of the square: bottom left, bottom right, top right, top left.
    EXPECT_FLOAT_EQ(V(t, 8).position.x, glyphBL.x);
    EXPECT_FLOAT_EQ(V(t, 8).position.y, glyphBL.y);
    EXPECT_FLOAT_EQ(V(t, 9).position.x, glyphTL.x + h);
    EXPECT_FLOAT_EQ(V(t, 10).position.x, glyphTL.x + h);
    EXPECT_FLOAT_EQ(V(t, 10).position.y, glyphTL.y);
    EXPECT_FLOAT_EQ(V(t, 11).position.x, glyphTL.x);
    EXPECT_FLOAT_EQ(V(t, 8).uv1.x, 0.5f + kInset);
    EXPECT_FLOAT_EQ(V(t, 8).uv1.y, 0.25f + kInset);
    EXPECT_FLOAT_EQ(V(t, 10).uv1.x, 0.5f - kInset + 0.125f);
    EXPECT_FLOAT_EQ(V(t, 10).uv1.y, 0.25f - kInset + 0.125f);
    // "a" untouched; "c" starts where "]" ended, less the tag's surplus: at the square's right edge.
    EXPECT_FLOAT_EQ(V(t, 0).position.x, G(t, 0).x);
    const float surplus = G(t, 4 * 8 + 1).x - (glyphTL.x + h);
    EXPECT_FLOAT_EQ(V(t, 12).position.x, G(t, 4 * 9).x - surplus);
    EXPECT_FLOAT_EQ(V(t, 12).position.x, glyphTL.x + h);
    // Measured as text: the tag counts with its characters.
    EXPECT_FLOAT_EQ(t.PreferredWidth(), 110);
}

// A tag broken over a line end: the square stays on the first line, the wrapped characters are
// not drawn, and the next glyph moves to where the wrapped part began; the line after that starts
// unshifted.
TEST_F(EmojiTextTest, TheShiftIsCarriedAcrossAWrappedTag) {
    EmojiText& t = MakeText(60, "abcd[smile]xyzuvwpq");
    ASSERT_LT(G(t, 4 * 6).y, G(t, 4 * 5).y) << "the tag must wrap after its 's'";
    ASSERT_EQ(t.Mesh()->vertices.size(), 4u * (4 + 1 + 8));
    const int x = 4 * 5;                                 // "x": after a, b, c, d and the square
    EXPECT_FLOAT_EQ(V(t, x).position.x, G(t, 4 * 6).x);  // where "m" stood
    EXPECT_FLOAT_EQ(V(t, x).position.y, G(t, 4 * 11).y);
    // The third line (from "y" on) keeps its place.
    EXPECT_FLOAT_EQ(V(t, x + 4).position.x, G(t, 4 * 12).x);
}

// Unknown tags, and every tag while rich text is off, stay characters and move nothing.
TEST_F(EmojiTextTest, UnknownTagsAndPlainTextStayCharacters) {
    for (bool rich : {true, false}) {
        EmojiText& t = MakeText(500, rich ? "a[nope]b" : "a[smile]b");
        if (!rich) {
            t.SetSupportRichText(false);
            CanvasPass();
        }
        const size_t n = t.GetText().size();
        ASSERT_EQ(t.Mesh()->vertices.size(), 4 * n);
        for (size_t i = 0; i < 4 * n; ++i)
            EXPECT_FLOAT_EQ(V(t, static_cast<int>(i)).position.x, G(t, static_cast<int>(i)).x);
    }
}

// The link markup leaves its label; the label's box is hit from its left edge up to, not
// including, its right edge; a link behind an emoji is measured on its own label.
TEST_F(EmojiTextTest, LinksAreHitTestedAtTheirEdges) {
    EmojiText& t = MakeText(500, "abcd<a href=go>link text</a> tail", true);
    EXPECT_EQ(t.OutputText(), "abcdlink text tail");
    ASSERT_EQ(t.HrefInfos().size(), 1u);
    EXPECT_EQ(t.HrefInfos()[0].StartIndex, 16);
    EXPECT_EQ(t.HrefInfos()[0].EndIndex, 51);
    ASSERT_EQ(t.HrefInfos()[0].Boxes.size(), 1u);
    const Rect box = t.HrefInfos()[0].Boxes[0];
    EXPECT_FLOAT_EQ(box.x, 40);
    EXPECT_FLOAT_EQ(box.xMax(), 130);
    auto fn = std::make_shared<RecordingFunction>();
    t.HrefClickAction = fn;
    const float y = box.center().y;
    ClickAt(t, {40, y});
    ClickAt(t, {129.9f, y});
    ClickAt(t, {130, y});
    ClickAt(t, {39.9f, y});
    EXPECT_EQ(fn->names, (std::vector<std::string>{"go", "go"}));
    EXPECT_TRUE(t.IsRaycastLocationValid({0, 0}, nullptr));

    EmojiText& e = MakeText(500, "[smile]<a href=x>ab</a>", true);
    ASSERT_EQ(e.HrefInfos().size(), 1u);
    ASSERT_EQ(e.HrefInfos()[0].Boxes.size(), 1u);
    EXPECT_FLOAT_EQ(e.HrefInfos()[0].Boxes[0].x, V(e, 4).position.x);
    EXPECT_FLOAT_EQ(e.HrefInfos()[0].Boxes[0].xMax(), V(e, 9).position.x);
}

TEST(EmojiMarkup, TagsAreFoundLeftToRightWithoutOverlap) {
    struct Case {
        const char* text;
        std::vector<std::pair<size_t, size_t>> tags;
    } cases[] = {
        {"[a1][B]", {{0, 4}, {4, 7}}},
        {"[[ab]]", {{1, 5}}},
        {"[]", {}},
        {"[a b]", {}},
        {"x[ab", {}},
        {"[é]", {}},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<size_t, size_t>> got;
        size_t from = 0;
        while (auto m = emojitext::FindTag(c.text, from)) {
            got.emplace_back(m->begin, m->end);
            from = m->end;
        }
        EXPECT_EQ(got, c.tags) << c.text;
    }
}

TEST(EmojiConfigTable, BadRowsAreSkippedAndTheRestLoads) {
    const auto dict = EmojiConfig::Parse(
        R"([{"Key": "[a]", "X": 1, "Y": 2, "Size": 3}, 5, {"Key": "[b]", "X": "x", "Y": 0, "Size": 1},)"
        R"( {"Key": "[a]", "X": 9, "Y": 9, "Size": 9}, {"Key": "[c]", "X": "0.5", "Y": 0, "Size": 1}])");
    ASSERT_EQ(dict.size(), 2u);
    EXPECT_EQ(dict.at("[a]").X, 1);
    EXPECT_EQ(dict.at("[c]").X, 0.5f);
    EXPECT_TRUE(EmojiConfig::Parse("[]").empty());
    EXPECT_TRUE(EmojiConfig::Parse("{").empty());
}
