// bench-libs: engine resources packer
// One 1920 x 1080 frame to pixels, drawn through OpenGL ES (the passes over the GL backend: Mesa's
// llvmpipe headless, the GPU's driver where there is one) and read back, as a capture draws the
// screen, beside the same frame drawn by a minimal program of raw GL calls (DirectFrame.h: the
// same draws, textures and programs, every buffer static, the screen read back), whose CPU time
// a frame is the anchor: "ratio:" lines give the engine's frame over the direct one's. The scenes:
//   - the town: the demo content's town scene (its camera and lights, the textured ground and
//     houses, the fountain and its spray), the three skinned dolls of the actor M001 at its NPC
//     spots, each with its name plate, on a screen-overlay canvas;
//   - the battle: the isle scene with one M001 actor per side at the demo battle's formation
//     slots and the battle panel's HP bars;
//   - a full UI panel: a backdrop over the screen, 200 icons of 24 to 96 pixels from a 64 x 64
//     texture and 50 labels of mixed Latin and CJK text;
//   - a 3D scene: a textured ground of 4096 triangles, 150 lit cubes and 20 glass panes;
//   - the town with its effects: the same town with linear fog, the dolls' projector shadow (a
//     shadow camera drawing them into a 256 x 256 single-channel texture, a projector laying it
//     on the rest) and a fountain of 200 live particles.
// The content's scenes and templates are the client's: the files each case draws, with every file
// their asset references name, packed by the packer into bundles that the bundle module opens
// (PackedBundles.h), so their references name the packed models, materials and textures. Only their drawing
// components are kept (the client's own types are not registered here).
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "DirectFrame.h"
#include "PackedBundles.h"
#include "engine/anim/AnimSystem.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Model.h"
#include "engine/app/Application.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Material.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/Template.h"
#include "engine/assets/Texture.h"
#include "engine/base/Log.h"
#include "engine/fx/FxComponents.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/GlyphFace.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderPasses.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/gl/GlBackend.h"
#include "engine/render/gl/GlContext.h"
#include "engine/scene/BundleSceneSource.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayerComponents.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/world/Runtime.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"
#include "resources/bundles/AssetBundleModule.h"
#include "resources/bundles/LoadedAB.h"
#include "support/BenchAnchor.h"
#include "support/TestRuntime.h"

using namespace engine;
using nlohmann::json;

namespace {

constexpr int kWidth = 1920, kHeight = 1080;

// A scene recorded once, at the benchmark's screen size, after the demo bundles its build packs
// and opens.
struct Recorded {
    explicit Recorded(void (*build)(Recorded&)) {
        Log::SetConsoleEnabled(false);
        Application::Get().device.screenWidth = kWidth;
        Application::Get().device.screenHeight = kHeight;
        RegisterRenderComponents(ComponentRegistry::Get());
        RegisterUiComponents(ComponentRegistry::Get());
        RegisterFxComponents(ComponentRegistry::Get());
        RegisterAnimationComponents(ComponentRegistry::Get());
        RegisterAnimationAssetKinds();
        build(*this);
        rt.Frame();
        rt.Frames(5, 0.1f);  // particles flown apart
    }
    ~Recorded() {
        bundles.Close();
        Application::Get().Reset();
    }
    const FrameRecord& Frame() const { return RenderSystem::Current().LastFrame(); }

    // Packs these files of the demo content (paths below content/), each with the files its asset
    // references name, and opens these bundles through the bundle module. False when a step failed
    // (Error() says which).
    bool Pack(const std::vector<std::string>& files, const std::vector<std::string>& open) {
        for (const std::string& file : files)
            if (!bundles.CopyWithReferences(file)) return false;
        return bundles.Open({}) && bundles.Preload(open, rt);
    }
    // A scene of an open bundle, read as the client's scene source reads it.
    json Scene(const std::string& bundle, const std::string& name) {
        LoadedAB* loaded =
            AssetBundleModule::GetInst() ? AssetBundleModule::GetInst()->FindLoaded(bundle) : nullptr;
        std::optional<json> doc;
        if (loaded && loaded->Bundle()) doc = BundleSceneSource(*loaded->Bundle()).SceneDocument(name);
        if (!doc) error = "scene " + name + " is not in " + bundle;
        return doc.value_or(json{{"roots", json::array()}});
    }
    // The root object of a template of an open bundle, loaded by the bundle module.
    json TemplateRoot(const std::string& bundle, const std::string& name) {
        auto* module = AssetBundleModule::GetInst();
        auto asset = std::dynamic_pointer_cast<JsonAsset>(
            module ? module->LoadAssetBundleSync(bundle, name, "") : nullptr);
        if (!asset) {
            error = "template " + name + " is not in " + bundle;
            return json{{"name", name}};
        }
        return asset->Document().value("root", json{{"name", name}});
    }
    // Why the set-up failed; empty when it did not.
    std::string Error() const { return error.empty() ? bundles.error() : error; }

