#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/app/Application.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Material.h"
#include "engine/assets/Template.h"
#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"
#include "support/TestRuntime.h"

using namespace engine;
using nlohmann::json;

// The file's test types and helpers, apart from its unit's other files.
namespace primitive_mesh_test {

const Color32 kClear(0, 0, 64, 255);

// An object 5 units in front of the camera with a built-in shape in a colour, as content gives it.
json ShapeDoc(const std::string& mesh, const json& color) {
    return json{{"format", 1},
                {"root",
                 {{"name", "Shape"},
                  {"position", {0, 0, 5}},
                  {"components",
                   {{{"type", "MeshFilter"}, {"fields", {{"mesh", mesh}}}},
                    {{"type", "MeshRenderer"}, {"fields", {{"color", color}}}}}}}}};
}

class PrimitiveMeshTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterRenderComponents(ComponentRegistry::Get());
        Application::Get().device.screenWidth = 100;
        Application::Get().device.screenHeight = 100;
        auto* c = SceneObject::Create("Camera")->Add<Camera>();
        c->fieldOfView = 60;
        c->clearFlags = CameraClearFlags::SolidColor;
        c->backgroundColor = Color(0, 0, 64 / 255.0f, 1);
        // Lit by the ambient alone, white: a face shows its colour as it is.
        RenderSettings::Current().ambientLight = Color::white;
    }
    void TearDown() override { Application::Get().Reset(); }

    static SceneObject* Make(const json& doc) {
        auto t = Template::FromJson("Shape", doc);
        return t ? Instantiate(*t) : nullptr;
    }
    static int Drawn() {
        const auto& screen = RenderSystem::Current().ScreenPixels();
        int n = 0;
        for (int y = 0; y < screen->Height(); ++y)
            for (int x = 0; x < screen->Width(); ++x)
                n += screen->GetPixel(x, y) != kClear;
        return n;
    }
    static Color32 At(int x, int y) { return RenderSystem::Current().ScreenPixels()->GetPixel(x, y); }

    testing_support::TestRuntime rt;
};

// Every shape has a normal and a texture coordinate per vertex, its documented size, and every
// triangle turned outwards (the shapes are convex about their centre), so none shows its inside.
TEST_F(PrimitiveMeshTest, ShapesHaveTheirSizeNormalsAndOutwardFaces) {
    const struct {
        const char* name;
        Vector3 size;
    } cases[] = {{"Cube", {1, 1, 1}},
                 {"Plane", {1, 0, 1}},
                 {"Quad", {1, 1, 0}},
                 {"Sphere", {1, 1, 1}},
                 {"Capsule", {1, 2, 1}}};
    ASSERT_EQ(PrimitiveMesh::Names().size(), std::size(cases));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<Mesh> m = PrimitiveMesh::Find(c.name);
        ASSERT_TRUE(m);
        EXPECT_EQ(PrimitiveMesh::Find(c.name), m);  // made once, shared
        EXPECT_EQ(PrimitiveMesh::NameOf(m.get()), c.name);
        EXPECT_EQ(m->normals.size(), m->vertices.size());
        EXPECT_EQ(m->uv.size(), m->vertices.size());
        ASSERT_GE(m->triangles.size(), 6u);
        EXPECT_NEAR(m->bounds.size().x, c.size.x, 1e-4f);
        EXPECT_NEAR(m->bounds.size().y, c.size.y, 1e-4f);
        EXPECT_NEAR(m->bounds.size().z, c.size.z, 1e-4f);
        EXPECT_NEAR(m->bounds.center.magnitude(), 0, 1e-4f);
        // Flat shapes face their one side: up for the plane, back (towards -z) for the quad.
        const Vector3 side = c.size.y == 0 ? Vector3::up : c.size.z == 0 ? Vector3::back : Vector3::zero;
        int inward = 0;
        for (size_t t = 0; t + 2 < m->triangles.size(); t += 3) {
            const Vector3 a = m->vertices[size_t(m->triangles[t])],
                          b = m->vertices[size_t(m->triangles[t + 1])],
                          d = m->vertices[size_t(m->triangles[t + 2])];
            const Vector3 face = Vector3::Cross(b - a, d - a);
            const Vector3 out = side == Vector3::zero ? (a + b + d) / 3.0f : side;
            inward += Vector3::Dot(face, out) <= 0;
        }
        EXPECT_EQ(inward, 0);
    }
    EXPECT_FALSE(PrimitiveMesh::Find("cube"));
    EXPECT_EQ(PrimitiveMesh::NameOf(PrimitiveMesh::Find("Cube")->Copy().get()), "");
}

