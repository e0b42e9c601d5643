#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "engine/assets/Material.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectUtility.h"
#include "engine/ui/Text.h"
#include "engine/world/Runtime.h"
#include "support/MathExpect.h"
#include "support/UiFixture.h"

using namespace engine;

namespace {

class CanvasTest : public testing_support::UiFixture {
  protected:
    // The UI root of the client: a screen-camera canvas at plane distance 10 scaled for 1334 x 750
    // matching height, with an orthographic camera of size 3.75 below it at local z -1000.
    void BuildUiRoot() {
        canvas = &MakeCanvas("UICanvas", RenderMode::ScreenSpaceCamera);
        canvas->Owner().SetLayer(5);
        canvas->planeDistance = 10;
        scaler = canvas->Owner().Add<CanvasScaler>();
        scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = {1334, 750};
        scaler->matchWidthOrHeight = 1;
        scaler->referencePixelsPerUnit = 100;
        SceneObject* camObject = SceneObject::Create("UICamera");
        camObject->SetLayer(5);
        camObject->GetTransform().SetParent(canvas->GetRectTransform(), false);
        camObject->GetTransform().SetLocalPosition({0, 0, -1000});
        camera = camObject->Add<Camera>();
        camera->clearFlags = CameraClearFlags::Depth;
        camera->cullingMask = 0x20 | 0x100;
        camera->orthographic = true;
        camera->orthographicSize = 375.0f / scaler->referencePixelsPerUnit;
        camera->depth = 10;
        canvas->worldCamera.Reset(camera);
        guiRoot = &MakeStretched("GUIRoot", *canvas->GetRectTransform());
    }
    Canvas* canvas = nullptr;
    CanvasScaler* scaler = nullptr;
    Camera* camera = nullptr;
    RectTransform* guiRoot = nullptr;
};

}  // namespace

TEST_F(CanvasTest, ScalerFactorByMatch) {
    const Vector2 screen(2340, 1080), reference(1334, 750);
    using Mode = CanvasScaler::ScreenMatchMode;
    EXPECT_EQ(CanvasScaler::ScreenSizeFactor(screen, reference, Mode::MatchWidthOrHeight, 0),
              2340.0f / 1334.0f);
    EXPECT_EQ(CanvasScaler::ScreenSizeFactor(screen, reference, Mode::MatchWidthOrHeight, 1),
              1080.0f / 750.0f);
    const float between = CanvasScaler::ScreenSizeFactor(screen, reference, Mode::MatchWidthOrHeight, 0.5f);
    EXPECT_NEAR(between, std::sqrt((2340.0 / 1334.0) * (1080.0 / 750.0)), 1e-5);
    EXPECT_NEAR(CanvasScaler::ScreenSizeFactor(screen, reference, Mode::MatchWidthOrHeight, 0.25f),
                std::pow(2340.0 / 1334.0, 0.75) * std::pow(1080.0 / 750.0, 0.25), 1e-5);
    EXPECT_EQ(CanvasScaler::ScreenSizeFactor(screen, reference, Mode::Expand, 0), 1080.0f / 750.0f);
    EXPECT_EQ(CanvasScaler::ScreenSizeFactor(screen, reference, Mode::Shrink, 0), 2340.0f / 1334.0f);

    // Applied in the canvas pass, to the canvas's rect.
    SetScreen(2340, 1080);
    Canvas& c = MakeCanvas("Canvas");
    auto* s = c.Owner().Add<CanvasScaler>();
    s->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    s->referenceResolution = reference;
    s->matchWidthOrHeight = 0;
    rt.Frame();
    EXPECT_EQ(c.ScaleFactor(), 2340.0f / 1334.0f);
    ExpectNear(c.GetRectTransform()->Size(), {1334, 1080 / (2340.0f / 1334.0f)}, 1e-3f);
    // Overlay: centred on the screen, scaled by the factor.
    ExpectNear(c.GetTransform().Position(), {1170, 540, 0}, 1e-4f);
    EXPECT_FLOAT_EQ(c.GetTransform().LossyScale().x, 2340.0f / 1334.0f);
    // Constant pixel size and physical size.
    s->uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
    s->scaleFactor = 2;
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(c.ScaleFactor(), 2);
    s->uiScaleMode = CanvasScaler::ScaleMode::ConstantPhysicalSize;
    Application::Get().device.dpi = 144;
    Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(c.ScaleFactor(), 2);  // 144 dpi over 72 points to the inch
}

