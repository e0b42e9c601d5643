#include "ui/text/TextPic.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "config/tables/ConfigSource.h"
#include "engine/assets/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/SceneObject.h"
#include "shell/Port.h"
#include "shell/ShellPorts.h"
#include "support/MathExpect.h"
#include "support/RecordingFunction.h"
#include "support/SpriteLoads.h"
#include "support/UiFixture.h"
#include "ui/root/UIAssetConfig.h"
#include "ui/root/UIManager.h"
#include "ui/text/TextPicMarkup.h"

using namespace engine;

// The file's test types and helpers, apart from its unit's other files.
namespace text_pic_test {

using FakeBundles = testing_support::RecordedSpriteLoads;

// The icon table with the rows the test gives; the other tables empty.
struct IconTable : IConfigSource {
    // Each row is an array in the order of the header below: id, ab_name, asset_name, as in [7,
    // "icons", "gem"].
    nlohmann::json rows = nlohmann::json::array();
    std::optional<std::string> LoadConfigBytes(const std::string& name) override {
        // The header row is there for every table name, so a table without data is still a valid
        // array with its column names.
        nlohmann::json table =
            nlohmann::json::array({nlohmann::json::array({"id", "ab_name", "asset_name"})});
        if (name == UIAssetConfig().configFileNames[static_cast<size_t>(UIConfigType::Icon)])
            for (const auto& row : rows)
                table.push_back(row);
        return table.dump();
    }
};

using testing_support::RecordingFunction;

std::shared_ptr<Sprite> MakeSprite(const std::string& name) {
    return testing_support::MakeSmallSprite(name);
}

class TextPicTest : public testing_support::UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        bundles->Install();
        SetConfigSource(icons);
        canvas = &MakeCanvas("Canvas");
    }
    // The loader, the config source and the UI manager are set through static calls and outlive
    // the fixture object, so they are reset here to keep one test's fakes out of the next.
    void TearDown() override {
        UITools::SetSpriteLoaderForTesting(nullptr);
        SetConfigSource(nullptr);
        UIManager::ResetClassState();
        UiFixture::TearDown();
    }
    // A text of font size 20 (ASCII 10 wide, lines 24 tall) whose rect runs right and down from
    // its origin, so local points are layout pixels.
    TextPic& MakeText(float width, const std::string& text) {
        RectTransform& r = MakeRect("Label", canvas->GetRectTransform());
        // The last pair is the pivot at the top left corner. Local x therefore grows from 0 to the
        // width, while the lines of text lie at negative y.
        r.SetPlacement({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {width, 200}, {0, 1});
        auto* t = r.Owner().Add<TextPic>();
        t->SetFontSize(20);
        t->SetText(text);
        // The pass has to come before the return, because callers read the mesh and the link rects
        // straight away.
        CanvasPass();
        return *t;
    }
    // A click at a point of the text's local space (an overlay canvas: screen = world x, y).
    static void ClickAt(TextPic& t, Vector2 local) {
        const Vector3 world = t.GetTransform().TransformPoint({local.x, local.y, 0});
        PointerEventData data(nullptr);
        data.position = {world.x, world.y};
        t.OnPointerClick(data);
    }
    std::vector<std::string> Clicks(TextPic& t) {
        std::vector<std::string> got;
        t.onHrefClick().Add([&got](std::string target) { got.push_back(target); });
        return got;
    }

    std::shared_ptr<FakeBundles> bundles = std::make_shared<FakeBundles>();
    std::shared_ptr<IconTable> icons = std::make_shared<IconTable>();
    Canvas* canvas = nullptr;
};

