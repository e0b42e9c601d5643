// Models read from glTF binaries that the tests write: a strip of four vertices skinned to two
// joints (a hip and a leg above it) with a walk clip that moves the leg and a turn clip that turns
// the hip in one step; the models beyond the limits and the damaged files are refused with one line.
#include <gtest/gtest.h>

#include <cstring>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/anim/AnimSystem.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Model.h"
#include "engine/app/Application.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Material.h"
#include "engine/assets/Texture.h"
#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"
#include "support/BundleTestSupport.h"
#include "support/TempFolder.h"
#include "support/TestRuntime.h"
#include "tools/packer/BundlePacker.h"

using namespace engine;
using nlohmann::json;

namespace {

// A glTF binary under construction: the document and its one binary buffer.
struct Gltf {
    json doc = {{"asset", {{"version", "2.0"}}}};
    std::string bin;

    int View(const void* data, size_t bytes) {
        while (bin.size() % 4)
            bin.push_back('\0');
        json& views = doc["bufferViews"];
        views.push_back({{"buffer", 0}, {"byteOffset", bin.size()}, {"byteLength", bytes}});
        bin.append(static_cast<const char*>(data), bytes);
        return int(views.size() - 1);
    }
    int Floats(const std::vector<float>& v, const char* type, size_t perElement) {
        json& accessors = doc["accessors"];
        accessors.push_back({{"bufferView", View(v.data(), v.size() * 4)},
                             {"componentType", 5126},
                             {"count", v.size() / perElement},
                             {"type", type}});
        return int(accessors.size() - 1);
    }
    int Bytes(const std::vector<uint8_t>& v, const char* type, size_t perElement) {
        json& accessors = doc["accessors"];
        accessors.push_back({{"bufferView", View(v.data(), v.size())},
                             {"componentType", 5121},
                             {"count", v.size() / perElement},
                             {"type", type}});
        return int(accessors.size() - 1);
    }
    int Shorts(const std::vector<uint16_t>& v) {
        json& accessors = doc["accessors"];
        accessors.push_back({{"bufferView", View(v.data(), v.size() * 2)},
                             {"componentType", 5123},
                             {"count", v.size()},
                             {"type", "SCALAR"}});
        return int(accessors.size() - 1);
    }

    std::string Glb() const { return Glb(""); }
    // With JSON text put in before the document's members (text of any depth).
    std::string Glb(const std::string& before) const {
        json d = doc;
        std::string b = bin;
        while (b.size() % 4)
            b.push_back('\0');
        d["buffers"] = json::array({{{"byteLength", b.size()}}});
        std::string text = d.dump();
        text.insert(1, before);
        while (text.size() % 4)
            text.push_back(' ');
        std::string out;
        auto u32 = [&](uint32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); };
        out += "glTF";
        u32(2);
        u32(uint32_t(12 + 8 + text.size() + 8 + b.size()));
        u32(uint32_t(text.size()));
        out += "JSON";
        out += text;
        u32(uint32_t(b.size()));
        out.append("BIN\0", 4);
        out += b;
        return out;
    }
};

