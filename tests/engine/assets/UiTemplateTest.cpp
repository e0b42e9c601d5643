/*
 * Checks that a UI panel written as a JSON template becomes live objects with the values the
 * document gives. The same document is used directly, out of a bundle and as the source of a copy
 * of a live panel, and CheckPanel is run on each result. Further tests give faulty documents to
 * ValidateTemplateDocument and then to the packer, which must report the same fault with the
 * file's name in front. Component types are looked up by name in one shared registry, so the
 * fixture registers the render and UI types before a test starts.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleWriter.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Template.h"
#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayerComponents.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/world/Runtime.h"
#include "support/BundleTestSupport.h"
#include "support/MathExpect.h"
#include "support/TempFolder.h"
#include "support/UiFixture.h"
#include "tools/packer/BundlePacker.h"

using namespace engine;

namespace {

// A panel with its own canvas and camera, a group, a grid that fits its three cells and a label.
const char* kPanel = R"({
  "format": 1,
  "root": {
    "name": "Panel", "layer": 5,
    "components": [
      {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
      {"type": "Canvas", "fields": {"renderMode": 1, "worldCamera": {"$ref": 9}, "planeDistance": 10,
                                    "overrideSorting": true, "sortingOrder": 3}},
      {"type": "CanvasGroup", "fields": {"alpha": 0.5, "interactable": false}}
    ],
    "children": [
      {"name": "Cam", "id": 9, "position": [0, 0, -1000],
       "components": [{"type": "Camera", "fields": {"orthographic": true, "orthographicSize": 3.75,
                                                     "cullingMask": 32, "depth": 10}}]},
      {"name": "Grid",
       "components": [
         {"type": "RectTransform", "fields": {"pivot": [0, 1], "anchoredPosition": [5, -5]}},
         {"type": "GridLayout", "fields": {"cellSize": [40, 20], "spacing": [2, 2], "constraint": 1,
                                           "constraintCount": 2, "padding": {"left": 3, "top": 1}}},
         {"type": "SizeFitter", "fields": {"horizontalFit": 2, "verticalFit": 2}}
       ],
       "children": [
         {"name": "A", "components": [{"type": "RectTransform"}, {"type": "Image", "fields": {"color": [1, 0, 0], "type": 1}}]},
         {"name": "B", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
         {"name": "C", "components": [{"type": "RectTransform"}, {"type": "Image", "fields": {"fillAmount": 2}}]}
       ]},
      {"name": "Label",
       "components": [
         {"type": "RectTransform", "fields": {"sizeDelta": [200, 40]}},
         {"type": "Text", "fields": {"text": "Start", "font": "Noto Sans CJK", "fontSize": 20, "alignment": 4}},
         {"type": "LayoutElement", "fields": {"ignoreLayout": true}}
       ]}
    ]
  }
})";

// Adds the registration of component types and the common panel check to the UI fixture.
class UiTemplateTest : public testing_support::UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        RegisterRenderComponents(ComponentRegistry::Get());
        RegisterUiComponents(ComponentRegistry::Get());
    }
    // Holds for the panel from a template and for a copy of it alike. It runs a frame, so the
    // panel must already lie under a canvas. A failed ASSERT in here returns to the calling test,
    // which goes on.
    void CheckPanel(SceneObject& panel) {
        auto* rect = dynamic_cast<RectTransform*>(&panel.GetTransform());
        // The cast succeeds only if the template's RectTransform entry has taken the place of a
        // plain transform.
        ASSERT_NE(rect, nullptr);
        ExpectNear(rect->AnchorMax(), {1, 1}, 0);
        auto* canvas = panel.Get<Canvas>();
        ASSERT_NE(canvas, nullptr);
        // Enumerations are stored as numbers in the document: renderMode 1 has to arrive as
        // ScreenSpaceCamera, just as constraint 1, image type 1 and alignment 4 are checked by
        // name below.
        EXPECT_EQ(canvas->renderMode, RenderMode::ScreenSpaceCamera);
        EXPECT_TRUE(canvas->OverrideSorting());
        EXPECT_EQ(canvas->sortingOrder, 3);
        // The in-template reference points at this copy's camera.
        SceneObject* cam = panel.GetTransform().FindChildPath("Cam")
                               ? &panel.GetTransform().FindChildPath("Cam")->Owner()
                               : nullptr;
        // The camera is needed for the comparison that follows, so a missing child ends the check.
        ASSERT_NE(cam, nullptr);
        // The canvas refers to {"$ref": 9}, the id of the Cam object, and must end up with the
        // Camera component of that object. Comparing pointers shows that it is this very instance.
        EXPECT_EQ(canvas->worldCamera.Get(), cam->Get<Camera>());
        EXPECT_FLOAT_EQ(cam->Get<Camera>()->orthographicSize, 3.75f);
        EXPECT_FLOAT_EQ(panel.Get<CanvasGroup>()->Alpha(), 0.5f);
        EXPECT_FALSE(panel.Get<CanvasGroup>()->Interactable());
        SceneObject& grid = panel.GetTransform().FindChildPath("Grid")->Owner();
        EXPECT_EQ(grid.Get<GridLayout>()->GetConstraint(), GridLayout::Constraint::FixedColumnCount);
        EXPECT_EQ(grid.Get<GridLayout>()->Padding().left, 3);
        SceneObject& a = panel.GetTransform().FindChildPath("Grid/A")->Owner();
        // The document gives three numbers, [1, 0, 0]; the missing alpha becomes 1.
        EXPECT_EQ(a.Get<Image>()->GetColor(), Color(1, 0, 0, 1));
        EXPECT_EQ(a.Get<Image>()->GetType(), Image::Type::Sliced);
        // The document asks for 2, and the amount is held to its upper limit of 1.
        EXPECT_FLOAT_EQ(panel.GetTransform().FindChildPath("Grid/C")->Owner().Get<Image>()->FillAmount(), 1);
        auto* text = panel.GetTransform().FindChildPath("Label")->Owner().Get<Text>();
        EXPECT_EQ(text->GetText(), "Start");
        EXPECT_EQ(text->GetFont()->GetName(), "Noto Sans CJK");
        EXPECT_EQ(text->Alignment(), TextAnchor::MiddleCenter);
        // Laid out in the first canvas pass: 2 columns of 40 with 2 between and 3 left of them; 2 rows
        // of 20 with 1 above.
        rt.Frame();
        auto* gridRect = dynamic_cast<RectTransform*>(&grid.GetTransform());
        // Three cells in two columns make two rows, giving 3 + 40 + 2 + 40 = 85 wide and 1 + 20 +
        // 2 + 20 = 43 high. Right and bottom padding are not in the document and add nothing.
        ExpectNear(gridRect->Size(), {3 + 40 + 2 + 40, 1 + 20 + 2 + 20}, 1e-4f);
        // The pivot [0, 1] is the top left corner, so fitting the size makes the grid grow right
        // and down and leaves its position alone.
        ExpectNear(gridRect->AnchoredPosition(), {5, -5}, 1e-4f);
        // Four corners for each of the five letters of "Start", 20 in all.
        EXPECT_EQ(text->Mesh()->vertices.size(), 4u * 5);
    }
};

}  // namespace

TEST_F(UiTemplateTest, PanelTemplateCarriesRectsCanvasesAndUiSettings) {
    std::string error;
    const auto doc = nlohmann::json::parse(kPanel);
    // The false goes with a document that has a single "root"; the document with a list of "roots"
    // further down passes true.
    ASSERT_TRUE(ValidateTemplateDocument(doc, false, &error)) << error;
    auto t = Template::FromJson("UI_Test_Panel", doc);
    ASSERT_TRUE(t);
    // Under the UI root, as panels are made.
    RectTransform& root = MakeStretched("GUIRoot", *MakeCanvas("UICanvas").GetRectTransform());
    // The root is passed as the parent, which puts the panel inside a canvas for the layout pass
    // in CheckPanel.
    SceneObject* panel = Instantiate(*t, &root);
    ASSERT_NE(panel, nullptr);
    CheckPanel(*panel);
    // A live copy keeps the rect transforms, the settings and the references inside the copy.
    SceneObject* copy = Instantiate(*panel, &root);
    ASSERT_NE(copy, nullptr);
    CheckPanel(*copy);
    // If the copy had kept the reference as it was, both canvases would use the first panel's
    // camera, and this would fail.
    EXPECT_NE(copy->Get<Canvas>()->worldCamera.Get(), panel->Get<Canvas>()->worldCamera.Get());
}

TEST_F(UiTemplateTest, PanelFromABundle) {
    TempFolder dir;
    bundle_test::Cleanup cleanup;
    BundleWriter w("ui/panels.vbdl");
    w.AddJson(AssetKind::Template, "UI_Test_Panel", nlohmann::json::parse(kPanel));
    // Build gives the bundle's bytes, and Write returns the path of the file it made, which is
    // what OpenFile needs.
    AssetBundle* b = AssetBundle::OpenFile(dir.Write("panels.vbdl", *w.Build()));
    ASSERT_TRUE(b);
    auto asset = b->LoadAsset("UI_Test_Panel", AssetKind::Template);
    ASSERT_TRUE(asset);
    RectTransform& root = MakeStretched("GUIRoot", *MakeCanvas("UICanvas").GetRectTransform());
    SceneObject* panel = Instantiate(*asset, &root);
    ASSERT_NE(panel, nullptr);
    // The name comes from the asset, not from the document's root, which is called "Panel".
    EXPECT_EQ(panel->GetName(), "UI_Test_Panel(Clone)");
    CheckPanel(*panel);
}

TEST_F(UiTemplateTest, ValidationNamesTheFault) {
    struct Case {
        // JSON text for the components list of one object; the loop below puts it into a complete
        // document.
        const char* components;
        const char* message;
    };
    // The rows cover unknown fields, wrong forms, bad references and a type that cannot be added.
    // Two rows give fontSize a number, which is the right form, but with a value the field cannot
    // hold: 14.5 is not whole, and 1e10 is too large.
    const Case cases[] = {
        {R"([{"type": "Text", "fields": {"colour": [1, 1, 1]}}])",
         "P: Text: \"colour\" is not a field of the type"},
        {R"([{"type": "Text", "fields": {"fontSize": "big"}}])",
         "P: Text: \"fontSize\" has a value of the wrong form"},
        {R"([{"type": "Canvas", "fields": {"worldCamera": {"$ref": 4}}}])",
         "refers to id 4, which is not in the document"},
        {R"([{"type": "Canvas", "fields": {"worldCamera": 4}}])", "must be {\"$ref\": id} or null"},
        {R"([{"type": "LayoutGroup"}])", "P: LayoutGroup: the type cannot be added"},
        {R"([{"type": "RectTransform", "fields": {"pivot": [1]}}])",
         "\"pivot\" has a value of the wrong form"},
        {R"([{"type": "Text", "fields": {"fontSize": 1e10}}])",
         "P: Text: \"fontSize\" cannot hold 10000000000.0"},
        {R"([{"type": "Text", "fields": {"fontSize": 14.5}}])", "P: Text: \"fontSize\" cannot hold 14.5"},
        {R"([{"type": "Image", "fields": {"tipe": 1}}])", "(its fields: type, preserveAspect, fillCenter"},
    };
    for (const Case& c : cases) {
        // The object is named P, which is why the expected messages begin with "P:" before the
        // type.
        const auto doc = nlohmann::json::parse(
            std::string(R"({"format": 1, "root": {"name": "P", "components": )") + c.components + "}}");
        std::string error;
        EXPECT_FALSE(ValidateTemplateDocument(doc, false, &error)) << c.components;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
    // A type the engine does not know is the program's to check.
    const auto program = nlohmann::json::parse(
        R"({"format": 1, "roots": [{"name": "R", "components": [{"type": "LuaBehaviour", "fields": {"x": 1}}]}]})");
    std::string error;
    // LuaBehaviour is not among the registered types, so it passes here, and its fields cannot be
    // checked either.
    EXPECT_TRUE(ValidateTemplateDocument(program, true, &error)) << error;

    // The packer refuses such a template, naming its file.
    TempFolder src, out;
    // The same kind of fault as in the last row above, this time in a file, to see that the packer
    // runs the validation and passes its text on.
    src.Write(
        "ui.vbdl/bad.template.json",
        R"({"format": 1, "root": {"name": "P", "components": [{"type": "Image", "fields": {"tipe": 1}}]}})");
    PackResult r = BundlePacker::Pack({src.Path(), out / "out"});
    EXPECT_FALSE(r.ok);
    EXPECT_NE(
        r.error.find(
            "bad.template.json: not a valid template (P: Image: \"tipe\" is not a field of the type (its "
            "fields: type,"),
        std::string::npos)
        << r.error;
}

// With every type of the client registered, a type the registry does not know is a misspelt one:
// the packer refuses it, naming the file, the object and the nearest names, and the client that
// meets it anyway skips it with the same names.
TEST_F(UiTemplateTest, AMisspeltTypeIsRefusedWithTheNearestNames) {
    // The fault sits in a child, so the message has to carry the path P/Shape and not just the
    // root's name.
    const std::string text =
        R"({"format": 1, "root": {"name": "P", "children": [{"name": "Shape", "components": [{"type": "MeshRendrer"}]}]}})";
    const auto doc = nlohmann::json::parse(text);
    std::string error;
    EXPECT_TRUE(ValidateTemplateDocument(doc, false, &error)) << "left to a program that may know it";
    // The last argument says that the registry is complete. It is off by default, as the line
    // above shows, and turns an unknown type from something to leave alone into an error.
    EXPECT_FALSE(ValidateTemplateDocument(doc, false, &error, true));
    // Position 0 means that the error begins with this text; finding it somewhere inside would not
    // be enough.
    EXPECT_EQ(
        error.find("P/Shape: MeshRendrer: there is no such component type (the nearest types: MeshRenderer"),
        0u)
        << error;

    TempFolder src, out;
    src.Write("ui.vbdl/shapes.template.json", text);
    PackOptions options{src.Path(), out / "out"};
    // Without this option the packer would let the type pass, as the first validation above does.
    options.everyComponentTypeKnown = true;
    PackResult r = BundlePacker::Pack(options);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(
        r.error.find("shapes.template.json: not a valid template (P/Shape: MeshRendrer: there is no such "
                     "component type (the nearest types: MeshRenderer"),
        std::string::npos)
        << r.error;
    EXPECT_EQ(r.error.find('\n'), std::string::npos) << "one line";

    // Starts after the packing, so what it holds comes from loading and instantiating the
    // template.
    LogCapture logs;
    auto t = Template::FromJson("shapes", doc);
    ASSERT_TRUE(t);
    // The object is still created. Just the component with the unknown type is left out, so one
    // misspelt name does not cost the whole template.
    ASSERT_TRUE(Instantiate(*t));
    EXPECT_TRUE(logs.Contains(LogLevel::Error,
                              "unknown component type 'MeshRendrer' on Shape skipped (the nearest "
                              "types: MeshRenderer"));
}