TEST_F(TextPicTest, LinksLeaveTheirLabelAndATargetAsWrittenAndClicksHitTheLabelOnly) {
    TextPic& t = MakeText(500, "abc<a href=\"http://x/y\">link</a> tail");
    EXPECT_EQ(t.GetText(), "abc<a href=\"http://x/y\">link</a> tail");
    EXPECT_EQ(t.LaidOutText(), "abclink tail");
    ASSERT_EQ(t.Hrefs().size(), 1u);
    const TextPic::HrefSpan& span = t.Hrefs()[0];
    // Counted in the shown text, where the tags take no room: "abc" uses vertices 0 to 11, so the
    // label starts at 3 * 4 = 12 and its four letters end at 7 * 4 - 1 = 27.
    EXPECT_EQ(span.firstVertex, 12);
    EXPECT_EQ(span.lastVertex, 27);
    // The quotes belong to the target; they are neither stripped here nor in the click event
    // below.
    EXPECT_EQ(span.target, "\"http://x/y\"");
    ASSERT_EQ(span.lineRects.size(), 1u);
    const Rect line = span.lineRects[0];
    // The label's four glyphs, 10 wide each, from x = 30; the box runs over its vertices but the last.
    EXPECT_NEAR(line.x, 30, 1e-3f);
    EXPECT_NEAR(line.xMax(), 70, 1e-3f);

    std::vector<std::string> got;
    t.onHrefClick().Add([&got](std::string target) { got.push_back(target); });
    // The box is half open on both axes: x = 30 hits and x = 70 does not, so two boxes that share
    // an edge never both claim a click on it.
    struct Case {
        Vector2 at;
        bool hit;
    } cases[] = {
        {{line.x, line.center().y}, true},        // left edge hits
        {{line.center().x, line.yMin()}, true},   // bottom edge hits
        {{line.xMax(), line.center().y}, false},  // right edge does not
        {{line.center().x, line.yMax()}, false},  // top edge does not
        {{line.center().x, line.center().y}, true},
        {{5, line.center().y}, false},  // plain text before the link
    };
    for (const Case& c : cases) {
        // The listener stays attached for the whole table, so the list must be emptied before each
        // click to count that click alone.
        got.clear();
        ClickAt(t, c.at);
        EXPECT_EQ(got.size(), c.hit ? 1u : 0u) << c.at.x << "," << c.at.y;
        if (c.hit && !got.empty()) {
            EXPECT_EQ(got[0], "\"http://x/y\"");
        }
    }
}

TEST_F(TextPicTest, PlainTextAndBrokenMarkupPassThroughUnchanged) {
    // After the plain words, each string breaks one rule: a second space before href, a second
    // attribute, an empty target, size before name, no width, and a second space before width.
    const char* texts[] = {"plain words",
                           "<a  href=x>two spaces</a>",
                           "<a href=x class=y>more</a>",
                           "<a href=>empty</a>",
                           "<quad size=24 name=a width=1 />",
                           "<quad name=a size=24 />",
                           "<quad name=a size=24  width=1 />"};
    for (const char* text : texts) {
        TextPic& t = MakeText(500, text);
        EXPECT_EQ(t.LaidOutText(), text);
        EXPECT_TRUE(t.Hrefs().empty()) << text;
        EXPECT_TRUE(t.Pictures().empty()) << text;
        // Labels are built under the same canvas each round; destroying this one leaves the next
        // to be tested alone.
        rt.DestroyNow(&t.Owner());
    }
}

TEST_F(TextPicTest, AWrappedLabelGetsARectPerLineAndTheFirstLinkWins) {
    // 10 characters of 10 pixels per line: after "x " the label "abcdefg hij" wraps before "hij".
    TextPic& t = MakeText(100, "x <a href=one>abcdefg hij</a><a href=two>z</a>");
    ASSERT_EQ(t.Hrefs().size(), 2u);
    const auto& rects = t.Hrefs()[0].lineRects;
    ASSERT_EQ(rects.size(), 2u);
    // Local y points up, so a lower line has the smaller y.
    EXPECT_GT(rects[0].yMin(), rects[1].yMin()) << "the second line lies below the first";
    std::vector<std::string> got;
    t.onHrefClick().Add([&got](std::string target) { got.push_back(target); });
    ClickAt(t, rects[0].center());
    ClickAt(t, rects[1].center());
    // Both parts of the wrapped label report the same target. The second link's "z" follows "hij"
    // on the lower line but lies outside the rect that is clicked.
    EXPECT_EQ(got, (std::vector<std::string>{"one", "one"}));
}