// The two-joint strip: Root > Body (the skinned mesh "Strip") and Root > Hip > Leg (the joints,
// the leg one unit up). The strip runs from x 0 to 1 and y 0 to 2; its lower vertices follow the
// hip, its upper ones the leg. "walk" moves the leg from (0, 1, 0) to (2, 1, 0) over a second,
// linearly; "turn" turns the hip a quarter about z at its second key, in one step.
Gltf TwoJoints() {
    Gltf g;
    const int position = g.Floats({0, 0, 0, 1, 0, 0, 0, 2, 0, 1, 2, 0}, "VEC3", 3);
    const int uv = g.Floats({0, 0, 1, 0, 0, 1, 1, 1}, "VEC2", 2);
    const int joints = g.Bytes({0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}, "VEC4", 4);
    const int weights = g.Floats({1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}, "VEC4", 4);
    const int indices = g.Shorts({0, 1, 2, 1, 3, 2});
    const int binds = g.Floats({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0,  0, 1,   // the hip at the origin
                                1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -1, 0, 1},  // the leg one up
                               "MAT4", 16);
    const int times = g.Floats({0, 1}, "SCALAR", 1);
    const int moves = g.Floats({0, 1, 0, 2, 1, 0}, "VEC3", 3);
    const int turns = g.Floats({0, 0, 0, 1, 0, 0, 0.70710678f, 0.70710678f}, "VEC4", 4);
    g.doc["nodes"] = json::array({{{"name", "Root"}, {"children", {1, 2}}},
                                  {{"name", "Body"}, {"mesh", 0}, {"skin", 0}},
                                  {{"name", "Hip"}, {"children", {3}}},
                                  {{"name", "Leg"}, {"translation", {0, 1, 0}}}});
    g.doc["scenes"] = json::array({{{"nodes", {0}}}});
    g.doc["materials"] =
        json::array({{{"name", "Red"}, {"pbrMetallicRoughness", {{"baseColorFactor", {1, 0, 0, 1}}}}}});
    g.doc["meshes"] = json::array(
        {{{"name", "Strip"},
          {"primitives",
           {{{"attributes",
              {{"POSITION", position}, {"TEXCOORD_0", uv}, {"JOINTS_0", joints}, {"WEIGHTS_0", weights}}},
             {"indices", indices},
             {"material", 0}}}}}});
    g.doc["skins"] = json::array({{{"joints", {2, 3}}, {"inverseBindMatrices", binds}}});
    g.doc["animations"] =
        json::array({{{"name", "walk"},
                      {"samplers", {{{"input", times}, {"output", moves}, {"interpolation", "LINEAR"}}}},
                      {"channels", {{{"sampler", 0}, {"target", {{"node", 3}, {"path", "translation"}}}}}}},
                     {{"name", "turn"},
                      {"samplers", {{{"input", times}, {"output", turns}, {"interpolation", "STEP"}}}},
                      {"channels", {{{"sampler", 0}, {"target", {{"node", 2}, {"path", "rotation"}}}}}}}});
    return g;
}

std::shared_ptr<Model> Read(const std::string& bytes, std::string* whyOut = nullptr) {
    std::string why;
    auto model = ReadModel("Hero", bytes, why);
    if (whyOut) *whyOut = why;
    return model;
}

// Where a point of the bind pose goes with the renderer's joints (each vertex of the strip
// follows one joint whole).
Vector3 Skinned(const SkinnedMeshRenderer& r, int joint, Vector3 p) {
    return r.JointMatrices().at(size_t(joint)).MultiplyPoint3x4(p);
}

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class ModelTest : public ::testing::Test {
  protected:
    void SetUp() override { RegisterAnimationAssetKinds(); }
    void TearDown() override { Application::Get().Reset(); }
    testing_support::TestRuntime rt;
    LogCapture log;
};

}  // namespace

