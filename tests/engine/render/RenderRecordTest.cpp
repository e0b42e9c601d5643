/*
 * Builds small scenes by hand, runs frames through the test runtime and compares what the render
 * system recorded with expected names, distances and matrices. The fixture's helpers create
 * cameras, renderers and canvases whose object names come back as draw item names, so an expected
 * drawing order is simply a list of strings. A record is made during a frame, so a test changes
 * the scene first, calls rt.Frame() and then reads LastFrame() again. The later tests run no frame
 * and look at neighbouring parts directly: pooled render textures, the draw command log, texture
 * pixels, materials, sorting layers and mesh bounds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/assets/Material.h"
#include "engine/assets/Sprite.h"
#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Mesh.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/SortingLayers.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/SceneObject.h"
#include "support/MathExpect.h"
#include "support/TestRuntime.h"

using namespace engine;

namespace {

// Googletest builds a new fixture for each test, so rt starts afresh too; the check that the first
// record has frame number 1 relies on that.
class RenderRecordTest : public ::testing::Test {
  protected:
    // State set through the Application singleton, such as the 800 by 600 screen of the canvas
    // batch test, would otherwise outlast the test that set it. TearDown runs before the fixture's
    // members are destroyed, so rt still exists here.
    void TearDown() override { Application::Get().Reset(); }

    // Bit n of the mask stands for layer n: 0x20 is layer 5 and 0x100 is layer 8. The camera's
    // position is left at its default, which lets the tests treat an object's z as its distance.
    Camera& MakeCamera(const std::string& name, float depth, uint32_t mask) {
        SceneObject* o = SceneObject::Create(name);
        auto* c = o->Add<Camera>();
        c->depth = depth;
        c->cullingMask = mask;
        return *c;
    }
    // Gives control of the three sort keys at once: sorting layer, order within it, and z as the
    // distance from a camera that hasn't been moved. The object's layer is separate from the
    // sorting layer; it decides which camera masks see the renderer, not when it draws.
    MeshRenderer& MakeRenderer(const std::string& name, int layer, const char* sortingLayer, int order,
                               float z) {
        SceneObject* o = SceneObject::Create(name);
        o->SetLayer(layer);
        o->GetTransform().SetPosition({0, 0, z});
        auto* r = o->Add<MeshRenderer>();
        r->SetSortingLayerName(sortingLayer);
        r->sortingOrder = order;
        return *r;
    }
    Canvas& MakeCanvas(const std::string& name, RenderMode mode, int layer) {
        SceneObject* o = SceneObject::Create(name);
        o->SetLayer(layer);
        auto* c = o->Add<Canvas>();
        c->renderMode = mode;
        return *c;
    }
    // Keeps the order of the items, so one comparison with a list of names checks the count, the
    // members and the drawing order together.
    static std::vector<std::string> Names(const std::vector<DrawItem>& items) {
        std::vector<std::string> out;
        for (const DrawItem& i : items)
            out.push_back(i.name);
        return out;
    }

    testing_support::TestRuntime rt;
};

}  // namespace

// Each enabled camera in depth order, with what its mask sees in drawing order: sorting layer,
// order, far before near; a screen-camera canvas only with its camera; overlays after them all.
TEST_F(RenderRecordTest, CamerasInDepthOrderWithWhatTheirMasksSee) {
    Camera& ui = MakeCamera("UICamera", 10, 0x20 | 0x100);
    // The complement of 0x120 leaves out layers 5 and 8, exactly those UICamera sees, so no object
    // can turn up in both cameras' lists.
    MakeCamera("Main", 0, ~0x120u);
    // With an empty mask the camera sees nothing but is still recorded, with an empty item list.
    // Its depth of -50 puts it first although it is created third.
    MakeCamera("SafeCamera", -50, 0);
    Camera& off = MakeCamera("Off", 5, ~0u);
    // Depth 5 would place this camera between Main at 0 and UICamera at 10, so a record that took
    // it in would shift the indices checked below as well as the count.
    off.SetEnabled(false);

    // The values set the sort keys against each other. Later is at z 50, the farthest, yet draws
    // after Near at z 5 because its order 5 outranks distance. Top has order 4, below Later's 5,
    // yet draws last because its sorting layer outranks order.
    MakeRenderer("Near", 0, "Default", 0, 5);
    MakeRenderer("Top", 0, "TopLayer", 4, 5);
    MakeRenderer("Later", 0, "Default", 5, 50);
    MakeRenderer("UiModel", 8, "Default", 0, 0);
    Canvas& world = MakeCanvas("WorldCanvas", RenderMode::WorldSpace, 0);
    // At z 10 the canvas is farther than Near at z 5 and shares its layer and order, so it must
    // come first in Main's list.
    world.GetTransform().SetPosition({0, 0, 10});
    Canvas& screen = MakeCanvas("ScreenCanvas", RenderMode::ScreenSpaceCamera, 5);
    screen.worldCamera.Reset(&ui);
    // The overlay with order 2 is created before the one with the default order, so the expected
    // list can't come from creation order alone.
    MakeCanvas("Overlay", RenderMode::ScreenSpaceOverlay, 5).sortingOrder = 2;
    MakeCanvas("Overlay0", RenderMode::ScreenSpaceOverlay, 5);
    rt.Frame();

    const FrameRecord& f = RenderSystem::Current().LastFrame();
    EXPECT_EQ(f.frame, 1);
    // Stops the test here on a wrong count, since the checks below index the cameras directly.
    ASSERT_EQ(f.cameras.size(), 3u);
    EXPECT_EQ(f.cameras[0].name, "SafeCamera");
    EXPECT_TRUE(f.cameras[0].items.empty());
    EXPECT_EQ(f.cameras[1].name, "Main");
    EXPECT_EQ(Names(f.cameras[1].items), (std::vector<std::string>{"WorldCanvas", "Near", "Later", "Top"}));
    EXPECT_EQ(f.cameras[2].name, "UICamera");
    // The canvas sits at its plane distance, behind the model at the camera.
    EXPECT_EQ(Names(f.cameras[2].items), (std::vector<std::string>{"ScreenCanvas", "UiModel"}));
    EXPECT_EQ(f.cameras[2].items[0].distance, screen.planeDistance);
    EXPECT_EQ(f.cameras[2].clearFlags, ui.clearFlags);
    EXPECT_EQ(Names(f.overlay), (std::vector<std::string>{"Overlay0", "Overlay"}));
    // Item 3 is Top. The record holds the layer's sorting value rather than its id, so the
    // expected value goes through ValueOf.
    EXPECT_EQ(f.cameras[1].items[3].sortingLayerValue,
              SortingLayers::ValueOf(SortingLayers::IdOf("TopLayer")));

    // A disabled camera rendered on demand goes into the next record, before the frame's cameras.
    RenderSystem::Current().RenderCamera(off);
    // This frame picks up the request made before it; the frame after it, with no new request,
    // must have an empty onDemand list.
    rt.Frame();
    ASSERT_EQ(RenderSystem::Current().LastFrame().onDemand.size(), 1u);
    EXPECT_TRUE(RenderSystem::Current().LastFrame().onDemand[0].onDemand);
    rt.Frame();
    EXPECT_TRUE(RenderSystem::Current().LastFrame().onDemand.empty());
}

// The record is made again each frame from the sources there are then, in drawing order, though
// it keeps its lists from frame to frame: sources leave and come back, move, and a kind of item
// takes the place of another; a distance that is no number draws as the nearest of its layer and
// order.
TEST_F(RenderRecordTest, EachFrameRecordsWhatIsThereNowInDrawingOrder) {
    MakeCamera("Main", 0, ~0u);
    MeshRenderer& a = MakeRenderer("A", 0, "Default", 0, 10);
    MeshRenderer& b = MakeRenderer("B", 0, "Default", 0, 20);
    MakeRenderer("C", 0, "Default", 0, 30);
    MakeRenderer("Top", 0, "TopLayer", 0, 5);
    MakeRenderer("Later", 0, "Default", 1, 1);
    Canvas& canvas = MakeCanvas("Canvas", RenderMode::WorldSpace, 0);
    canvas.GetTransform().SetPosition({0, 0, 15});
    canvas.SetEnabled(false);
    // Reads the record anew on each call, so it gives the names of the latest frame. With no
    // camera recorded, at(0) throws instead of reading past the end.
    auto names = [] { return Names(RenderSystem::Current().LastFrame().cameras.at(0).items); };

    // Each row acts on the scene the rows before it left behind, so they can't be reordered or run
    // alone. For example, B comes back at z 20 after A has moved to z 40, which is why the list
    // then reads A, C, B.
    const struct {
        const char* change;
        std::function<void()> apply;
        std::vector<std::string> drawn;
    } frames[] = {
        {"the first frame", [] {}, {"C", "B", "A", "Later", "Top"}},
        {"a source left", [&] { b.SetEnabled(false); }, {"C", "A", "Later", "Top"}},
        {"a source moved",
         [&] {
             // Moving A from z 10 to z 40 takes it past C at z 30, from the last of its order to
             // the first.
             a.GetTransform().SetPosition({0, 0, 40});
         },
         {"A", "C", "Later", "Top"}},
        {"a source came back", [&] { b.SetEnabled(true); }, {"A", "C", "B", "Later", "Top"}},
        {"a canvas came", [&] { canvas.SetEnabled(true); }, {"A", "C", "B", "Canvas", "Later", "Top"}},
        {"sources left for a canvas",
         [&] {
             // Here the owning objects are switched off, where the earlier rows disabled the
             // component; both ways must take a source out of the record.
             a.Owner().SetActive(false);
             b.Owner().SetActive(false);
         },
         {"C", "Canvas", "Later", "Top"}},
        {"no number for a distance",
         [&] {
             // A returns with a NaN position. Every ordered comparison with NaN is false, so a
             // plain distance comparison would give a sort no consistent order. The expected list
             // puts A after Canvas at z 15 but still before Later, whose order is higher. The next
             // row draws the same scene again to show that the place is stable.
             a.Owner().SetActive(true);
             a.GetTransform().SetPosition({0, 0, NAN});
         },
         {"C", "Canvas", "A", "Later", "Top"}},
        {"nothing changed", [] {}, {"C", "Canvas", "A", "Later", "Top"}},
    };
    for (const auto& f : frames) {
        f.apply();
        rt.Frame();
        EXPECT_EQ(names(), f.drawn) << f.change;
        // Each item holds its own source's content only.
        for (const DrawItem& item : RenderSystem::Current().LastFrame().cameras.at(0).items) {
            // Compares the item with the object it points to, which catches an item whose name and
            // source were filled from different objects.
            EXPECT_EQ(item.source.Get()->GetName(), item.name) << f.change;
            // An item's place in the list may have held the other kind a frame earlier, so the
            // fields that belong to the other kind must be empty and not left over.
            if (item.kind == DrawKind::Canvas) {
                EXPECT_TRUE(item.rendererKind.empty()) << f.change;
                EXPECT_TRUE(item.materials.empty()) << f.change;
                EXPECT_EQ(item.mesh, nullptr) << f.change;
            } else {
                EXPECT_EQ(item.rendererKind, "MeshRenderer") << f.change;
                EXPECT_TRUE(item.batches.empty()) << f.change;
            }
        }
    }
}

// Many sources come in drawing order whatever order they came in the frame before: all turned
// round at once, a few swapped, one moved from the back to the front.
TEST_F(RenderRecordTest, ManySourcesComeInDrawingOrderWhateverTheirOrderBefore) {
    MakeCamera("Main", 0, ~0u);
    std::vector<MeshRenderer*> renderers;
    // Created from near (z 1) to far (z 60), so even the first frame has to reverse the creation
    // order.
    for (int i = 0; i < 60; ++i)
        renderers.push_back(&MakeRenderer("R" + std::to_string(i), 0, "Default", 0, float(i + 1)));
    // z[i] belongs to renderers[i] whatever the drawing order, so both lists must have the same
    // length.
    auto place = [&](const std::vector<float>& z) {
        for (size_t i = 0; i < renderers.size(); ++i)
            renderers[i]->GetTransform().SetPosition({0, 0, z[i]});
    };
    // The ASSERT inside leaves the lambda only, not the test, so the later steps still run after a
    // wrong count.
    auto expectFarFirst = [&](const char* change) {
        const std::vector<DrawItem>& items = RenderSystem::Current().LastFrame().cameras.at(0).items;
        ASSERT_EQ(items.size(), renderers.size()) << change;
        // Starts at 1 because each item is compared with the one before it. Equal distances would
        // pass.
        for (size_t k = 1; k < items.size(); ++k)
            EXPECT_GE(items[k - 1].distance, items[k].distance) << change << " at " << k;
        // The order could be right among distances kept from an earlier frame, so each one is also
        // checked against where its source is now.
        for (const DrawItem& item : items)
            EXPECT_FLOAT_EQ(item.distance, item.source.Get()->GetTransform().Position().z) << change;
    };
    std::vector<float> z(renderers.size());
    for (size_t i = 0; i < z.size(); ++i)
        z[i] = float(i + 1);
    rt.Frame();
    expectFarFirst("the first frame");
    rt.Frame();
    expectFarFirst("the same again");
    // Turns the order round: R0 goes from nearest at 1 to farthest at 1000, and R59 from farthest
    // at 60 to nearest at 941.
    for (size_t i = 0; i < z.size(); ++i)
        z[i] = float(1000 - i);
    place(z);
    rt.Frame();
    expectFarFirst("all turned round");
    // One swap is of neighbours in the drawing order, 997 with 996, and the other of items eleven
    // places apart, 970 with 959.
    std::swap(z[3], z[4]);
    std::swap(z[30], z[41]);
    place(z);
    rt.Frame();
    expectFarFirst("a few swapped");
    // R59 was the nearest at 941 and so drew last; at 5000 it must pass all the others and draw
    // first.
    z[59] = 5000;
    place(z);
    rt.Frame();
    expectFarFirst("one from the back to the front");
}

// A canvas item lists its graphics' kept meshes in hierarchy order with their texture, tint,
// alpha and matrix into the canvas.
TEST_F(RenderRecordTest, CanvasBatchesCarryWhatARendererNeeds) {
    // Set before the frame that lays out the canvas: the expected canvas origin of (400, 300) is
    // half of this size.
    Application::Get().device.screenWidth = 800;
    Application::Get().device.screenHeight = 600;
    Canvas& canvas = MakeCanvas("Overlay", RenderMode::ScreenSpaceOverlay, 5);
    auto page = std::make_shared<Texture>("Icons", 64, 64);
    SpriteShape shape;
    shape.rect = Rect(0, 0, 32, 32);
    auto sprite = std::make_shared<Sprite>("Icon", page, shape);
    auto tinted = std::make_shared<Material>("Tinted", "UI/Default");
    tinted->SetColor("_Color", Color(1, 0, 0, 1));

    SceneObject* group = SceneObject::Create("Group");
    group->Add<RectTransform>()->SetParent(canvas.GetRectTransform(), false);
    // The alpha is set on the parent, not on the icon, so the 0.5 expected in the icon's batch has
    // to come down the hierarchy.
    group->Add<CanvasGroup>()->SetAlpha(0.5f);
    SceneObject* icon = SceneObject::Create("Icon");
    icon->Add<RectTransform>()->SetParent(&group->GetTransform(), false);
    icon->GetTransform().SetLocalPosition({10, 20, 0});
    auto* image = icon->Add<Image>();
    image->SetSprite(sprite);
    image->SetMaterial(tinted);
    SceneObject* back = SceneObject::Create("Back");
    back->Add<RectTransform>()->SetParent(canvas.GetRectTransform(), false);
    back->Add<Image>();
    // Back is created last but made the first sibling, so batch 0 must be Back if the batches
    // follow the hierarchy and not the order of creation.
    back->GetTransform().SetAsFirstSibling();
    rt.Frame();

    const FrameRecord& f = RenderSystem::Current().LastFrame();
    ASSERT_EQ(f.overlay.size(), 1u);
    const DrawItem& item = f.overlay[0];
    EXPECT_EQ(item.kind, DrawKind::Canvas);
    // The canvas's local origin is its centre, which lands in the middle of the 800 by 600 screen.
    ExpectNear(item.canvasToWorld.MultiplyPoint3x4({0, 0, 0}), {400, 300, 0}, 1e-4f);
    // Two batches for three children: Group has no graphic of its own and adds none.
    ASSERT_EQ(item.batches.size(), 2u);
    EXPECT_EQ(item.batches[0].graphic.Get(), back->Get<Image>());
    const CanvasBatch& b = item.batches[1];
    EXPECT_EQ(b.graphic.Get(), image);
    // Depth isn't the nesting level: Icon lies two levels below the canvas, under Group, but has
    // depth 1 as the graphic drawn after Back.
    EXPECT_EQ(b.depth, 1);
    EXPECT_EQ(b.texture, page);
    EXPECT_EQ(b.material->ShaderName(), "UI/Default");
    EXPECT_EQ(b.tint, Color(1, 0, 0, 1));
    // The group's alpha is carried apart from the tint, whose own alpha stays 1, so a renderer has
    // to apply both.
    EXPECT_FLOAT_EQ(b.alpha, 0.5f);
    EXPECT_FALSE(b.clipped);
    EXPECT_EQ(b.mesh, image->Mesh());
    ExpectNear(b.localToCanvas.MultiplyPoint3x4({0, 0, 0}), {10, 20, 0}, 1e-4f);
    // Back's image was given no sprite; its batch carries the shared white texture instead of a
    // null one.
    EXPECT_EQ(item.batches[0].texture, Texture::White());
}

// Follows the pool's counters through get, release and reuse. LeakCount goes up with each texture
// handed out and down with each release, while TemporaryCount also includes the released ones the
// pool keeps.
TEST_F(RenderRecordTest, TemporaryPoolCountsLeaks) {
    RenderSystem& rs = RenderSystem::Current();
    auto a = RenderTexture::GetTemporary(256, 256, 0);
    auto b = RenderTexture::GetTemporary(256, 256, 0);
    // The descriptors are the same, but the first texture is still in use, so the second request
    // must not share it.
    EXPECT_NE(a, b);
    EXPECT_TRUE(a->IsCreated());
    EXPECT_EQ(rs.LeakCount(), 2);
    RenderTexture::ReleaseTemporary(a);
    EXPECT_EQ(rs.LeakCount(), 1);
    // A released one of the same descriptor comes back; another descriptor makes a new one.
    EXPECT_EQ(RenderTexture::GetTemporary(256, 256, 0), a);
    auto c = RenderTexture::GetTemporary(256, 256, 24, RenderTextureFormat::R8);
    EXPECT_EQ(c->Format(), TextureFormat::R8);
    // Four requests made three textures, because the third request got a back.
    EXPECT_EQ(rs.TemporaryCount(), 3u);
    RenderTexture::ReleaseTemporary(a);
    RenderTexture::ReleaseTemporary(b);
    RenderTexture::ReleaseTemporary(c);
    EXPECT_EQ(rs.LeakCount(), 0);
    // Releasing twice, or something that is no temporary, is logged and not counted.
    std::vector<std::string> errors;
    // The sink refers to the local errors list, so it has to be removed before that list goes out
    // of scope. The text comes as a view and is copied into the list.
    int sink = Log::AddSink([&](LogLevel level, std::string_view text) {
        if (level == LogLevel::Error) errors.emplace_back(text);
    });
    RenderTexture::ReleaseTemporary(a);
    RenderTexture::ReleaseTemporary(std::make_shared<RenderTexture>(8, 8));
    Log::RemoveSink(sink);
    // One error for the second release of a and one for the 8 by 8 texture that was made directly.
    // The counters checked next must stay at zero and not drop below it.
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_EQ(rs.LeakCount(), 0);
    EXPECT_EQ(rs.TemporariesInUse(), 0u);
}

// Issues drawing calls against a 4 by 2 target and reads them back from the command log. Changing
// the target or the matrices logs nothing by itself; each command instead holds the state that was
// current when it was issued.
TEST_F(RenderRecordTest, DrawCommandsAreLoggedWithTheirMatrices) {
    RenderSystem& rs = RenderSystem::Current();
    auto target = std::make_shared<RenderTexture>(4, 2, 0, RenderTextureFormat::Default, "RuntimeAtlasRT");
    auto source = std::make_shared<Texture>("Src", 2, 2);
    RenderTexture::SetActive(target);
    Graphics::Clear(true, true, Color(0, 1, 0, 1));
    // Pixel (3, 1) is the last one of the 4 by 2 target, opposite the origin, so the clear must
    // have reached the whole size.
    EXPECT_EQ(target->GetPixel(3, 1), Color32(0, 255, 0, 255));
    Graphics::PushMatrix();
    Graphics::LoadPixelMatrix();
    Graphics::DrawTexture(Rect(1, 0, 2, 2), source, Rect(0, 0, 0.5f, 1));
    // Replaces the pixel matrix after the texture was drawn. The logged DrawTexture must still
    // hold the pixel matrix, which is checked below.
    Graphics::LoadOrtho();
    Graphics::BeginQuads();
    for (Vector3 p :
         {Vector3(0, 0, 0), Vector3(0, 1, 0), Vector3(1, 1, 0), Vector3(1, 0, 0), Vector3(2, 2, 0)}) {
        // The coordinate is set before its vertex because Vertex takes the one that is current.
        // The third vertex, (1, 1, 0), is the one whose uv is checked as (1, 1).
        Graphics::TexCoord({p.x, p.y});
        Graphics::Vertex(p);
    }
    Graphics::End();
    Graphics::PopMatrix();
    RenderTexture::SetActive(nullptr);
    // No target is active any more; Blit gets its target as an argument.
    Graphics::Blit(source, target);

    const auto& log = rs.Commands();
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0].kind, DrawCommandKind::Clear);
    EXPECT_EQ(log[1].kind, DrawCommandKind::DrawTexture);
    EXPECT_EQ(log[1].target, target);
    // The pixel matrix: x 0 at the left to the width, y 0 at the top to the height at the bottom.
    const Vector3 topLeft = log[1].projection.MultiplyPoint({0, 0, 0});
    const Vector3 bottomRight = log[1].projection.MultiplyPoint({4, 2, 0});
    // On the 4 by 2 target, pixel (0, 0) maps to (-1, 1) and pixel (4, 2) to (1, -1), so y is
    // flipped on its way to clip space.
    ExpectNear(Vector2(topLeft.x, topLeft.y), {-1, 1}, 1e-5f);
    ExpectNear(Vector2(bottomRight.x, bottomRight.y), {1, -1}, 1e-5f);
    ASSERT_EQ(log[2].kind, DrawCommandKind::Quads);
    EXPECT_EQ(log[2].vertices.size(), 4u);  // the fifth, of no whole quad, is dropped
    ExpectNear(log[2].vertices[2].uv, {1, 1}, 0);
    EXPECT_EQ(log[3].kind, DrawCommandKind::Blit);
    EXPECT_EQ(log[3].source, source);
    EXPECT_EQ(log[3].projection, Matrix4x4::identity);
}

// Covers failed and successful image loading, then pixel writes. A load that fails leaves the
// texture's size as it was, while one that succeeds takes over the size and format of the image.
TEST_F(RenderRecordTest, TexturePixels) {
    Texture t("Capture", 1, 1);
    EXPECT_FALSE(t.LoadImage("not a png"));
    EXPECT_EQ(t.Width(), 1);
    Texture source("Source", 3, 2, TextureFormat::RGB24);
    source.SetPixel(2, 1, {10, 20, 30, 40});
    ASSERT_TRUE(t.LoadImage(source.EncodePng()));
    EXPECT_EQ(t.Width(), 3);
    EXPECT_EQ(t.Format(), TextureFormat::RGB24);
    EXPECT_EQ(t.GetPixel(2, 1), Color32(10, 20, 30, 255));  // no alpha channel: opaque
    std::vector<Color32> all = t.GetPixels32();
    ASSERT_EQ(all.size(), 6u);
    all[0] = {1, 2, 3, 4};
    EXPECT_TRUE(t.SetPixels32(all));
    // An empty list doesn't match the six pixels and is refused; the pixel read next still has the
    // values written before, with its alpha of 4 read as 255 in this format.
    EXPECT_FALSE(t.SetPixels32({}));
    EXPECT_EQ(t.GetPixel(0, 0), Color32(1, 2, 3, 255));
    t.Apply();
    // Counts explicit Apply calls: the image load and the pixel writes before it added nothing.
    EXPECT_EQ(t.ApplyCount(), 1);
    EXPECT_EQ(Texture::White()->GetPixel(3, 3), Color32(255, 255, 255, 255));
}

TEST_F(RenderRecordTest, MaterialsShadersAndSortingLayers) {
    auto shared = std::make_shared<Material>("Water", "Unlit/Texture",
                                             nlohmann::json{{"_Gray", 1}, {"_Center", {0.5, 0.5}}});
    EXPECT_FLOAT_EQ(shared->GetFloat("_Gray"), 1);
    ExpectNear(Vector2(shared->GetVector("_Center").x, shared->GetVector("_Center").y), {0.5f, 0.5f}, 0);
    MeshRenderer& r = MakeRenderer("Sea", 0, "Default", 0, 0);
    r.SetSharedMaterial(shared);
    // The renderer's own material is a copy made on first access; the shared one is untouched.
    auto own = r.GetMaterial();
    EXPECT_NE(own, shared);
    EXPECT_EQ(own->GetName(), "Water (Instance)");
    own->SetFloat("_Gray", 0);
    own->EnableKeyword("_EnableMask");
    // The instance was set to 0 above, so a value of 1 here shows that the two materials don't
    // share their properties.
    EXPECT_FLOAT_EQ(shared->GetFloat("_Gray"), 1);
    EXPECT_TRUE(own->IsKeywordEnabled("_EnableMask"));
    // Later calls return the same instance, so changes made through it aren't lost to a new copy.
    EXPECT_EQ(r.GetMaterial(), own);

    EXPECT_NE(Shader::Find("UI/Default"), nullptr);
    EXPECT_EQ(Shader::Find("Hidden/Nothing"), nullptr);
    Shader::SetGlobalFloatArray("_GlobalCharLight", {-0.1987f, 0.5443f, -0.8150f});
    EXPECT_EQ(Shader::GetGlobalFloatArray("_GlobalCharLight").size(), 3u);
    Shader::SetGlobalMatrix("_PerspCamProj", Matrix4x4::identity);
    EXPECT_EQ(Shader::GetGlobalMatrix("_PerspCamProj"), Matrix4x4::identity);

    EXPECT_EQ(SortingLayers::NameOf(0), "Default");
    // Layers are compared by value, not by id: the value is what gives the drawing order.
    EXPECT_LT(SortingLayers::ValueOf(0), SortingLayers::ValueOf(SortingLayers::IdOf("TopLayer")));
    r.SetSortingLayerName("NoSuchLayer");
    EXPECT_EQ(r.SortingLayerName(), "Default");
}

// A mesh renderer's bounds are its mesh's whether the renderer or the filter's mesh came first
// (a renderer added after the mesh kept an empty box: a shadow camera fitted around it saw nothing).
TEST_F(RenderRecordTest, AMeshRenderersBoundsAreItsMeshsInEitherOrder) {
    for (bool filterFirst : {true, false}) {
        SCOPED_TRACE(filterFirst ? "filter first" : "renderer first");
        SceneObject* o = SceneObject::Create("Box");
        o->GetTransform().SetPosition({1, 2, 3});
        MeshRenderer* r = nullptr;
        if (!filterFirst) r = o->Add<MeshRenderer>();
        o->Add<MeshFilter>()->SetSharedMesh(PrimitiveMesh::Find("Cube"));
        if (filterFirst) r = o->Add<MeshRenderer>();
        // No frame has run since the mesh was set, so the bounds must be right as soon as they are
        // asked for. The unit cube has extents of 0.5 about its centre, which sits at the object's
        // position (1, 2, 3).
        const Bounds b = r->WorldBounds();
        EXPECT_NEAR(b.center.x, 1, 1e-6f);
        EXPECT_NEAR(b.center.y, 2, 1e-6f);
        EXPECT_NEAR(b.center.z, 3, 1e-6f);
        EXPECT_NEAR(b.extents.x, 0.5f, 1e-6f);
        EXPECT_NEAR(b.extents.y, 0.5f, 1e-6f);
        EXPECT_NEAR(b.extents.z, 0.5f, 1e-6f);
    }
}