// The UI root's canvas in screen-camera mode: it keeps its place (its camera is below it), takes the
// scale 2 * 3.75 * factor / H = 0.01 on both screens, and its rect is the screen over the factor.
TEST_F(CanvasTest, ScreenCameraRootWithTheUiCamera) {
    struct Case {
        int width, height;
    };
    for (Case c : {Case{1334, 750}, Case{2400, 1080}}) {
        SCOPED_TRACE(c.width);
        SetScreen(c.width, c.height);
        BuildUiRoot();
        rt.Frame();
        const float factor = float(c.height) / 750.0f;
        EXPECT_FLOAT_EQ(canvas->ScaleFactor(), factor);
        EXPECT_NEAR(canvas->GetTransform().LossyScale().x, 0.01f, 1e-7f);
        ExpectNear(canvas->GetTransform().Position(), {0, 0, 0}, 1e-5f);
        ExpectNear(camera->GetTransform().Position(), {0, 0, -10}, 1e-4f);
        ExpectNear(guiRoot->Size(), {float(c.width) / factor, 750}, 1e-2f);

        // Screen points through the camera land on the rect's plane in its local units.
        Vector2 local;
        ASSERT_TRUE(RectUtility::ScreenPointToLocalPointInRectangle(
            *guiRoot, {c.width / 2.0f, c.height / 2.0f}, camera, local));
        ExpectNear(local, {0, 0}, 1e-2f);
        ASSERT_TRUE(RectUtility::ScreenPointToLocalPointInRectangle(*guiRoot, {0, 0}, camera, local));
        ExpectNear(local, {-float(c.width) / factor / 2, -375}, 1e-2f);
        EXPECT_TRUE(RectUtility::RectangleContainsScreenPoint(*guiRoot, {1, 1}, camera));
        EXPECT_FALSE(RectUtility::RectangleContainsScreenPoint(*guiRoot, {-1, 1}, camera));
        rt.DestroyNow(&canvas->Owner());
    }
}

TEST_F(CanvasTest, ScreenCameraRootAheadOfAFreeCamera) {
    SetScreen(1000, 500);
    SceneObject* camObject = SceneObject::Create("Camera");
    auto* cam = camObject->Add<Camera>();
    cam->fieldOfView = 90;
    camObject->GetTransform().SetPosition({5, 0, 0});
    camObject->GetTransform().SetRotation(Quaternion::Euler(0, 90, 0));
    Canvas& c = MakeCanvas("Canvas", RenderMode::ScreenSpaceCamera);
    c.worldCamera.Reset(cam);
    c.planeDistance = 20;
    Canvas::ForceUpdateCanvases();
    // planeDistance along the camera's forward, with its rotation; the view's height at that
    // distance (2 x 20 x tan 45) spread over 500 pixels.
    ExpectNear(c.GetTransform().Position(), {25, 0, 0}, 1e-4f);
    ExpectSameRotation(c.GetTransform().Rotation(), cam->GetTransform().Rotation());
    EXPECT_NEAR(c.GetTransform().LossyScale().y, 40.0f / 500.0f, 1e-6f);
    // A point of the canvas's rect lies where the camera shows it.
    RectTransform& r = MakeRect("Item", c.GetRectTransform());
    r.SetAnchoredPosition({100, 50});
    const Vector3 screen = cam->WorldToScreenPoint(r.Position());
    ExpectNear(Vector2(screen.x, screen.y), {600, 300}, 1e-2f);
    // Without a camera the canvas is an overlay; so it is with a number that names no mode (a
    // template's or a script's), camera or not.
    c.worldCamera.Reset();
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(c.EffectiveRenderMode(), RenderMode::ScreenSpaceOverlay);
    ExpectNear(c.GetTransform().Position(), {500, 250, 0}, 1e-4f);
    for (Camera* given : {static_cast<Camera*>(nullptr), cam}) {
        c.renderMode = static_cast<RenderMode>(5);
        c.worldCamera.Reset(given);
        Canvas::ForceUpdateCanvases();
        EXPECT_EQ(c.EffectiveRenderMode(), RenderMode::ScreenSpaceOverlay);
        ExpectNear(c.GetTransform().Position(), {500, 250, 0}, 1e-4f);
    }
}