// The file's parts in the engine's space: z negated (so triangles wind the other way), v counted
// from the bottom, the tree parents
// first, the skin's joints and bind poses, the clips by their names; parts found by name.
TEST_F(ModelTest, ReadsMeshesSkinsNodesAndClips) {
    std::string why;
    auto model = Read(TwoJoints().Glb(), &why);
    ASSERT_TRUE(model) << why;
    ASSERT_EQ(model->nodes.size(), 4u);
    EXPECT_EQ(model->PathOf(3), "Root/Hip/Leg");
    EXPECT_EQ(model->nodes[3].position, Vector3(0, 1, 0));
    ASSERT_EQ(model->meshes.size(), 1u);
    const Mesh& strip = *model->meshes[0].mesh;
    EXPECT_EQ(strip.vertices.size(), 4u);
    EXPECT_EQ(strip.triangles, (std::vector<int>{0, 2, 1, 1, 2, 3})) << "mirrored, each triangle turns";
    EXPECT_EQ(strip.uv[0], Vector2(0, 1));
    ASSERT_EQ(strip.boneWeights.size(), 4u);
    EXPECT_EQ(strip.boneWeights[2].boneIndex[0], 1);
    EXPECT_FLOAT_EQ(strip.boneWeights[2].weight[0], 1);
    ASSERT_EQ(strip.bindposes.size(), 2u);
    EXPECT_EQ(strip.bindposes[1].MultiplyPoint3x4({0, 1, 0}), Vector3(0, 0, 0));
    EXPECT_EQ(model->meshes[0].material->Tint(), Color::red);
    ASSERT_EQ(model->skins.size(), 1u);
    EXPECT_EQ(model->skins[0].joints, (std::vector<int>{2, 3}));
    ASSERT_EQ(model->clips.size(), 2u);
    EXPECT_EQ(model->clips[0]->GetName(), "walk");
    EXPECT_FLOAT_EQ(model->clips[0]->Length(), 1);
    EXPECT_EQ(model->FindMesh("STRIP"), model->meshes[0].mesh);
    EXPECT_EQ(model->FindClip("turn"), model->clips[1]);
    EXPECT_EQ(model->FindClip("run"), nullptr);
}

// Played to its end the walk clip leaves the leg at its last key, halfway it is halfway (linear);
// the upper vertices follow the leg, the lower ones stay with the hip. The turn clip holds the
// hip's first key until its second (a step), then turns it.
TEST_F(ModelTest, PlayingAClipMovesTheJointsAndTheSkinnedVertices) {
    auto model = Read(TwoJoints().Glb());
    ASSERT_TRUE(model);
    SceneObject* root = InstantiateModel(*model);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->GetName(), "Hero(Clone)");
    Transform* leg = root->GetTransform().FindChildPath("Root/Hip/Leg");
    Transform* hip = root->GetTransform().FindChildPath("Root/Hip");
    Transform* body = root->GetTransform().FindChildPath("Root/Body");
    ASSERT_TRUE(leg && hip && body);
    auto* skin = body->Owner().Get<SkinnedMeshRenderer>();
    ASSERT_TRUE(skin);
    ASSERT_EQ(skin->bones.size(), 2u);
    EXPECT_EQ(skin->bones[1].Get(), leg);
    ExpectNear(Skinned(*skin, 1, {0, 2, 0}), {0, 2, 0});

    auto* animation = root->Get<Animation>();
    ASSERT_TRUE(animation);
    ASSERT_TRUE(animation->Play("walk"));
    rt.Frames(25);  // half a second
    ExpectNear(leg->LocalPosition(), {1, 1, 0});
    ExpectNear(Skinned(*skin, 1, {1, 2, 0}), {2, 2, 0});
    rt.Frames(35);
    ExpectNear(leg->LocalPosition(), {2, 1, 0});
    ExpectNear(Skinned(*skin, 1, {0, 2, 0}), {2, 2, 0});
    ExpectNear(Skinned(*skin, 0, {1, 0, 0}), {1, 0, 0});

    ASSERT_TRUE(animation->Play("turn"));
    rt.Frames(25);
    EXPECT_EQ(hip->LocalRotation(), Quaternion::identity) << "a step holds its key";
    rt.Frames(35);
    // The file's quarter turn about its z, mirrored into the engine's space.
    const Quaternion quarter(0, 0, 0.70710678f, 0.70710678f);
    EXPECT_EQ(hip->LocalRotation(), quarter);
    ExpectNear(Skinned(*skin, 1, {0, 2, 0}), quarter * Vector3(2, 2, 0));
}