TEST_F(TextPicTest, TheScriptFunctionGetsTargetHitCentreWorldPointAndRectCentre) {
    TextPic& t = MakeText(500, "<a href=go>here</a>");
    auto fn = std::make_shared<RecordingFunction>();
    t.luaFunction = fn;
    int events = 0;
    t.onHrefClick().Add([&](std::string) { ++events; });
    const Rect line = t.Hrefs()[0].lineRects[0];
    ClickAt(t, line.center());
    ASSERT_EQ(fn->calls.size(), 1u);
    const shell::ScriptValues& args = fn->calls[0];
    ASSERT_EQ(args.size(), 4u);
    EXPECT_EQ(std::get<std::string>(args[0]), "go");
    // The script value holds a pointer to a common base, and the cast gives null for any other
    // held type. The assertion below must therefore run before the values are read.
    auto vec2 = [](const shell::ScriptValue& v) {
        return std::dynamic_pointer_cast<const shell::ScriptVector2>(
            std::get<std::shared_ptr<const shell::ScriptHeld>>(v));
    };
    ASSERT_TRUE(vec2(args[1]) && vec2(args[3]));
    ExpectNear(vec2(args[1])->value, line.center(), 1e-3f);
    ExpectNear(vec2(args[3])->value, t.GetRectTransform()->LocalRect().center(), 1e-3f);
    auto world = std::dynamic_pointer_cast<const shell::ScriptVector3>(
        std::get<std::shared_ptr<const shell::ScriptHeld>>(args[2]));
    ASSERT_TRUE(world);
    ExpectNear(world->value, t.GetTransform().TransformPoint({line.center().x, line.center().y, 0}), 1e-3f);
    // A released function is passed over; the event still fires.
    fn->alive = false;
    ClickAt(t, line.center());
    // The recorder keeps its single call from the first click, while the event count reaches 2.
    EXPECT_EQ(fn->calls.size(), 1u);
    EXPECT_EQ(events, 2);
}

TEST_F(TextPicTest, PlaceholdersGetPooledPicturesSizedAndPlacedOverTheirBox) {
    struct Case {
        const char* size;
        float expected;
    } cases[] = {{"24", 24}, {"12.5", 12.5f}, {"50%", 20}, {".5", 0.5f}};
    for (const Case& c : cases) {
        TextPic& t = MakeText(500, std::string("ab<quad name=gem size=") + c.size + " width=1 />c");
        ASSERT_EQ(t.Pictures().size(), 1u) << c.size;
        Image* picture = t.Pictures()[0].Get();
        ASSERT_NE(picture, nullptr);
        EXPECT_TRUE(picture->Enabled());
        // Pictures are children of the text's own object, so destroying the label at the end of
        // the round takes them along.
        EXPECT_EQ(&picture->GetTransform().Parent()->Owner(), &t.Owner());
        ExpectNear(picture->GetRectTransform()->SizeDelta(), {c.expected, c.expected}, 1e-4f);
        rt.DestroyNow(&t.Owner());
    }

    TextPic& t = MakeText(500, "ab<quad name=gem size=24 width=1 />c");
    // The placeholder counts as one character at index 2, after "ab". Its vertices are 8 to 11,
    // and this is the last of them.
    const int a = 4 * 2 + 3;
    // Read from the generator, because the mesh no longer has the box: there vertices 9 to 11 have
    // been moved onto vertex 8.
    const Vector3 box = t.CachedTextGenerator().Verts()[static_cast<size_t>(a)].position;
    ASSERT_NE(t.Mesh(), nullptr);
    const auto& v = t.Mesh()->vertices;
    // The placeholder glyph is collapsed onto its first vertex; the picture stands over the box.
    for (int k = a - 2; k <= a; ++k)
        ExpectNear(v[static_cast<size_t>(k)].position, v[static_cast<size_t>(a - 3)].position, 1e-5f);
    // For size 24 the picture's x is 24 * 0.625 = 15 to the right of the box's last vertex, and
    // its y is 10 above it.
    ExpectNear(t.Pictures()[0]->GetRectTransform()->AnchoredPosition(), {box.x + 24 * 0.625f, box.y + 10},
               1e-3f);
    EXPECT_TRUE(t.QuadVertexIndices().empty()) << "the mesh build used them up";

    // Three, then one, then three: the spares are disabled and reused, no new object is made.
    t.SetText("<quad name=a size=8 width=1 /><quad name=b size=8 width=1 /><quad name=c size=8 width=1 />");
    ASSERT_EQ(t.Pictures().size(), 3u);
    // Plain pointers are enough to compare identity later, since spare pictures are disabled and
    // not destroyed.
    std::vector<Image*> first{t.Pictures()[0].Get(), t.Pictures()[1].Get(), t.Pictures()[2].Get()};
    t.SetText("x<quad name=a size=8 width=1 />");
    EXPECT_TRUE(first[0]->Enabled());
    EXPECT_FALSE(first[1]->Enabled());
    EXPECT_FALSE(first[2]->Enabled());
    // The names come in reverse order on purpose: a picture is reused by its position in the text,
    // not by the name it showed before.
    t.SetText("<quad name=c size=8 width=1 /><quad name=b size=8 width=1 /><quad name=a size=8 width=1 />");
    ASSERT_EQ(t.Pictures().size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(t.Pictures()[i].Get(), first[i]);
        EXPECT_TRUE(first[i]->Enabled());
    }
    // Pictures() could look right even if extra objects had been made; the child count rules that
    // out.
    EXPECT_EQ(t.Owner().GetTransform().ChildCount(), 3);
}