    testing_support::TestRuntime rt;
    PackedBundles bundles;  // closed before the runtime goes
    std::string error;
};

// The town's scene; with its references, the ground and the houses and their materials.
constexpr const char* kTownFile = "scenes_town.vbdl/Scenes_Town.scene.json";

// What the cases with dolls add: the actor M001 (with the hero's model) and its name plate.
constexpr const char* kActorFile = "actors.vbdl/M001.template.json";
constexpr const char* kPlateFile = "ui/bubbles.vbdl/ui_bubbleplayername_item.template.json";

// A node of a content document with only the components that draw (or place or pose what draws).
json Drawn(const json& node) {
    static const std::set<std::string> kept = {"Camera",
                                               "Light",
                                               "MeshFilter",
                                               "MeshRenderer",
                                               "SkinnedMeshRenderer",
                                               "Animation",
                                               "ParticleSystem",
                                               "ParticleSystemRenderer",
                                               "RectTransform",
                                               "Image",
                                               "RawImage",
                                               "Text",
                                               "RectMask"};
    json out = node;
    out["components"] = json::array();
    for (const json& c : node.value("components", json::array()))
        if (kept.count(c.value("type", ""))) out["components"].push_back(c);
    out["children"] = json::array();
    for (const json& child : node.value("children", json::array()))
        out["children"].push_back(Drawn(child));
    return out;
}

SceneObject* Make(const json& node, Transform* parent = nullptr) {
    auto t = Template::FromJson(node.value("name", "Node"), json{{"format", 1}, {"root", Drawn(node)}});
    return t ? Instantiate(*t, parent) : nullptr;
}

// Every root of a content scene.
void LoadScene(const json& scene) {
    for (const json& root : scene.value("roots", json::array()))
        Make(root);
}

// A screen-overlay canvas for what floats over the scene.
Canvas& Overlay() {
    SceneObject* root = SceneObject::Create("Overlay");
    return *root->Add<Canvas>();
}

// The town's dolls, as Town made them.
std::vector<SceneObject*> townDolls;

// An M001 doll at a point, its name plate over its head on the overlay.
SceneObject* Doll(const json& model, const json& plate, Vector3 at, Canvas& overlay,
                  const std::string& name) {
    SceneObject* doll = Make(model);
    doll->GetTransform().SetPosition(at);
    Camera* camera = Camera::Main();
    SceneObject* tag = Make(plate, &overlay.GetTransform());
    if (!camera || !tag) return doll;
    const Vector3 head = camera->WorldToScreenPoint(at + Vector3(0, 2.3f, 0));
    auto* rect = dynamic_cast<RectTransform*>(&tag->GetTransform());
    if (rect) rect->SetPlacement({0, 0}, {0, 0}, {head.x, head.y}, {160, 30}, {0.5f, 0});
    for (Text* text : tag->FindAllInChildren<Text>(true)) {
        text->SetFont(Font::Default());
        text->SetText(name);
    }
    return doll;
}

void Town(Recorded& r) {
    if (!r.Pack({kTownFile, kActorFile, kPlateFile}, {"scenes_town.vbdl", "actors.vbdl", "ui/bubbles.vbdl"}))
        return;
    LoadScene(r.Scene("scenes_town.vbdl", "Scenes_Town"));
    Canvas& overlay = Overlay();
    const json model = r.TemplateRoot("actors.vbdl", "M001");
    const json plate = r.TemplateRoot("ui/bubbles.vbdl", "ui_bubbleplayername_item");
    const char* names[] = {"Alys", "Brann \xE5\x95\x86\xE4\xBA\xBA", "Cora"};
    int i = 0;
    for (const char* spot : {"Npc_1", "Npc_2", "Npc_3"}) {
        SceneObject* at = Runtime::Current().FindActive(spot);
        townDolls.push_back(Doll(model, plate,
                                 at ? at->GetTransform().Position() : Vector3(float(i) * 3, 0, 0), overlay,
                                 names[i]));
        ++i;
    }
}

void Battle(Recorded& r) {
    if (!r.Pack({"scenes_isle.vbdl/Scenes_Isle.scene.json", kActorFile, kPlateFile,
                 "ui/panels.vbdl/ui_battle_panel.template.json"},
                {"scenes_isle.vbdl", "actors.vbdl", "ui/bubbles.vbdl", "ui/panels.vbdl"}))
        return;
    LoadScene(r.Scene("scenes_isle.vbdl", "Scenes_Isle"));
    Canvas& overlay = Overlay();
    const json model = r.TemplateRoot("actors.vbdl", "M001");
    const json plate = r.TemplateRoot("ui/bubbles.vbdl", "ui_bubbleplayername_item");
    // The demo battle's formation: the middle slot of each side's first row.
    Doll(model, plate, {0, 0, -4}, overlay, "Alys");
    Doll(model, plate, {0, 0, 4}, overlay, "\xE5\xB2\xA9\xE7\x8B\xBC");
    Make(r.TemplateRoot("ui/panels.vbdl", "ui_battle_panel"), &overlay.GetTransform());
}

void Panel(Recorded&) {
    SceneObject* root = SceneObject::Create("Panel");
    root->Add<Canvas>();
    auto texture = std::make_shared<Texture>("Icons", 64, 64);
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
    place({0, 0}, {float(kWidth), float(kHeight)}).Add<Image>()->SetColor(Color(0.2f, 0.2f, 0.3f, 1));
    for (int i = 0; i < 200; ++i) {
        const float side = float(24 + (i * 37) % 73);
        place({float((i * 97) % 1820), float((i * 53) % 980)}, {side, side}).Add<Image>()->SetSprite(sprite);
    }
    for (int i = 0; i < 50; ++i) {
        auto* text = place({float((i * 131) % 1660), float((i * 71) % 1040)}, {240, 30}).Add<Text>();
        text->SetFont(Font::Default());
        text->SetFontSize(20);
        text->SetText("Level " + std::to_string(i) + " \xE7\xAD\x89\xE7\xBA\xA7\xE5\xA5\x96\xE5\x8A\xB1");
    }
}

void Place(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material, Vector3 at) {
    SceneObject* o = SceneObject::Create(mesh->GetName());
    o->GetTransform().SetPosition(at);
    o->Add<MeshFilter>()->SetSharedMesh(std::move(mesh));
    o->Add<MeshRenderer>()->SetSharedMaterial(std::move(material));
}

// A camera clearing to its colour at a point, looking down by a pitch in degrees, and a sun.
void CameraAndSun(Vector3 at, float pitch) {
    auto* camera = SceneObject::Create("Camera")->Add<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->GetTransform().SetPosition(at);
    camera->GetTransform().SetEulerAngles({pitch, 0, 0});
    auto* sun = SceneObject::Create("Sun")->Add<Light>();
    sun->type = LightType::Directional;
    sun->GetTransform().SetEulerAngles({50, 30, 0});
}

void Scene3D(Recorded&) {
    CameraAndSun({0, 12, -20}, 30);
    auto ground = std::make_shared<Mesh>("Ground");
    const int cols = 64, rows = 32;
    for (int z = 0; z <= rows; ++z)
        for (int x = 0; x <= cols; ++x) {
            ground->vertices.push_back({float(x) - cols / 2.0f, 0, float(z) * 2 - rows});
            ground->uv.push_back({float(x) / 8, float(z) / 8});
        }
    for (int z = 0; z < rows; ++z)
        for (int x = 0; x < cols; ++x) {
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
    for (const Vector3& n : normals) {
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
        auto stone = std::make_shared<Material>("Stone", "Standard");
        stone->SetColor("_Color", Color(0.3f + float(i % 7) * 0.1f, 0.5f, 0.8f - float(i % 5) * 0.1f, 1));
        Place(cube, stone, {float((i * 37) % 60) - 30, 0.5f, float((i * 53) % 60) - 30});
    }
    auto pane = std::make_shared<Mesh>("Pane");
    pane->vertices = {{-1, 0, 0}, {-1, 2, 0}, {1, 2, 0}, {1, 0, 0}};
    pane->triangles = {0, 1, 2, 0, 2, 3};
    pane->RecalculateNormals();
    auto glass = std::make_shared<Material>("Glass", "Unlit/Transparent");
    glass->SetColor("_Color", Color(0.6f, 0.8f, 1, 0.4f));
    for (int i = 0; i < 20; ++i)
        Place(pane, glass, {float(i * 3) - 30, 0, -12});
}

void TownEffects(Recorded& r) {
    townDolls.clear();
    Town(r);
    RenderSettings& settings = RenderSettings::Current();
    settings.fog = true;
    settings.fogMode = FogMode::Linear;
    settings.fogColor = Color(0.7f, 0.75f, 0.8f, 1);
    settings.fogStartDistance = 10;
    settings.fogEndDistance = 60;
    // The dolls cast on everything else, from above.
    constexpr int kCasters = 9;
    Vector3 centre;
    for (SceneObject* doll : townDolls) {
        if (!doll) continue;
        centre += doll->GetTransform().Position() / float(townDolls.size());
        for (Renderer* r : doll->FindAllInChildren<Renderer>(true))
            r->Owner().SetLayer(kCasters);
    }
    // Along a sun from above one side, backed off so that every doll is in front of it.
    SceneObject* rig = SceneObject::Create("ShadowProjectorModule");
    rig->GetTransform().SetEulerAngles({60, 30, 0});
    rig->GetTransform().SetPosition(centre - rig->GetTransform().Forward() * 20);
    auto texture = std::make_shared<RenderTexture>(256, 256, 0, RenderTextureFormat::R8, "ShadowTexture");
    texture->Create();
    auto* camera = rig->Add<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 16;
    camera->nearClipPlane = 0.1f;
    camera->farClipPlane = 40;
    camera->cullingMask = 1u << kCasters;
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color(0, 0, 0, 0);
    camera->targetTexture = texture;
    camera->depth = -10;
    camera->SetReplacementShader(
        std::shared_ptr<Shader>(std::shared_ptr<void>(), Shader::Find("Hidden/ShadowCasterReplace")),
        "RenderType");
    auto* projector = rig->Add<Projector>();
    projector->orthographic = true;
    projector->orthographicSize = 16;
    projector->nearClipPlane = 0.1f;
    projector->farClipPlane = 40;
    projector->ignoreLayers = 1u << kCasters;
    projector->material = std::make_shared<Material>("ShadowProjector", "Projector/Shadow");
    projector->material->SetTexture("_ShadowTex", texture);
    SceneObject* fountain = SceneObject::Create("Fountain");
    fountain->GetTransform().SetPosition(centre + Vector3(0, 0.5f, 2));
    fountain->GetTransform().SetEulerAngles({-90, 0, 0});
    auto* spray = fountain->Add<ParticleSystem>();
    spray->loop = false;
    spray->rateOverTime = 0;
    spray->burstCount = 200;
    spray->startLifetime = 100;
    spray->startSpeed = 4;
    spray->coneAngle = 25;
    spray->startSize = 0.3f;
    spray->startColor = Color(0.7f, 0.85f, 1, 0.6f);
    fountain->Add<ParticleSystemRenderer>()->SetSharedMaterial(
        std::make_shared<Material>("Spray", "Particles/Alpha Blended"));
}

// The screen as a capture draws it, through the GPU, read back: cameras with a target (the shadow
// camera) first, as the camera pass draws them, then the screen, whose pixels are read.
void Draw(RenderPasses& passes, const FrameRecord& record, Texture& screen) {
    for (const CameraDraw& d : record.cameras)
        if (d.target && passes.Begin(*d.target))
            passes.DrawCamera(d, record.lights, record.settings, record.projectors);
    passes.Finish();
    passes.Begin(screen, {true, true});
    for (const CameraDraw& d : record.cameras)
        if (!d.target) passes.DrawCamera(d, record.lights, record.settings, record.projectors);
    passes.DrawOverlay(record.overlay);
    passes.Finish();
}

void DrawGl(RenderPasses& passes, const FrameRecord& record, Texture& screen) {
    Draw(passes, record, screen);
    benchmark::DoNotOptimize(screen.Pixels().data());
}

// The passes over the GL backend, or none (the reason in the benchmark's error).
RenderPasses* Gpu(benchmark::State& state) {
    RenderPasses* passes = RenderPasses::Ready();
    if (!passes) state.SkipWithError(("no OpenGL ES context: " + GlContext::Failure()).c_str());
    return passes;
}

size_t Triangles(const FrameRecord& record) {
    size_t n = 0;
    for (const CameraDraw& d : record.cameras)
        for (const DrawItem& item : d.items)
            if (item.mesh) n += item.mesh->triangles.size() / 3;
    return n;
}

size_t Batches(const FrameRecord& record) {
    size_t n = 0;
    for (const DrawItem& item : record.overlay)
        n += item.batches.size();
    return n;
}

void BM_Frame(benchmark::State& state, void (*build)(Recorded&), const char* scene) {
    RenderPasses* gl = Gpu(state);
    if (!gl) return;
    Recorded recorded(build);
    if (!recorded.Error().empty()) return state.SkipWithError(recorded.Error().c_str());
    const FrameRecord& record = recorded.Frame();
    Texture screen("Screen", kWidth, kHeight);
    // Each frame's own time too, for the mean and the 99th percentile.
    std::vector<double> frames;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        DrawGl(*gl, record, screen);
        frames.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    if (!frames.empty()) {
        double sum = 0;
        for (double f : frames)
            sum += f;
        std::sort(frames.begin(), frames.end());
        state.counters["mean_ms"] = sum / double(frames.size());
        state.counters["p99_ms"] = frames[std::min(frames.size() - 1, frames.size() * 99 / 100)];
    }
    state.counters["triangles"] = double(Triangles(record));
    state.counters["batches"] = double(Batches(record));
    // RENDER_BENCH_IMAGES=DIR keeps each scene's picture to look at.
    if (const char* folder = std::getenv("RENDER_BENCH_IMAGES")) {
        const std::string png = screen.EncodePng();
        if (std::FILE* f = std::fopen((std::string(folder) + "/" + scene + ".png").c_str(), "wb")) {
            std::fwrite(png.data(), 1, png.size(), f);
            std::fclose(f);
        }
    }
}

// The same frame drawn by the direct program: its draws captured once from the passes, made
// with raw GL calls from static buffers, the screen read back. Its picture is the engine's (to 2
// levels of 255 in 1 byte of 1000), or the benchmark stops with an error.
void BM_Direct(benchmark::State& state, void (*build)(Recorded&), const char*) {
    RenderPasses* gl = Gpu(state);
    if (!gl) return;
    Recorded recorded(build);
    if (!recorded.Error().empty()) return state.SkipWithError(recorded.Error().c_str());
    const FrameRecord& record = recorded.Frame();
    Texture screen("Screen", kWidth, kHeight);
    DrawGl(*gl, record, screen);
    auto capture = std::make_shared<direct_frame::FrameCapture>();
    {
        RenderPasses once(capture);
        Draw(once, record, screen);
        direct_frame::DirectFrame direct(*capture, &screen);
        direct.Draw();
        // The engine's picture, drawn again now that the capture's passes have run.
        DrawGl(*gl, record, screen);
        const std::vector<uint8_t>& engine = screen.Pixels();
        size_t off = 0;
        // Colours alone: the screen's alpha is opaque on the CPU, whatever the GPU's.
        for (size_t i = 0; i < engine.size(); ++i)
            off += i % 4 != 3 && std::abs(int(engine[i]) - int(direct.pixels[i])) > 2;
        if (off * 1000 > engine.size()) {
            state.SkipWithError(("the direct program's picture differs in " + std::to_string(off) + " of " +
                                 std::to_string(engine.size()) + " bytes")
                                    .c_str());
            return;
        }
        for (auto _ : state) {
            direct.Draw();
            benchmark::DoNotOptimize(direct.pixels.data());
        }
        size_t draws = 0;
        for (const DrawList& list : capture->lists)
            draws += list.draws.size();
        state.counters["draws"] = double(draws);
    }
}

// What a capture adds to its frame: the picture read back (in every frame above) encoded as PNG.
void BM_CapturePng(benchmark::State& state) {
    RenderPasses* gl = Gpu(state);
    if (!gl) return;
    Recorded recorded(TownEffects);
    if (!recorded.Error().empty()) return state.SkipWithError(recorded.Error().c_str());
    Texture screen("Screen", kWidth, kHeight);
    DrawGl(*gl, recorded.Frame(), screen);
    size_t bytes = 0;
    for (auto _ : state) {
        const std::string png = screen.EncodePng();
        bytes = png.size();
        benchmark::DoNotOptimize(png.data());
    }
    state.counters["png_bytes"] = double(bytes);
}

// The demo's character model (content/models.vbdl/hero.glb: 513 vertices, 7 joints, 4 clips).
std::string HeroBytes() {
    std::ifstream in(std::string(CLIENT_SOURCE_DIR) + "/content/models.vbdl/hero.glb", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The heap in use, every thread's (small blocks and mapped ones), in kB. The resident size would
// miss what reuses memory that an earlier run of the benchmark gave back, and read 0.
double HeapInUseKb() {
    const struct mallinfo2 heap = mallinfo2();
    return double(heap.uordblks + heap.hblkhd) / 1024;
}

// Loading the character: its bytes read into a model, its objects made, and its first frame drawn
// (the mesh and the skin uploaded), then destroyed again.
void BM_LoadCharacter(benchmark::State& state) {
    RenderPasses* gl = Gpu(state);
    if (!gl) return;
    const std::string bytes = HeroBytes();
    Recorded recorded([](Recorded&) {
        auto* camera = SceneObject::Create("Camera")->Add<Camera>();
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->GetTransform().SetPosition({0, 1, -4});
        SceneObject::Create("Sun")->Add<Light>()->type = LightType::Directional;
    });
    Texture screen("Screen", kWidth, kHeight);
    for (auto _ : state) {
        std::string why;
        std::shared_ptr<Model> model = ReadModel("hero", bytes, why);
        if (!model) {
            state.SkipWithError(("the hero does not read: " + why).c_str());
            return;
        }
        SceneObject* hero = InstantiateModel(*model);
        recorded.rt.Frame();
        DrawGl(*gl, recorded.Frame(), screen);
        Runtime::Current().Destroy(hero);
        recorded.rt.Frame();
    }
    state.counters["file_bytes"] = double(bytes.size());
}

// The bare stage of the walking characters: a camera and a sun.
void BareStage(Recorded&) {
    CameraAndSun({0, 6, -14}, 20);
}

// The demo town packed from its own bundles (its scene, the ground, the houses, the fountain), with
// the hero's files in its models bundle.
void TownStage(Recorded& r) {
    if (!r.bundles.CopyHeroModel() || !r.Pack({kTownFile}, {"scenes_town.vbdl", "models.vbdl"})) return;
    LoadScene(r.Scene("scenes_town.vbdl", "Scenes_Town"));
}

// 20 characters walking (their clip sampled onto the joints, the skin in the vertex program), each
// frame advanced and drawn: the frame's mean and 99th percentile, and the memory of a character.
// On the bare stage the hero is read from its file with the model's own material; in the town it
// is the packed hero with the material Hero_Body, as the client draws it, in front of the fountain.
void TwentyWalking(benchmark::State& state, bool town) {
    RenderPasses* gl = Gpu(state);
    if (!gl) return;
    Recorded recorded(town ? TownStage : BareStage);
    if (!recorded.Error().empty()) return state.SkipWithError(recorded.Error().c_str());
    std::shared_ptr<Model> model;
    std::shared_ptr<Material> body;
    if (town) {
        AssetBundleModule* module = AssetBundleModule::GetInst();
        model = std::dynamic_pointer_cast<Model>(module->LoadAssetBundleSync("models.vbdl", "hero", ""));
        body =
            std::dynamic_pointer_cast<Material>(module->LoadAssetBundleSync("models.vbdl", "Hero_Body", ""));
        if (!model || !body)
            return state.SkipWithError("the hero or Hero_Body did not load from models.vbdl");
    } else {
        std::string why;
        model = ReadModel("hero", HeroBytes(), why);
        if (!model) return state.SkipWithError(("the hero does not read: " + why).c_str());
    }
    // The stage and the first character drawn before the count, so that what they share (the
    // stage's uploads, the model's mesh and texture uploads) is not counted as a character's.
    Texture screen("Screen", kWidth, kHeight);
    double before = 0;
    int walking = 0;
    for (int i = 0; i < 20; ++i) {
        if (i == 1) {
            recorded.rt.Frame();
            DrawGl(*gl, recorded.Frame(), screen);
            before = HeapInUseKb();
        }
        SceneObject* hero = InstantiateModel(*model);
        hero->GetTransform().SetPosition(town ? Vector3(float(i % 5) * 2.5f - 5, 0, float(i / 5) * 1.5f - 7)
                                              : Vector3(float(i % 5) * 2 - 4, 0, float(i / 5) * 2));
        if (body)
            for (SkinnedMeshRenderer* skin : hero->FindAllInChildren<SkinnedMeshRenderer>(true))
                skin->SetSharedMaterial(body);
        if (auto* animation = hero->Get<Animation>(); animation && animation->Play("walk")) ++walking;
    }
    recorded.rt.Frame();
    DrawGl(*gl, recorded.Frame(), screen);
    const double after = HeapInUseKb();
    if (walking != 20) {
        state.SkipWithError("not every character plays its walk");
        return;
    }
    std::vector<double> frames;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        recorded.rt.Frame(1.0f / 30);
        DrawGl(*gl, recorded.Frame(), screen);
        frames.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    double sum = 0;
    for (double f : frames)
        sum += f;
    std::sort(frames.begin(), frames.end());
    state.counters["mean_ms"] = frames.empty() ? 0 : sum / double(frames.size());
    state.counters["p99_ms"] =
        frames.empty() ? 0 : frames[std::min(frames.size() - 1, frames.size() * 99 / 100)];
    state.counters["kb_per_character"] = (after - before) / 19;
}

void BM_TwentyWalkingCharacters(benchmark::State& state) {
    TwentyWalking(state, false);
}

BENCHMARK(BM_LoadCharacter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TwentyWalkingCharacters)->Unit(benchmark::kMillisecond);
benchmark::internal::Benchmark* const kTwentyInTown =
    benchmark::RegisterBenchmark("BM_TwentyWalkingCharacters/town", TwentyWalking, true)
        ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Frame, town, Town, "town")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Frame, battle, Battle, "battle")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Frame, panel, Panel, "panel")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Frame, scene3d, Scene3D, "scene3d")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Frame, town_effects, TownEffects, "town_effects")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Direct, town, Town, "town")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Direct, battle, Battle, "battle")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Direct, panel, Panel, "panel")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Direct, scene3d, Scene3D, "scene3d")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Direct, town_effects, TownEffects, "town_effects")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CapturePng)->Unit(benchmark::kMillisecond);