// Drawn by the GL renderer: the strip's upper edge moves right with the leg, so a pixel right of
// the strip is covered after the walk and one at its upper left is not.
TEST_F(ModelTest, TheVertexProgramSkinsTheStripInACapture) {
    Application::Get().device.screenWidth = 100;
    Application::Get().device.screenHeight = 100;
    auto* camera = SceneObject::Create("Camera")->Add<Camera>();
    camera->fieldOfView = 60;
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color(0, 0, 64 / 255.0f, 1);
    const Color32 clear(0, 0, 64, 255);
    auto model = Read(TwoJoints().Glb());
    ASSERT_TRUE(model);
    SceneObject* root = InstantiateModel(*model);
    ASSERT_TRUE(root);
    // At 5 units a unit is 100 / (2 * 5 tan 30°) = 17.3 pixels; the strip spans x -1.5 .. -0.5 and
    // y -1 .. 1 in the world, its upper edge after the walk x 0.5 .. 1.5.
    root->GetTransform().SetPosition({-1.5f, -1, 5});
    auto pixel = [](float x, float y) {
        return RenderSystem::Current().ScreenPixels()->GetPixel(int(50 + x * 17.32f), int(50 - y * 17.32f));
    };
    rt.Frame();
    EXPECT_NE(pixel(-1.0f, 0.8f), clear) << "the strip in its bind pose";
    EXPECT_EQ(pixel(1.0f, 0.8f), clear);
    root->Get<Animation>()->Play("walk");
    rt.Frames(60);
    EXPECT_EQ(pixel(-1.0f, 0.8f), clear);
    EXPECT_NE(pixel(1.0f, 0.8f), clear) << "the upper vertices moved with the leg";
    EXPECT_NE(pixel(-1.0f, -0.9f), clear) << "the lower ones stayed with the hip";
}