TEST_F(TextPicTest, PicturesAskTheIconTableByTrimmedNameAndLateAnswersLandWhereAsked) {
    // The row must be in place before LoadUIConfig reads the table, and the table must be loaded
    // before a text asks for the name.
    icons->rows.push_back(nlohmann::json::array({7, "icons", "gem"}));
    ASSERT_TRUE(UIManager::GetInst()->LoadUIConfig());
    TextPic& t = MakeText(500, "<quad name=gem size=8 width=1 /><quad name=none size=8 width=1 />");
    ASSERT_EQ(bundles->loads.size(), 1u) << "a name without a row asks nothing";
    EXPECT_EQ(bundles->loads[0].type, 1);
    EXPECT_EQ(bundles->loads[0].id, 7);
    Image* gem = t.Pictures()[0].Get();
    // The text changes before the answer; the sprite still lands on the picture that asked.
    t.SetText("plain");
    // The recorder only stores the callback, so calling it here is what makes the answer arrive
    // after the text has changed.
    bundles->loads[0].done(MakeSprite("gem"));
    ASSERT_NE(gem->GetSprite(), nullptr);
    EXPECT_EQ(gem->GetSprite()->GetName(), "gem");
    // The late sprite is stored, but it does not switch a spare picture back on.
    EXPECT_FALSE(gem->Enabled());

    // A shown sprite of the same name asks nothing again; a trailing space never equals it.
    bundles->loads.clear();
    t.SetText("<quad name=gem size=8 width=1 />");
    // The picture is taken from the pool with the sprite it received while disabled, so its name
    // already matches.
    EXPECT_TRUE(bundles->loads.empty());
    // One of the two spaces belongs to the name, which is read as "gem ". Trimmed, it finds row 7;
    // untrimmed, it differs from the sprite's name "gem", so a load is asked for again.
    t.SetText("<quad name=gem  size=8 width=1 />");
    ASSERT_EQ(bundles->loads.size(), 1u);
    EXPECT_EQ(bundles->loads[0].id, 7);
}

TEST_F(TextPicTest, PreferredSizesMeasureTheTextAsShown) {
    TextPic& t = MakeText(100, "<a href=http://a.very.long/address>ab</a>");
    // Only "ab" is measured, 2 * 10 = 20; the long address inside the tag adds no width.
    EXPECT_FLOAT_EQ(t.PreferredWidth(), 20);
    EXPECT_FLOAT_EQ(t.PreferredHeight(), 24);
    t.SetText("<a href=x>abcdefgh abcdefgh</a>");
    // Seventeen characters need 170 pixels and the rect has 100, so the words take two lines: 2 *
    // 24 = 48.
    EXPECT_FLOAT_EQ(t.PreferredHeight(), 48) << "wrapped at the rect's width";
}