namespace {

// What a canvas's record must hold for its graphics, made afresh from the graphics themselves:
// the batches a canvas used to make every frame.
std::vector<CanvasBatch> FreshBatches(Canvas& canvas) {
    std::vector<CanvasBatch> out;
    const Matrix4x4 worldToCanvas = canvas.GetTransform().WorldToLocalMatrix();
    const std::vector<Graphic*>& order = canvas.DrawOrder();
    for (size_t depth = 0; depth < order.size(); ++depth) {
        Graphic* g = order[depth];
        if (!g->Mesh() || g->Mesh()->vertices.empty() || g->Culled()) continue;
        CanvasBatch b;
        b.graphic = Handle<Object>(g);
        b.mesh = g->Mesh();
        b.localToCanvas = worldToCanvas * g->GetTransform().LocalToWorldMatrix();
        g->DescribeBatch(b);
        b.alpha = CanvasGroup::GroupAlpha(g->Owner());
        b.clipped = g->Clipped();
        b.clipRect = g->ClipRect();
        b.depth = static_cast<int>(depth);
        out.push_back(b);
    }
    return out;
}

// The same matrix up to rounding: the record's is made of the local placements below the canvas,
// the fresh one through the world and back.
void ExpectSameMatrix(const Matrix4x4& actual, const Matrix4x4& expected, const char* change) {
    float largest = 1;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            largest = std::max(largest, std::fabs(expected(r, c)));
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(actual(r, c), expected(r, c), 1e-5f * largest)
                << change << ", row " << r << ", column " << c;
}

void ExpectRecordHolds(const CanvasBatchList& record, const std::vector<CanvasBatch>& fresh,
                       const char* change) {
    ASSERT_EQ(record.size(), fresh.size()) << change;
    size_t i = 0;
    for (const CanvasBatch& b : record) {
        const CanvasBatch& f = fresh[i++];
        EXPECT_EQ(b.graphic.Get(), f.graphic.Get()) << change;
        EXPECT_EQ(b.mesh, f.mesh) << change;
        ExpectSameMatrix(b.localToCanvas, f.localToCanvas, change);
        EXPECT_EQ(b.texture, f.texture) << change;
        EXPECT_EQ(b.material, f.material) << change;
        EXPECT_EQ(b.tint, f.tint) << change;
        EXPECT_EQ(b.alpha, f.alpha) << change;
        EXPECT_EQ(b.clipped, f.clipped) << change;
        EXPECT_EQ(b.clipRect, f.clipRect) << change;
        EXPECT_EQ(b.depth, f.depth) << change;
        EXPECT_EQ(b.font, f.font) << change;
        EXPECT_EQ(b.fontSize, f.fontSize) << change;
    }
}

}  // namespace