// Beyond the limits and damaged: each refused with its reason, never read in part.
TEST_F(ModelTest, ModelsBeyondTheLimitsAndDamagedFilesAreRefused) {
    const std::string good = TwoJoints().Glb();
    struct Case {
        const char* what;
        std::string bytes;
        const char* why;
    };
    auto edited = [](auto edit) {
        Gltf g = TwoJoints();
        edit(g);
        return g.Glb();
    };
    std::vector<Case> cases = {
        {"65 joints", edited([](Gltf& g) {
             for (int i = 0; i < 63; ++i) {
                 g.doc["nodes"].push_back({{"name", "J" + std::to_string(i)}});
                 g.doc["skins"][0]["joints"].push_back(4 + i);
             }
             g.doc["skins"][0].erase("inverseBindMatrices");
         }),
         "skin 0 has 65 joints, more than the 64 a skin may have"},
        {"65537 vertices", edited([](Gltf& g) {
             std::vector<float> v(65537 * 3, 0.0f);
             g.doc["meshes"][0]["primitives"][0]["attributes"] = {{"POSITION", g.Floats(v, "VEC3", 3)}};
             g.doc["meshes"][0]["primitives"][0].erase("indices");
         }),
         "mesh \"Strip\" has 65537 vertices, more than the 65536 a mesh may have"},
        {"an image too large", edited([](Gltf& g) {
             // A PNG's signature and header: 4096 x 1 pixels (only its size is read).
             const unsigned char png[] = {0x89, 'P', 'N', 'G', 13,  10, 26, 10,   0, 0, 0,
                                          13,   'I', 'H', 'D', 'R', 0,  0,  0x10, 0, 0, 0,
                                          0,    1,   8,   6,   0,   0,  0,  0,    0, 0, 0};
             g.doc["images"] =
                 json::array({{{"bufferView", g.View(png, sizeof png)}, {"mimeType", "image/png"}}});
         }),
         "its image 0 is 4096 x 1 pixels, more than the 2048 x 2048 a model's image may be"},
        {"257 mesh parts", edited([](Gltf& g) {
             json& parts = g.doc["meshes"][0]["primitives"];
             for (int i = 0; i < 256; ++i)
                 parts.push_back(parts[0]);
         }),
         "it has 257 mesh parts, more than the 256 a model may have"},
        {"more vertices in all than a model may have", edited([](Gltf& g) {
             // Five parts of one accessor, each within a part's limit: the strip's 4 and 5 x 65535.
             const json part = {
                 {"attributes", {{"POSITION", g.Floats(std::vector<float>(65535 * 3, 0.0f), "VEC3", 3)}}}};
             g.doc["meshes"].push_back({{"name", "Big"}, {"primitives", {part, part, part, part, part}}});
         }),
         "its mesh parts have 327679 vertices in all, more than the 262144 a model may have"},
        {"copies for further skins beyond the vertices", edited([](Gltf& g) {
             // One part of 65535 vertices drawn with five skins: copied four times.
             const json part = {
                 {"attributes", {{"POSITION", g.Floats(std::vector<float>(65535 * 3, 0.0f), "VEC3", 3)}}}};
             g.doc["meshes"].push_back({{"name", "Big"}, {"primitives", {part}}});
             for (int i = 1; i <= 5; ++i) {
                 g.doc["skins"].push_back({{"joints", {2, 3}}});
                 g.doc["nodes"].push_back({{"name", "Big" + std::to_string(i)}, {"mesh", 1}, {"skin", i}});
             }
         }),
         "its mesh parts have 327679 vertices in all, more than the 262144 a model may have"},
        {"an accessor without a buffer view",
         edited([](Gltf& g) { g.doc["accessors"][1].erase("bufferView"); }),
         "mesh \"Strip\" texture coordinates: accessor 1 has no buffer view (its data would be all zeros)"},
        {"truncated", good.substr(0, good.size() - 40), "it is truncated"},
        {"the binary chunk cut",
         [&] {
             // The header's length follows the cut, the chunk's own does not.
             std::string b = good.substr(0, good.size() - 4);
             const uint32_t length = uint32_t(b.size());
             std::memcpy(b.data() + 8, &length, 4);
             return b;
         }(),
         "its binary chunk is damaged or truncated"},
        {"no glTF", "just some bytes that are not a model", "it is no glTF binary"},
        {"JSON nested without end",
         TwoJoints().Glb("\"extras\": " + std::string(200000, '[') + std::string(200000, ']') + ","),
         "its JSON nests deeper than 64 levels"},
        {"damaged JSON",
         [&] {
             std::string b = good;
             b[20] = '!';
             return b;
         }(),
         ""},
        {"an accessor beyond its buffer", edited([](Gltf& g) { g.doc["accessors"][0]["count"] = 400; }),
         "mesh \"Strip\" positions: accessor 0 reaches beyond its buffer"},
        {"joints not one per vertex", edited([](Gltf& g) { g.doc["accessors"][2]["count"] = 3; }),
         "mesh \"Strip\": its joints are not one per vertex"},
        {"a view beyond its buffer", edited([](Gltf& g) { g.doc["accessors"][3]["byteOffset"] = 8; }),
         "reaches beyond its buffer"},
        {"an index beyond the vertices", edited([](Gltf& g) {
             g.doc["meshes"][0]["primitives"][0]["indices"] = g.Shorts({0, 1, 9});
         }),
         "mesh \"Strip\": an index names no vertex"},
        {"a loop of nodes", edited([](Gltf& g) {
             g.doc["nodes"].push_back({{"name", "A"}, {"children", {5}}});
             g.doc["nodes"].push_back({{"name", "B"}, {"children", {4}}});
         }),
         "its nodes form a loop"},
        {"a node of two parents", edited([](Gltf& g) { g.doc["nodes"][3]["children"] = {2}; }),
         "node 2 has two parents"},
        {"a joint the skin lacks", edited([](Gltf& g) { g.doc["skins"][0]["joints"] = {2}; }),
         "mesh \"Strip\" names a joint its skin does not have"},
        {"keys that do not match",
         edited([](Gltf& g) { g.doc["animations"][0]["samplers"][0]["output"] = 0; }),
         "animation \"walk\": a channel's values do not match its times"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string why;
        EXPECT_FALSE(Read(c.bytes, &why));
        EXPECT_FALSE(why.empty());
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
    }
    // From a bundle: one error line naming the asset, and nothing loaded.
    bundle_test::Cleanup cleanup;
    AssetBundle* bundle = AssetBundle::OpenBytes(bundle_test::Zip(
        {{"index.json",
          R"({"format":"gcbundle","version":1,"name":"chars.vbdl","assets":[{"name":"Hero","kind":"model","entry":"a/0"}]})"},
         {"a/0", good.substr(0, 100)}}));
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->LoadAsset("Hero", AssetKind::Model), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Cannot load asset \"Hero\" of bundle \"chars.vbdl\": it is truncated"));
}