TEST(TextPicMarkupTest, TheScanFindsWhatTheGrammarSaysAndLongTextsCannotExhaustTheStack) {
    struct LinkCase {
        std::string text;
        std::string target, label;  // none: no link
    } links[] = {
        {"<a href=x>l</a>", "x", "l"},      {"<a href=x>a\nb</a>", "x", "a\nb"},
        {"<a href=x>l</a></a>", "x", "l"},  {"<a href=x><a href=y>l</a>", "x", "<a href=y>l"},
        {"<a href=x y>l</a>", "", ""},      {"<a href=>l</a>", "", ""},
        {"<a href=x>never closed", "", ""}, {"<a href=x z><a href=\"q\">ok</a>", "\"q\"", "ok"},
    };
    for (const LinkCase& c : links) {
        auto m = textpic::FindLink(c.text, 0);
        EXPECT_EQ(m.has_value(), !c.target.empty()) << c.text;
        if (m && !c.target.empty()) {
            EXPECT_EQ(m->target, c.target) << c.text;
            EXPECT_EQ(m->label, c.label) << c.text;
        }
    }
    struct QuadCase {
        std::string text;
        std::string name, size;  // none: no placeholder
    } quads[] = {
        {"<quad name=a size=24 width=1 />", "a", "24"},
        {"<quad name=a b size=1.5 width=2% />", "a b", "1.5"},
        {"<quad name= size= size=.5 width=1 />", " size=", ".5"},
        {"<quad name=a size=5. width=1 />", "", ""},
        {"<quad name=a size=1.2.3 width=1 />", "", ""},
        {"<quad name=a size=24% width=1 />", "a", "24%"},
        {"<quad name=a size=1 width=1 /><quad name=b size=2 width=2 />", "a", "1"},
        {"<quad name=a size=x width=1 /> size=3 width=3 />", "a size=x width=1 />", "3"},
    };
    for (const QuadCase& c : quads) {
        auto m = textpic::FindQuad(c.text, 0);
        EXPECT_EQ(m.has_value(), !c.name.empty()) << c.text;
        if (m && !c.name.empty()) {
            EXPECT_EQ(m->name, c.name) << c.text;
            EXPECT_EQ(m->size, c.size) << c.text;
        }
    }
    // A matcher that called itself once per character would need 300000 nested calls for this
    // label.
    const std::string longLabel(300000, 'w');
    auto link = textpic::FindLink("<a href=x>" + longLabel + "</a>", 0);
    ASSERT_TRUE(link);
    EXPECT_EQ(link->label.size(), longLabel.size());
    auto quad = textpic::FindQuad("<quad name=" + longLabel + " size=1 width=1 />", 0);
    ASSERT_TRUE(quad);
    EXPECT_EQ(quad->name.size(), longLabel.size());
}

TEST_F(TextPicTest, ASecondMeshBuildWithoutANewMarkingNeitherMovesNorCollapses) {
    TextPic& t = MakeText(500, "ab<quad name=gem size=24 width=1 />c");
    RectTransform* picture = t.Pictures()[0]->GetRectTransform();
    const Vector2 placed = picture->AnchoredPosition();
    // Moved away by hand, so that any new placement by the text would show as a change from (-1,
    // -1).
    picture->SetAnchoredPosition({-1, -1});
    // The base marking alone: a mesh build follows, but the placeholder indices were used up.
    t.Text::MarkVerticesDirty();
    CanvasPass();
    const auto& v = t.Mesh()->vertices;
    const int a = 4 * 2 + 3;
    // Vertices 9 and 8 are the right and left ends of the placeholder's edge; a collapse would
    // give them the same x.
    EXPECT_NE(v[static_cast<size_t>(a - 2)].position.x, v[static_cast<size_t>(a - 3)].position.x)
        << "not collapsed";
    ExpectNear(picture->AnchoredPosition(), {-1, -1}, 1e-5f);
    // A full marking places it again.
    t.SetVerticesDirty();
    CanvasPass();
    ExpectNear(picture->AnchoredPosition(), placed, 1e-4f);
}

}  // namespace text_pic_test