// A canvas keeps its batches from frame to frame and makes again only those of graphics that
// changed: after every kind of change the next frame's record holds what the graphics show, and a
// record kept from an earlier frame still holds what it was given.
TEST_F(CanvasTest, EveryChangeShowsInTheNextFramesRecord) {
    Canvas& canvas = MakeCanvas("Overlay");
    RectTransform& panel = MakeRect("Panel", canvas.GetRectTransform());
    panel.SetSizeDelta({400, 300});
    CanvasGroup* group = panel.Owner().Add<CanvasGroup>();
    RectTransform& textRect = MakeRect("Label", &panel);
    Text* text = textRect.Owner().Add<Text>();
    text->SetFont(Font::Default());
    text->SetText("Gold x 980");
    RectTransform& iconRect = MakeRect("Icon", &panel);
    iconRect.SetSizeDelta({40, 40});
    Image* icon = iconRect.Owner().Add<Image>();
    auto tinted = std::make_shared<Material>("Tinted", "UI/Default");
    tinted->SetColor("_Color", Color(1, 1, 1, 1));
    icon->SetMaterial(tinted);
    RectTransform& other = MakeRect("Other", canvas.GetRectTransform());
    other.SetAnchoredPosition({-200, 0});
    Image* frame = other.Owner().Add<Image>();
    rt.Frame();
    auto record = [] { return RenderSystem::Current().LastFrame().overlay.at(0).batches; };
    ExpectRecordHolds(record(), FreshBatches(canvas), "the first frame");
    ASSERT_EQ(record().size(), 3u);

    const CanvasBatchList kept = record();  // held across the changes below
    RectMask* mask = nullptr;
    const auto keptText = kept[0].mesh;

    const struct {
        const char* change;
        std::function<void()> apply;
    } changes[] = {
        {"text", [&] { text->SetText("Gold x 1200"); }},
        {"colour", [&] { icon->SetColor(Color(1, 0, 0, 1)); }},
        {"size",
         [&] {
             iconRect.SetSizeDelta({60, 30});
         }},
        {"move",
         [&] {
             iconRect.SetAnchoredPosition({25, -5});
         }},
        {"move of an ancestor",
         [&] {
             panel.SetAnchoredPosition({50, 60});
         }},
        {"anchor",
         [&] {
             iconRect.SetAnchorMin({0, 0});
         }},
        {"canvas group alpha", [&] { group->SetAlpha(0.25f); }},
        {"material tint", [&] { tinted->SetColor("_Color", Color(0, 1, 0, 0.5f)); }},
        {"sibling order", [&] { iconRect.SetAsFirstSibling(); }},
        {"parent", [&] { iconRect.SetParent(&other, false); }},
        {"inactive", [&] { frame->Owner().SetActive(false); }},
        {"active", [&] { frame->Owner().SetActive(true); }},
        {"disabled graphic", [&] { text->SetEnabled(false); }},
        {"enabled graphic", [&] { text->SetEnabled(true); }},
        {"group gone", [&] { group->SetEnabled(false); }},
        {"rotation",
         [&] {
             panel.SetLocalEulerAngles({0, 0, 30});
         }},
        {"mask", [&] { mask = other.Owner().Add<RectMask>(); }},
        {"move out of the mask",
         [&] {
             iconRect.SetAnchoredPosition({900, 0});
         }},
        {"move back into the mask",
         [&] {
             iconRect.SetAnchoredPosition({10, 10});
         }},
        {"mask padding",
         [&] {
             mask->padding = {20, 0, 0, 30};
         }},
        {"mask moved",
         [&] {
             other.SetAnchoredPosition({-150, 40});
         }},
        {"screen size", [&] { SetScreen(1000, 640); }},
    };
    for (const auto& c : changes) {
        c.apply();
        rt.Frame();
        ExpectRecordHolds(record(), FreshBatches(canvas), c.change);
        rt.Frame();  // and a frame without a change keeps it
        ExpectRecordHolds(record(), FreshBatches(canvas), c.change);
    }
    EXPECT_FLOAT_EQ(record()[0].alpha, 1.0f);
    EXPECT_EQ(kept.size(), 3u);
    EXPECT_EQ(kept[0].mesh, keptText) << "a record kept from an earlier frame changed";
}

