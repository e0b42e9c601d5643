// bench-libs: engine
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "BenchMedians.h"
#include "engine/app/Application.h"
#include "engine/assets/Material.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/Texture.h"
#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/GlyphFace.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/Raster.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"
#include "support/TestRuntime.h"

using namespace engine;

namespace {

// One 1334 x 750 frame of a panel: a full-screen backdrop, 200 icons of 24 to 96 pixels from
// 64 x 64 textures, and 50 labels of mixed Latin and CJK text, on a screen-overlay canvas.
struct Panel {
    Panel() {
        // This size is written again in BM_RasteriseFrame, for its Screen texture and black
        // buffer; change them together.
        Application::Get().device.screenWidth = 1334;
        Application::Get().device.screenHeight = 750;
        SceneObject* root = SceneObject::Create("Panel");
        root->Add<Canvas>();
        auto texture = std::make_shared<Texture>("Icons", 64, 64);
        // x * 4 and y * 4 peak at 252 and alpha runs from 128 to 128 + 63 + 63 = 254, so nothing
        // wraps in uint8_t and every texel stays partly transparent.
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                texture->SetPixel(x, y, Color32(uint8_t(x * 4), uint8_t(y * 4), 128, uint8_t(128 + x + y)));
        SpriteShape shape;
        shape.rect = Rect(0, 0, 64, 64);
        auto sprite = std::make_shared<Sprite>("Icon", texture, shape);
        auto place = [&](Vector2 at, Vector2 size) -> SceneObject& {
            SceneObject* o = SceneObject::Create("Node");
            auto* r = o->Add<RectTransform>();
            r->SetParent(&root->GetTransform(), false);
            r->SetPlacement({0, 0}, {0, 0}, at, size, {0, 0});
            return *o;
        };
        place({0, 0}, {1334, 750}).Add<Image>()->SetColor(Color(0.2f, 0.2f, 0.3f, 1));
        for (int i = 0; i < 200; ++i) {
            // 73 is prime, so the sides go through every size from 24 to 96 before repeating: 24,
            // 61, 25 for i = 0, 1, 2. Fixed arithmetic in place of random numbers gives each run
            // the same panel.
            const float side = float(24 + (i * 37) % 73);
            auto* image = place({float((i * 97) % 1240), float((i * 53) % 650)}, {side, side}).Add<Image>();
            image->SetSprite(sprite);
        }
        for (int i = 0; i < 50; ++i) {
            auto* text = place({float((i * 131) % 1100), float((i * 71) % 700)}, {240, 30}).Add<Text>();
            text->SetFont(Font::Default());
            text->SetFontSize(20);
            text->SetText("Level " + std::to_string(i) + " \xE7\xAD\x89\xE7\xBA\xA7\xE5\xA5\x96\xE5\x8A\xB1");
        }
    }
};

// The single rt.Frame() leaves a record of the panel, and the loop redraws that same record, so
// the time is of rasterising alone and not of running the scene.
void BM_RasteriseFrame(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    testing_support::TestRuntime rt;
    Panel panel;
    rt.Frame();
    const FrameRecord& record = RenderSystem::Current().LastFrame();
    Texture screen("Screen", 1334, 750);
    const std::vector<Color32> black(size_t(1334) * 750, Color32(0, 0, 0, 255));
    for (auto _ : state) {
        // The clear is inside the timed loop: each iteration starts from the same opaque pixels,
        // and the figure includes writing 1334 * 750 = 1,000,500 of them.
        screen.SetPixels32(black);
        Raster::DrawOverlay(record.overlay, screen);
        benchmark::DoNotOptimize(screen.Pixels().data());
    }
    state.counters["batches"] = double(record.overlay.empty() ? 0 : record.overlay[0].batches.size());
}
BENCHMARK(BM_RasteriseFrame)->Unit(benchmark::kMillisecond);

// One 1920 x 1080 frame of a scene seen from above at an angle: a textured ground of 64 x 32
// cells (4096 triangles), 150 lit cubes (1800 triangles) standing on it and 20 glass panes in
// front, under a directional light.
struct Scene3D {
    Scene3D() {
        Application::Get().device.screenWidth = 1920;
        Application::Get().device.screenHeight = 1080;
        auto* camera = SceneObject::Create("Camera")->Add<Camera>();
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->GetTransform().SetPosition({0, 12, -20});
        // From 12 units up and 30 degrees down, the view axis meets the ground 12 / tan 30 = 20.8
        // units ahead, at z of about 0.8, near the middle of the ground.
        camera->GetTransform().SetEulerAngles({30, 0, 0});
        auto* light = SceneObject::Create("Sun")->Add<Light>();
        light->type = LightType::Directional;
        light->GetTransform().SetEulerAngles({50, 30, 0});

        auto ground = std::make_shared<Mesh>("Ground");
        const int cols = 64, rows = 32;
        // 65 x 33 = 2,145 vertices shared between cells, with x and z both running from -32 to 32:
        // a cell is 1 unit wide and 2 deep.
        for (int z = 0; z <= rows; ++z)
            for (int x = 0; x <= cols; ++x) {
                ground->vertices.push_back({float(x) - cols / 2.0f, 0, float(z) * 2 - rows});
                ground->uv.push_back({float(x) / 8, float(z) / 8});
            }
        for (int z = 0; z < rows; ++z)
            for (int x = 0; x < cols; ++x) {
                // A row holds cols + 1 vertices, so b is the vertex one row beyond a. For z = 1, x
                // = 2: a = 67 and b = 132, giving triangles 67, 132, 133 and 67, 133, 68, both
                // wound so that their cross product points up.
                const int a = z * (cols + 1) + x, b = a + cols + 1;
                for (int i : {a, b, b + 1, a, b + 1, a + 1})
                    ground->triangles.push_back(i);
            }
        ground->RecalculateNormals();
        auto texture = std::make_shared<Texture>("Grass", 64, 64);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                texture->SetPixel(x, y, Color32(uint8_t(60 + x), uint8_t(120 + y), 40, 255));
        auto grass = std::make_shared<Material>("Grass", "Standard");
        grass->SetMainTexture(texture);
        Place(ground, grass, {0, 0, 0});

        auto cube = std::make_shared<Mesh>("Cube");
        const Vector3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
        // Each face gets four vertices of its own, 24 in all, because corners shared between faces
        // would have only one normal for three directions.
        for (const Vector3& n : normals) {
            // u must not be parallel to n, or v would be zero and the face would collapse; hence
            // the x axis for the top and bottom. For n = (1, 0, 0): u = (0, 1, 0), v = (0, 0, 1)
            // and the first corner is (0.5, -0.5, -0.5).
            const Vector3 u = n.y != 0 ? Vector3(1, 0, 0) : Vector3(0, 1, 0), v = Vector3::Cross(n, u);
            const int at = int(cube->vertices.size());
            const Vector3 corner = (n - u - v) * 0.5f;
            for (const Vector3& p : {corner, corner + u, corner + u + v, corner + v})
                cube->vertices.push_back(p);
            for (int i : {0, 1, 2, 0, 2, 3})
                cube->triangles.push_back(at + i);
        }
        cube->RecalculateNormals();
        for (int i = 0; i < 150; ++i) {
            // The cubes share one mesh but each has its own material. Red goes from 0.3 to 0.9 in
            // 7 steps and blue from 0.8 down to 0.4 in 5; cube 8 gets 0.4 and 0.5.
            auto stone = std::make_shared<Material>("Stone", "Standard");
            stone->SetColor("_Color", Color(0.3f + float(i % 7) * 0.1f, 0.5f, 0.8f - float(i % 5) * 0.1f, 1));
            // The mesh is centred on its origin, so y = 0.5 rests a unit cube on the ground. x and
            // z stay within -30 to 29, inside the ground's edges at 32.
            Place(cube, stone, {float((i * 37) % 60) - 30, 0.5f, float((i * 53) % 60) - 30});
        }
        auto pane = std::make_shared<Mesh>("Pane");
        // Wound so that the face points to -z, towards the camera at z = -20.
        pane->vertices = {{-1, 0, 0}, {-1, 2, 0}, {1, 2, 0}, {1, 0, 0}};
        pane->triangles = {0, 1, 2, 0, 2, 3};
        pane->RecalculateNormals();
        auto glass = std::make_shared<Material>("Glass", "Unlit/Transparent");
        glass->SetColor("_Color", Color(0.6f, 0.8f, 1, 0.4f));
        for (int i = 0; i < 20; ++i)
            Place(pane, glass, {float(i * 3) - 30, 0, -12});
    }
    // Each call makes one renderer: 1 ground + 150 cubes + 20 panes = 171, a number main prints as
    // fixed text. The name is read from the mesh before the pointer is moved away.
    static void Place(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material, Vector3 at) {
        SceneObject* o = SceneObject::Create(mesh->GetName());
        o->GetTransform().SetPosition(at);
        o->Add<MeshFilter>()->SetSharedMesh(std::move(mesh));
        o->Add<MeshRenderer>()->SetSharedMaterial(std::move(material));
    }
};

void BM_RasteriseScene(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    testing_support::TestRuntime rt;
    Scene3D scene;
    rt.Frame();
    const FrameRecord& record = RenderSystem::Current().LastFrame();
    Texture screen("Screen", 1920, 1080);
    DepthBuffer depth;
    size_t triangles = 0;
    // at(0) throws if the frame recorded no camera, which the unchecked cameras[0] in the loop
    // relies on. Three indices make a triangle; items without a mesh add nothing.
    for (const DrawItem& item : record.cameras.at(0).items)
        if (item.mesh) triangles += item.mesh->triangles.size() / 3;
    for (auto _ : state) {
        Raster::DrawCamera(record.cameras[0], screen, record.lights, record.settings, depth);
        benchmark::DoNotOptimize(screen.Pixels().data());
    }
    state.counters["triangles"] = double(triangles);
}
BENCHMARK(BM_RasteriseScene)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    MedianTimes reporter;
    std::FILE* out = reporter.Comparisons();
    std::string error;
    // Without a glyph face the run goes on, but the panel's time then lacks the text and can't be
    // compared with one that has it.
    if (!GlyphFace::Shared(&error)) std::fprintf(out, "(texts are not drawn: %s)\n", error.c_str());
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The keys are the bare benchmark names because neither registration sets arguments or
    // repetitions; adding either changes the name to look up.
    std::fprintf(out, "\n1334 x 750 frame, 200 images and 50 texts: %.2f ms\n", reporter.seconds["BM_RasteriseFrame"] * 1e3);
    std::fprintf(out, "1920 x 1080 frame, 5900 triangles of 171 renderers: %.2f ms (goal: under 50)\n",
                 reporter.seconds["BM_RasteriseScene"] * 1e3);
    benchmark::Shutdown();
    return 0;
}
