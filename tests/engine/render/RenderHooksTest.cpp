/*
 * Runs whole frames, and one camera on demand, through a test runtime, then checks what components
 * heard and what the render system recorded. Probe components append strings to the fixture's log,
 * so one vector shows both which hooks ran and in what order. Lights, projectors, effects and
 * scene settings are read from the last frame's record instead. The render system, scene settings,
 * quality level and debug shapes are reached through static calls, so a test's changes last until
 * something resets them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/assets/Material.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraEffects.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/Graphics.h"
#include "engine/render/GuiPass.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderHooks.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"
#include "support/MathExpect.h"
#include "support/TestRuntime.h"

using namespace engine;

namespace {

// Writes which camera was about to draw its object, as a mirror would ask.
class WillRenderLog : public Component, public RenderObjectHandler {
  public:
    std::vector<std::string>* log = nullptr;
    void OnWillRenderObject() override {
        Camera* c = Camera::Current();
        // The suffix reads the shared flag at the moment of the call, so it shows the flag's state
        // during the render and not when the test checks the log.
        log->push_back(GetName() + " for " + (c ? c->GetName() : "none") +
                       (RenderSystem::Current().invertCulling ? " inverted" : ""));
    }
};

// An image effect that blits through its material and writes what it was given.
class Tint : public Component, public ImageEffect {
  public:
    std::vector<std::string>* log = nullptr;
    void OnRenderImage(const std::shared_ptr<RenderTexture>& source,
                       const std::shared_ptr<RenderTexture>& destination) override {
        log->push_back(std::to_string(source->Width()) + "x" + std::to_string(source->Height()) + " to " +
                       (destination ? destination->GetName() : "screen"));
        Graphics::Blit(source, destination, nullptr);
    }
};

class RenderHooksTest : public ::testing::Test {
  protected:
    ~RenderHooksTest() override {
        // A destructor's body runs before the members are destroyed, so the log and the runtime
        // both still exist during these resets. Without the second one, the quality level set in
        // one test would carry into the next.
        Application::Get().Reset();
        QualitySettings::Reset();
    }
    Camera& MakeCamera(const std::string& name, float depth) {
        auto* c = SceneObject::Create(name)->Add<Camera>();
        c->depth = depth;
        return *c;
    }

    // Probes keep a raw pointer to this vector. It is declared before the runtime, so it is
    // destroyed after it.
    std::vector<std::string> log;
    testing_support::TestRuntime rt;
};

}  // namespace

TEST_F(RenderHooksTest, ObjectsHearEachCameraThatDrawsThemAndEffectsGetTheImage) {
    Camera& main = MakeCamera("Main", 0);
    Camera& top = MakeCamera("Top", 5);
    // Nothing in this scene is put on layer 4, so this camera renders in the frame but adds no
    // line to the log.
    top.cullingMask = 1u << 4;
    // Every layer but 3, the one the hidden object is moved to below.
    main.cullingMask = ~(1u << 3);
    SceneObject* mirror = SceneObject::Create("Mirror");
    mirror->Add<MeshRenderer>();
    mirror->Add<WillRenderLog>()->log = &log;
    SceneObject* hidden = SceneObject::Create("Hidden");
    hidden->SetLayer(3);
    hidden->Add<MeshRenderer>();
    hidden->Add<WillRenderLog>()->log = &log;
    main.Owner().Add<Tint>()->log = &log;
    main.Owner().Add<Bloom>();
    top.Owner().Add<LensFlare>()->SetEnabled(false);

    rt.Frame();
    // The object is told before the camera draws, and the image effect runs after. The destination
    // is null here, which the probe writes as "screen".
    EXPECT_EQ(log, (std::vector<std::string>{"Mirror for Main", "1920x1080 to screen"}));
    EXPECT_EQ(RenderSystem::Current().TemporariesInUse(), 0u);
    EXPECT_EQ(RenderSystem::Current().Commands().size(), 1u);  // the effect's blit
    const FrameRecord& frame = RenderSystem::Current().LastFrame();
    ASSERT_EQ(frame.cameras.size(), 2u);
    // The disabled lens flare leaves the second camera's list empty, and the custom effect is not
    // listed beside Bloom although it ran.
    EXPECT_EQ(frame.cameras[0].effects, std::vector<std::string>{"Bloom"});
    EXPECT_TRUE(frame.cameras[1].effects.empty());
    EXPECT_EQ(Camera::Current(), nullptr);

    // A render on demand hears the same, with the flag the mirror sets around it.
    log.clear();
    RenderSystem::Current().invertCulling = true;
    // With every layer let in, the object on layer 3 is now heard too. This camera has no image
    // effect, so no size line follows.
    top.cullingMask = 0xFFFFFFFFu;
    RenderSystem::Current().RenderCamera(top);
    RenderSystem::Current().invertCulling = false;
    EXPECT_EQ(log, (std::vector<std::string>{"Mirror for Top inverted", "Hidden for Top inverted"}));
}

TEST_F(RenderHooksTest, LightsProjectorsAndTheScenesLightingAreRecorded) {
    MakeCamera("Main", 0);
    SceneObject* sun = SceneObject::Create("Sun");
    sun->GetTransform().SetRotation(Quaternion::Euler(90, 0, 0));
    auto* light = sun->Add<Light>();
    light->type = LightType::Directional;
    light->intensity = 0.8f;
    light->cullingMask = 1;
    SceneObject* shadow = SceneObject::Create("Shadow");
    auto* projector = shadow->Add<Projector>();
    projector->orthographic = true;
    projector->orthographicSize = 4;
    projector->ignoreLayers = 1u << 5;
    projector->material = std::make_shared<Material>("ShadowMat", "Unlit/Texture");
    // Starts disabled so that the first frame can show it is left out; enabling it later is the
    // only change before the second frame.
    projector->SetEnabled(false);

    RenderSettings& settings = RenderSettings::Current();
    settings.fog = true;
    settings.fogMode = FogMode::Linear;
    settings.fogStartDistance = 5;
    settings.fogEndDistance = 50;
    settings.ambientLight = Color(0.3f, 0.3f, 0.3f, 1);
    RenderSettings::UpdateEnvironment();
    rt.Frame();
    const FrameRecord& frame = RenderSystem::Current().LastFrame();
    ASSERT_EQ(frame.lights.size(), 1u);
    EXPECT_EQ(frame.lights[0].type, static_cast<int>(LightType::Directional));
    EXPECT_FLOAT_EQ(frame.lights[0].intensity, 0.8f);
    // A quarter turn about x swings forward, (0, 0, 1), to straight down. The tolerance absorbs
    // the rounding of the rotation.
    ExpectNear(frame.lights[0].direction, {0, -1, 0}, 1e-5f);
    EXPECT_TRUE(frame.projectors.empty());
    EXPECT_TRUE(frame.settings.fog);
    EXPECT_FLOAT_EQ(frame.settings.fogEndDistance, 50);
    EXPECT_EQ(frame.settings.environmentUpdates, 1);

    projector->SetEnabled(true);
    rt.Frame();
    ASSERT_EQ(RenderSystem::Current().LastFrame().projectors.size(), 1u);
    EXPECT_EQ(RenderSystem::Current().LastFrame().projectors[0].ignoreLayers, 1u << 5);
    EXPECT_EQ(RenderSystem::Current().LastFrame().projectors[0].material->GetName(), "ShadowMat");

    QualitySettings::SetLevel(2);
    EXPECT_EQ(QualitySettings::Names()[size_t(QualitySettings::Level())], "Medium");
    QualitySettings::SetLevel(9);  // refused
    // The refused level leaves the earlier one in place; it is not clamped to the highest.
    EXPECT_EQ(QualitySettings::Level(), 2);
}

TEST_F(RenderHooksTest, MeshesGetFaceNormalsAndBoundsAndFiltersCopyOnFirstUse) {
    // Two triangles sharing no vertices: a floor facing up and a wall facing −z.
    auto mesh = std::make_shared<Mesh>("Quads");
    mesh->vertices = {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, 0, 2}, {0, 1, 2}, {1, 0, 2}};
    mesh->triangles = {0, 1, 2, 3, 4, 5};
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    // The floor's edges from its first vertex are (0, 0, 1) and (1, 0, 0), whose cross product is
    // (0, 1, 0). The wall's are (0, 1, 0) and (1, 0, 0), giving (0, 0, -1), so vertex order
    // decides the facing.
    ExpectNear(mesh->normals[0], {0, 1, 0}, 1e-6f);
    ExpectNear(mesh->normals[2], {0, 1, 0}, 1e-6f);
    ExpectNear(mesh->normals[4], {0, 0, -1}, 1e-6f);
    ExpectNear(mesh->bounds.max(), {1, 1, 2}, 1e-6f);

    SceneObject* o = SceneObject::Create("Quad");
    auto* renderer = o->Add<MeshRenderer>();
    auto* filter = o->Add<MeshFilter>();
    filter->SetSharedMesh(mesh);
    // The renderer was added before the filter, yet it takes its bounds from the mesh the filter
    // is given.
    ExpectNear(renderer->localBounds.max(), {1, 1, 2}, 1e-6f);
    auto own = filter->GetMesh();
    EXPECT_NE(own.get(), mesh.get());
    EXPECT_EQ(own->GetName(), "Quads Instance");
    own->vertices[0].y = 5;
    EXPECT_EQ(mesh->vertices[0].y, 0);
    // Only the first request copies; later ones return that same instance, so edits made to it are
    // kept.
    EXPECT_EQ(filter->GetMesh().get(), own.get());
}

TEST_F(RenderHooksTest, GuiButtonsTakeQueuedClicksAndDebugDrawsLiveTheirDuration) {
    GuiPass gui{rt};
    struct Buttons : Component {
        std::vector<std::string>* log = nullptr;
        void OnGuiPass() override {
            if (GuiPass::Button({10, 10, 200, 40}, "Start")) log->push_back("start");
            if (GuiPass::Button({10, 60, 200, 40}, "Quit")) log->push_back("quit");
        }
    };
    SceneObject::Create("Menu")->Add<Buttons>()->log = &log;
    rt.Frame();
    EXPECT_TRUE(log.empty());
    ASSERT_EQ(gui.Buttons().size(), 2u);
    EXPECT_EQ(gui.Buttons()[1].text, "Quit");
    // The click waits under the button's text until the next pass draws that button. Two frames
    // follow, to show that the first one uses it up.
    gui.Click("Quit");
    rt.Frame();
    rt.Frame();
    EXPECT_EQ(log, std::vector<std::string>{"quit"});  // once

    DebugDraw::DrawLine({0, 0, 0}, {1, 0, 0}, Color::red);
    DebugDraw::DrawRay({0, 0, 0}, {0, 2, 0}, Color::green, 0.1f);
    DebugDraw::DrawWireSphere({0, 0, 0}, 3, Color::blue, 1.0f);
    rt.Frame(0.05f);
    EXPECT_EQ(DebugDraw::Lines().size(), 1u);  // the one of no duration is gone after its frame
    ExpectNear(DebugDraw::Lines()[0].end, {0, 2, 0}, 0);
    // The frames add up to 0.15, past the ray's 0.1 but short of the sphere's 1.0.
    rt.Frame(0.1f);
    EXPECT_TRUE(DebugDraw::Lines().empty());
    EXPECT_EQ(DebugDraw::Spheres().size(), 1u);
}