// A world canvas that moves as a whole (turned, scaled, its holder moved) keeps its batches, placed
// in its own space, and its record draws each graphic where the graphic now is; a graphic moved
// inside it is placed again. Raycasts find the graphics where they went.
TEST_F(CanvasTest, AWorldCanvasMovedAsAWholeDrawsItsGraphicsWhereItWent) {
    SceneObject* eye = SceneObject::Create("Eye");
    eye->GetTransform().SetPosition({0, 0, -20});
    Camera* cam = eye->Add<Camera>();
    SceneObject* holder = SceneObject::Create("Holder");
    Canvas& world = MakeCanvas("World", RenderMode::WorldSpace);
    world.worldCamera.Reset(cam);
    world.GetTransform().SetParent(&holder->GetTransform(), false);
    world.GetTransform().SetLocalScale({0.02f, 0.02f, 0.02f});
    RectTransform& plate = MakeRect("Plate", world.GetRectTransform());
    plate.SetAnchoredPosition({30, 40});
    RectTransform& iconRect = MakeRect("Icon", &plate);
    iconRect.SetSizeDelta({50, 20});
    iconRect.SetLocalEulerAngles({0, 0, 20});
    iconRect.Owner().Add<Image>();
    rt.Frame();
    auto item = [] { return RenderSystem::Current().LastFrame().cameras.at(0).items.at(0); };
    ASSERT_EQ(item().batches.size(), 1u);

    // Where the record puts the icon's corners, against where the icon's own matrix puts them.
    auto expectDrawnWhereItIs = [&](const char* change) {
        const DrawItem drawn = item();
        ASSERT_EQ(drawn.batches.size(), 1u) << change;
        const Matrix4x4 placed = drawn.canvasToWorld * drawn.batches[0].localToCanvas;
        for (const UiVertex& v : drawn.batches[0].mesh->vertices)
            ExpectNear(placed.MultiplyPoint(v.position),
                       iconRect.LocalToWorldMatrix().MultiplyPoint(v.position), 1e-4f);
        std::vector<uint32_t> candidates;
        const Vector3 screen = cam->WorldToScreenPoint(iconRect.Position());
        world.HitCandidates({screen.x, screen.y}, cam, candidates);
        EXPECT_EQ(candidates, std::vector<uint32_t>{0}) << change;
    };
    expectDrawnWhereItIs("the first frame");

    const struct {
        const char* change;
        std::function<void()> apply;
        bool keepsBatches;
    } moves[] = {
        {"the canvas moved",
         [&] {
             world.GetTransform().SetPosition({2, -1, 3});
         },
         true},
        {"the canvas turned",
         [&] {
             world.GetTransform().SetLocalEulerAngles({0, 30, 10});
         },
         true},
        {"the canvas scaled",
         [&] {
             world.GetTransform().SetLocalScale({0.03f, 0.03f, 0.03f});
         },
         true},
        {"its holder moved",
         [&] {
             holder->GetTransform().SetPosition({-3, 2, 1});
         },
         true},
        {"a graphic inside moved",
         [&] {
             plate.SetAnchoredPosition({-60, 10});
         },
         false},
        {"a graphic inside turned",
         [&] {
             iconRect.SetLocalEulerAngles({0, 0, -45});
         },
         false},
    };
    for (const auto& m : moves) {
        const CanvasBatchList before = item().batches;
        m.apply();
        rt.Frame();
        expectDrawnWhereItIs(m.change);
        // Kept batches are the same ones the earlier record holds; batches made again are new.
        EXPECT_EQ(&item().batches[0] == &before[0], m.keepsBatches) << m.change;
    }
}

namespace {

// Runs a call when its rect's size changes (inside the canvas pass when a root is placed again).
class CallOnResize : public UiBehaviour {
  public:
    std::function<void()> call;
    void OnRectSizeChanged() override {
        if (call) call();
    }
};

}  // namespace