constexpr const char* kScenes[] = {"town", "battle", "panel", "scene3d", "town_effects"};

// The frames' CPU times (medians of the repetitions) after the ratios.
void Summary(const bench_anchor::Reporter& reporter, std::FILE* out) {
    auto ms = [&](const std::string& name) {
        const double* t = reporter.Time(name);
        return t ? *t : 0.0;  // in the benchmarks' unit, the millisecond
    };
    std::fprintf(out, "\n1920 x 1080 frame to pixels through GL, CPU a frame (the direct program's)\n");
    for (const char* scene : kScenes)
        std::fprintf(out, "  %-12s %8.2f ms (%.2f ms)\n", scene, ms(std::string("BM_Frame/") + scene),
                     ms(std::string("BM_Direct/") + scene));
    std::fprintf(out, "  PNG encoding of the town's capture %8.2f ms\n", ms("BM_CapturePng"));
    std::fprintf(out, "the town's fog, projector shadow and 200 particles cost %.2f ms a frame\n",
                 ms("BM_Frame/town_effects") - ms("BM_Frame/town"));
}

}  // namespace

int main(int argc, char** argv) {
    InstallGlBackend();
    std::string error;
    if (!GlyphFace::Shared(&error)) std::fprintf(stderr, "(texts are not drawn: %s)\n", error.c_str());
    if (GlContext* context = GlContext::Shared())
        std::fprintf(stderr, "GPU: %s\n", context->Description().c_str());
    std::vector<bench_anchor::Pair> pairs;
    for (const char* scene : kScenes)
        pairs.push_back({std::string("BM_Frame/") + scene, std::string("BM_Direct/") + scene, false});
    return bench_anchor::Main(argc, argv, pairs, 5, Summary);
}