// A shape named in a template draws in the template's colour over about the area its size
// projects to: side 1 at 5 units with a 60° view is 100 / (2 · 5 · tan 30°) = 17.3 pixels across
// (a cube's front face, nearer, 19.2).
TEST_F(PrimitiveMeshTest, AShapeNamedInATemplateDrawsInItsColour) {
    const float px = 100 / (2 * 5 * std::tan(3.14159265f / 6));
    const struct {
        const char* mesh;
        float area;
    } cases[] = {{"Cube", (px * 5 / 4.5f) * (px * 5 / 4.5f)},
                 {"Quad", px * px},
                 {"Sphere", 3.14159265f * (px / 2) * (px / 2)},
                 {"Capsule", px * px + 3.14159265f * (px / 2) * (px / 2)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mesh);
        SceneObject* o = Make(ShapeDoc(c.mesh, {1, 0.5, 0}));
        ASSERT_NE(o, nullptr);
        rt.Frame();
        // Green 0.5 is 127.5 of 255, a tie that the GPU's interpolation of the vertices' equal
        // colours may tip either way: within 1.
        const Color32 centre = At(50, 50);
        EXPECT_EQ(centre.r, 255);
        EXPECT_NEAR(centre.g, 128, 1);
        EXPECT_EQ(centre.b, 0);
        EXPECT_NEAR(Drawn(), c.area, c.area * 0.1f);
        EXPECT_EQ(At(50, 50 - int(px * 1.3f)), kClear);  // above even the capsule
        auto* renderer = o->Get<MeshRenderer>();
        ASSERT_TRUE(renderer->HasOwnMaterials());
        EXPECT_EQ(renderer->SharedMaterial()->ShaderName(), MeshRenderer::kColorShader);
        rt.DestroyNow(o);
    }
}

// The shader of the colour is lit: a directional light from behind the camera adds to the
// ambient on the face turned to it.
TEST_F(PrimitiveMeshTest, TheColourIsLit) {
    RenderSettings::Current().ambientLight = Color(0.25f, 0.25f, 0.25f, 1);
    auto* sun = SceneObject::Create("Sun")->Add<Light>();
    sun->type = LightType::Directional;
    sun->intensity = 0.5f;
    Make(ShapeDoc("Cube", {1, 1, 1}));
    rt.Frame();
    EXPECT_NEAR(At(50, 50).r, 191, 1);
}

// An unknown shape is an error naming it, and nothing draws; the packer's check refuses the
// document. A colour of the wrong form is refused alike.
TEST_F(PrimitiveMeshTest, AnUnknownShapeIsLoggedAndDrawsNothing) {
    LogCapture logs;
    SceneObject* o = Make(ShapeDoc("Cubee", {1, 0, 0}));
    ASSERT_NE(o, nullptr);
    rt.Frame();
    EXPECT_TRUE(
        logs.Contains(LogLevel::Error, "[MeshFilter] Shape(Clone): there is no built-in mesh \"Cubee\""));
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "Cube, Plane, Quad, Sphere, Capsule"));
    EXPECT_FALSE(o->Get<MeshFilter>()->SharedMesh());
    EXPECT_EQ(Drawn(), 0);

    std::string error;
    EXPECT_FALSE(ValidateTemplateDocument(ShapeDoc("Cubee", {1, 0, 0}), false, &error));
    EXPECT_NE(error.find("no built-in mesh \"Cubee\""), std::string::npos) << error;
    EXPECT_FALSE(ValidateTemplateDocument(ShapeDoc("Cube", "red"), false, &error));
    EXPECT_NE(error.find("color"), std::string::npos) << error;
    EXPECT_TRUE(ValidateTemplateDocument(ShapeDoc("Sphere", {0, 1, 0, 0.5}), false, &error)) << error;
}

// A copy of a live object shares the shape and gets a colour material of its own; a mesh or a
// material that code set is shared with the copy, as the assets a template names are.
TEST_F(PrimitiveMeshTest, ACopyKeepsTheShapeAndItsOwnColour) {
    SceneObject* o = Make(ShapeDoc("Sphere", {0, 1, 0}));
    SceneObject* copy = Instantiate(*o);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Get<MeshFilter>()->SharedMesh(), PrimitiveMesh::Find("Sphere"));
    const std::shared_ptr<Material> mine = copy->Get<MeshRenderer>()->SharedMaterial();
    ASSERT_TRUE(mine);
    EXPECT_NE(mine, o->Get<MeshRenderer>()->SharedMaterial());
    EXPECT_EQ(mine->Tint(), Color::green);

    o->Get<MeshFilter>()->SetSharedMesh(PrimitiveMesh::Find("Cube")->Copy());
    o->Get<MeshRenderer>()->SetSharedMaterial(std::make_shared<Material>("Code", "Unlit/Texture"));
    SceneObject* second = Instantiate(*o);
    EXPECT_EQ(second->Get<MeshFilter>()->SharedMesh(), o->Get<MeshFilter>()->SharedMesh());
    EXPECT_EQ(second->Get<MeshRenderer>()->SharedMaterials(), o->Get<MeshRenderer>()->SharedMaterials());
}

}  // namespace primitive_mesh_test