// The packer carries a model that reads and refuses one beyond the limits in one line naming the
// file; the packed model loads from its bundle by its kind.
TEST_F(ModelTest, ThePackerCarriesModelsAndRefusesThoseTheClientWould) {
    TempFolder dir;
    Gltf many = TwoJoints();
    for (int i = 0; i < 63; ++i)
        many.doc["skins"][0]["joints"].push_back(3);
    many.doc["skins"][0].erase("inverseBindMatrices");
    Gltf parts = TwoJoints();
    for (int i = 0; i < 256; ++i)
        parts.doc["meshes"][0]["primitives"].push_back(parts.doc["meshes"][0]["primitives"][0]);
    const struct {
        const char* file;
        std::string glb;
        const char* says;
    } refused[] = {
        {"chars.vbdl/Many.glb", many.Glb(),
         "Many.glb: skin 0 has 65 joints, more than the 64 a skin may have"},
        {"chars.vbdl/Parts.glb", parts.Glb(),
         "Parts.glb: it has 257 mesh parts, more than the 256 a model may have"},
    };
    for (const auto& c : refused) {
        TempFolder src;
        src.Write(c.file, c.glb);
        PackResult r = BundlePacker::Pack({src.Path(), dir / "out"});
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.error.find(c.says), std::string::npos) << r.error;
    }
    TempFolder src;
    src.Write("chars.vbdl/Hero.glb", TwoJoints().Glb());
    PackResult r = BundlePacker::Pack({src.Path(), dir / "out"});
    ASSERT_TRUE(r.ok) << r.error;
    bundle_test::Cleanup cleanup;
    AssetBundle* bundle = AssetBundle::OpenFile(dir / "out/server/Android/chars.vbdl");
    ASSERT_TRUE(bundle);
    auto model = bundle->LoadAsset<Model>("Hero");
    ASSERT_TRUE(model);
    EXPECT_TRUE(model->FindClip("walk"));
}