// A canvas that leaves while the pass walks the canvases (a hook of an earlier one disables it)
// neither stops the walk nor makes it pass over the ones after it; one that joins is walked too.
TEST_F(CanvasTest, CanvasesLeavingAndJoiningDuringThePassAreAllPlaced) {
    Canvas& first = MakeCanvas("First");
    Canvas& second = MakeCanvas("Second");
    Canvas& third = MakeCanvas("Third");
    Canvas& joining = MakeCanvas("Joining");
    joining.SetEnabled(false);
    auto* hook = MakeStretched("Fill", *second.GetRectTransform()).Owner().Add<CallOnResize>();
    rt.Frame();
    hook->call = [&] {
        first.SetEnabled(false);
        joining.SetEnabled(true);
    };
    SetScreen(1000, 600);
    rt.Frame();
    ExpectNear(third.GetTransform().Position(), {500, 300, 0}, 1e-4f);
    ExpectNear(joining.GetTransform().Position(), {500, 300, 0}, 1e-4f);
    EXPECT_EQ(UiSystem::Current().ActiveCanvases(), (std::vector<Canvas*>{&second, &third, &joining}));
    hook->call = nullptr;
    first.SetEnabled(true);
    rt.Frame();
    EXPECT_EQ(UiSystem::Current().ActiveCanvases(),
              (std::vector<Canvas*>{&second, &third, &joining, &first}));
}

// A canvas's root follows every change above it: a plain object between it and its root moved
// under another root or to the top, the canvas above disabled or its object deactivated, a canvas
// added above or destroyed.
TEST_F(CanvasTest, RootFollowsTheHierarchyAbove) {
    Canvas& top = MakeCanvas("Top");
    Canvas& world = MakeCanvas("World", RenderMode::WorldSpace);
    RectTransform& between = MakeRect("Between", top.GetRectTransform());
    Canvas& nested = *MakeRect("Nested", &between).Owner().Add<Canvas>();
    SceneObject* holder = SceneObject::Create("Holder");
    Canvas* above = nullptr;
    const struct {
        const char* change;
        std::function<void()> apply;
        std::function<const Canvas*()> root;
    } changes[] = {
        {"as made", [] {}, [&] { return &top; }},
        {"moved under another root", [&] { between.SetParent(world.GetRectTransform(), false); },
         [&] { return &world; }},
        {"moved to the top", [&] { between.SetParent(nullptr, false); }, [&] { return &nested; }},
        {"moved back", [&] { between.SetParent(top.GetRectTransform(), false); }, [&] { return &top; }},
        {"the canvas above disabled", [&] { top.SetEnabled(false); }, [&] { return &nested; }},
        {"the canvas above enabled", [&] { top.SetEnabled(true); }, [&] { return &top; }},
        {"a holder above the root", [&] { top.GetTransform().SetParent(&holder->GetTransform(), false); },
         [&] { return &top; }},
        {"a canvas added above", [&] { above = holder->Add<Canvas>(); }, [&] { return above; }},
        {"the holder deactivated", [&] { holder->SetActive(false); }, [&] { return &nested; }},
        {"the holder active", [&] { holder->SetActive(true); }, [&] { return above; }},
        {"the canvas above destroyed", [&] { rt.DestroyNow(above); }, [&] { return &top; }},
    };
    for (const auto& c : changes) {
        c.apply();
        EXPECT_EQ(nested.RootCanvas(), c.root()) << c.change;
        EXPECT_EQ(nested.IsRootCanvas(), c.root() == &nested) << c.change;
        EXPECT_EQ(nested.EffectiveRenderMode(), c.root()->renderMode) << c.change;
        rt.Frame();
        EXPECT_EQ(nested.RootCanvas(), c.root()) << c.change << ", a frame later";
    }
}