// The reader's fuzz seeds at the limits on a whole model (tests/fixtures/models/make_limit_seeds.py)
// are refused with their lines, so the fuzzer starts from the limits themselves.
TEST_F(ModelTest, TheLimitSeedsAreRefusedWithTheirLines) {
    const struct {
        const char* seed;
        const char* why;
    } cases[] = {
        {"parts-257.glb", "it has 257 mesh parts, more than the 256 a model may have"},
        {"vertices-in-all.glb",
         "its mesh parts have 264000 vertices in all, more than the 262144 a model may have"},
        {"no-buffer-view.glb",
         "mesh \"Many\" positions: accessor 0 has no buffer view (its data would be all zeros)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seed);
        const auto bytes = files::ReadBytes(std::string("fuzz/seeds/model_read_fuzz/") + c.seed);
        ASSERT_TRUE(bytes);
        std::string why;
        EXPECT_FALSE(Read(*bytes, &why));
        EXPECT_EQ(why, c.why);
    }
}

// The committed fixture (tests/fixtures/models/make_two_joints.py, also the reader's fuzz seed)
// carries every vertex attribute and a cubic-spline clip: "bob" raises the hip along the file's
// tangents, y(0.5) = 0.125 * 1 + 0.5 * 0.5 - 0.125 * 1 = 0.25 by the Hermite basis, 0.5 at its end.
TEST_F(ModelTest, TheFixtureReadsWithEveryAttributeAndACubicClip) {
    const auto bytes = files::ReadBytes("fuzz/seeds/model_read_fuzz/two-joints.glb");
    ASSERT_TRUE(bytes);
    std::string why;
    auto model = Read(*bytes, &why);
    ASSERT_TRUE(model) << why;
    const Mesh& strip = *model->meshes.at(0).mesh;
    EXPECT_EQ(strip.normals.at(0), Vector3(0, 0, -1));
    EXPECT_EQ(strip.tangents.at(0), Vector4(1, 0, 0, -1)) << "mirrored, the bitangent's sign turns";
    EXPECT_EQ(strip.colors.size(), 4u);
    ASSERT_TRUE(model->FindClip("bob"));
    SceneObject* root = InstantiateModel(*model);
    ASSERT_TRUE(root);
    Transform* hip = root->GetTransform().FindChildPath("Root/Hip");
    ASSERT_TRUE(hip);
    model->FindClip("bob")->SampleAnimation(*root, 0.5f);
    ExpectNear(hip->LocalPosition(), {0, 0.25f, 0});
    model->FindClip("bob")->SampleAnimation(*root, 1.0f);
    ExpectNear(hip->LocalPosition(), {0, 0.5f, 0});
}

// The demo's models (assets/models, made by scripts/make-demo-models.py) read whole: their images
// are files beside them, named by URI, which a model does not read; the characters' skins and
// clips come through, and playing a clip moves a joint.
TEST_F(ModelTest, TheDemosModelsRead) {
    struct Case {
        const char* file;
        size_t joints;
        std::vector<std::string> clips;
    };
    const Case cases[] = {
        {"hero.glb", 7, {"idle", "walk", "run", "attack"}},
        {"enemy.glb", 7, {"idle", "attack", "hit"}},
        {"ground.glb", 0, {}},
        {"house_a.glb", 0, {}},
        {"house_b.glb", 0, {}},
        {"guild_hall.glb", 0, {}},
        {"isle_ground.glb", 0, {}},
        {"volcano.glb", 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const auto bytes = files::ReadBytes(std::string("assets/models/") + c.file);
        ASSERT_TRUE(bytes);
        std::string why;
        auto model = Read(*bytes, &why);
        ASSERT_TRUE(model) << why;
        EXPECT_FALSE(model->meshes.empty());
        EXPECT_EQ(model->skins.empty() ? 0u : model->skins[0].joints.size(), c.joints);
        for (const std::string& clip : c.clips)
            EXPECT_TRUE(model->FindClip(clip)) << clip;
        if (c.clips.empty()) continue;
        SceneObject* root = InstantiateModel(*model);
        ASSERT_TRUE(root);
        std::vector<Quaternion> before;
        for (int joint : model->skins[0].joints)
            before.push_back(root->GetTransform().FindChildPath(model->PathOf(joint))->LocalRotation());
        root->Get<Animation>()->Play(c.clips.back());
        rt.Frames(10);
        bool moved = false;
        for (size_t j = 0; j < before.size(); ++j)
            moved |= !(root->GetTransform()
                           .FindChildPath(model->PathOf(model->skins[0].joints[j]))
                           ->LocalRotation() == before[j]);
        EXPECT_TRUE(moved) << "playing " << c.clips.back() << " turns a joint";
    }
}

// A mesh of two primitives gives two parts, the second drawn by a child named after it; an image
// named by URI (here a file that is not there) is passed over, so the model still reads.
TEST_F(ModelTest, AMeshOfTwoPrimitivesAndAnImageByUri) {
    Gltf g = TwoJoints();
    json second = g.doc["meshes"][0]["primitives"][0];
    second["attributes"].erase("JOINTS_0");
    second["attributes"].erase("WEIGHTS_0");
    g.doc["meshes"][0]["primitives"].push_back(second);
    g.doc["nodes"][1].erase("skin");
    g.doc["images"] = json::array({{{"uri", "missing.png"}}});
    g.doc["textures"] = json::array({{{"source", 0}}});
    g.doc["materials"][0]["pbrMetallicRoughness"]["baseColorTexture"] = {{"index", 0}};
    std::string why;
    auto model = Read(g.Glb(), &why);
    ASSERT_TRUE(model) << why;
    ASSERT_EQ(model->meshes.size(), 2u);
    EXPECT_EQ(model->meshes[1].name, "Strip#2");
    EXPECT_EQ(model->FindMesh("strip#2"), model->meshes[1].mesh);
    SceneObject* root = InstantiateModel(*model);
    ASSERT_TRUE(root);
    Transform* part2 = root->GetTransform().FindChildPath("Root/Body/Strip#2");
    ASSERT_TRUE(part2);
    ASSERT_TRUE(part2->Owner().Get<MeshFilter>());
    EXPECT_EQ(part2->Owner().Get<MeshFilter>()->SharedMesh(), model->meshes[1].mesh);
    // Without a skin the first part draws as a plain mesh too.
    ASSERT_TRUE(root->GetTransform().FindChildPath("Root/Body")->Owner().Get<MeshRenderer>());
}

// A template names the model's mesh part and its clip by reference: the packer checks the part
// (one the model lacks is refused, the model's meshes listed), and at run time the template's
// filter draws the model's mesh and its Animation holds the model's clip under the part's name.
TEST_F(ModelTest, ReferencesNameAModelsMeshAndClipByPart) {
    RegisterRenderComponents(ComponentRegistry::Get());
    RegisterAnimationComponents(ComponentRegistry::Get());
    auto prop = [](const std::string& part) {
        return R"({"format": 1, "root": {"name": "Prop", "components": [
            {"type": "MeshRenderer", "fields": {}},
            {"type": "MeshFilter", "fields": {"mesh": {"$asset": {"bundle": "chars.vbdl", "name": "Hero", "part": ")" +
               part + R"("}}}},
            {"type": "Animation", "fields": {"clips": [{"$asset": {"bundle": "chars.vbdl", "name": "Hero", "part": "walk"}}]}}]}})";
    };
    TempFolder dir;
    {
        TempFolder src;
        src.Write("chars.vbdl/Hero.glb", TwoJoints().Glb());
        src.Write("ui.vbdl/Prop.template.json", prop("Nope"));
        PackResult r = BundlePacker::Pack({src.Path(), dir / "out"});
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.error.find("the model has no mesh \"Nope\" (its meshes: Strip)"), std::string::npos)
            << r.error;
    }
    TempFolder src;
    src.Write("chars.vbdl/Hero.glb", TwoJoints().Glb());
    src.Write("ui.vbdl/Prop.template.json", prop("strip"));
    PackResult r = BundlePacker::Pack({src.Path(), dir / "out"});
    ASSERT_TRUE(r.ok) << r.error;
    bundle_test::Cleanup cleanup;
    AssetBundle* chars = AssetBundle::OpenFile(dir / "out/server/Android/chars.vbdl");
    AssetBundle* ui = AssetBundle::OpenFile(dir / "out/server/Android/ui.vbdl");
    ASSERT_TRUE(chars && ui);
    auto model = chars->LoadAsset<Model>("Hero");
    ASSERT_TRUE(model);
    auto t = ui->LoadAsset("Prop", AssetKind::Template);
    ASSERT_TRUE(t);
    SceneObject* made = Instantiate(*t);
    ASSERT_TRUE(made);
    ASSERT_TRUE(made->Get<MeshFilter>());
    EXPECT_EQ(made->Get<MeshFilter>()->SharedMesh(), model->FindMesh("Strip"));
    EXPECT_EQ(made->Get<Animation>()->GetClip("walk"), model->FindClip("walk").get());
}
