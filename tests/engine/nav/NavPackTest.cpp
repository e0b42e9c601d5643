/*
 * Follows navigation meshes from scene text or plain boxes through the baker and packer into
 * Detour tiles, then through ValidateNavMeshData and NavMeshSurface to the queries of NavMesh and
 * NavAgent. Other tests damage a freshly baked tile and expect the check to refuse it, because
 * Detour follows the counts and indices stored in a tile as they stand. Those patches work on raw
 * bytes at offsets derived from the tile's header, so they depend on the layout of Detour's
 * structs. Surfaces add their meshes to one shared world, so what a query finds depends on which
 * surfaces are alive.
 */
#include <gtest/gtest.h>

#include <DetourNavMesh.h>

#include <array>
#include <cstring>
#include <functional>
#include <limits>
#include <random>

#include "engine/app/Application.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/NavMeshAsset.h"
#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavComponents.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/scene/BundleSceneSource.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneSource.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/world/Runtime.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"
#include "support/BundleTestSupport.h"
#include "support/TempFolder.h"
#include "support/TestRuntime.h"
#include "tools/packer/BundlePacker.h"
#include "tools/packer/NavMeshBaker.h"

using namespace engine;

namespace {

// A scene with a surface and a 10 x 10 floor at height y (its mesh named `mesh` when given).
std::string SceneText(float y, const char* mesh = "") {
    // The floor box is 1 thick and centred 0.5 below its parent, which puts its top at y. The
    // height sits on the parent, so the bake has to combine both transforms to get it right.
    return R"({"format": 1, "roots": [
      {"name": "Navigation", "components": [{"type": "NavMeshSurface",
         "fields": {"navMesh": ")" +
           std::string(mesh) + R"(", "agentRadius": 0.3, "cellSize": 0.25}}]},
      {"name": "Ground", "position": [0, )" +
           std::to_string(y) + R"(, 0], "children": [
         {"name": "Floor", "position": [0, -0.5, 0],
          "components": [{"type": "NavSource", "fields": {"size": [10, 1, 10], "area": 0}}]}]}]})";
}

class NavPackTest : public ::testing::Test {
  protected:
    // Scene text names components by type, so the navigation types are registered before any test
    // packs or loads a scene.
    NavPackTest() { RegisterNavComponents(ComponentRegistry::Get()); }
    // This body runs before the members are destroyed, so the application is reset while the
    // runtime, folder and log capture still exist.
    ~NavPackTest() override { Application::Get().Reset(); }
    // The tile of a 6 x 6 floor, as the packer bakes it.
    static std::string FloorTile() {
        // A failed bake is reported with EXPECT_TRUE, as ASSERT_TRUE cannot be used in a function
        // that returns a value. The caller then gets an empty string, which the check of the mesh
        // refuses.
        NavGeometry floor;
        floor.AddBox(Matrix4x4::identity, {0, -0.5f, 0}, {6, 1, 6}, 0);
        std::string why;
        auto data = BakeNavMesh(floor, {}, why);
        EXPECT_TRUE(data) << why;
        return data.value_or("");
    }

    testing_support::TestRuntime rt;
    TempFolder dir;
    LogCapture log;
    bundle_test::Cleanup cleanup;
};

}  // namespace

TEST_F(NavPackTest, ThePackerBuildsEachScenesMeshAndTheSceneLoadsIt) {
    TempFolder src;
    // The three floors lie at heights 2, 5 and -1, so the y of a query's answer tells which
    // scene's mesh gave it.
    src.Write("scenes/town.vbdl/Town.scene.json", SceneText(2));
    src.Write("scenes/town.vbdl/Guild.scene.json", SceneText(5, "GuildWalk"));
    src.Write("Scenes/Start.scene.json", SceneText(-1));
    PackResult r = BundlePacker::Pack({src.Path(), dir / "out"});
    ASSERT_TRUE(r.ok) << r.error;

    AssetBundle* town = AssetBundle::OpenFile(dir / "out/server/Android/scenes/town.vbdl");
    ASSERT_TRUE(town);
    EXPECT_TRUE(town->IsSceneBundle());
    // The names come back in alphabetical order, not in the order the files were written.
    EXPECT_EQ(town->SceneNames(), (std::vector<std::string>{"Guild", "Town"}));
    // Town's surface names no mesh, so its mesh is stored under the scene's name; Guild's is
    // stored under the name its surface gives.
    auto mesh = town->LoadAsset<NavMeshAsset>("Town");
    ASSERT_TRUE(mesh);
    std::string why;
    EXPECT_TRUE(ValidateNavMeshData(mesh->Data(), why)) << why;
    EXPECT_TRUE(town->LoadAsset<NavMeshAsset>("GuildWalk"));

    SceneManager scenes(rt);
    scenes.AddSource(std::make_shared<BundleSceneSource>(*town));
    scenes.AddSource(std::make_shared<FolderSceneSource>(dir / "out/package/scenes"));
    ASSERT_TRUE(scenes.LoadScene("Town"));
    auto hit = NavMesh::SamplePosition({1, 3, 1}, 2);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->position.y, 2, 0.2f);
    // Additively, the guild's mesh joins; unloading the town takes its mesh away.
    ASSERT_TRUE(scenes.LoadScene("Guild", SceneLoadMode::Additive));
    // From y 5.5 a radius of 1 reaches the floor at 5 but not the town's at 2, so only the guild's
    // mesh can answer.
    EXPECT_NEAR(NavMesh::SamplePosition({1, 5.5f, 1}, 1)->position.y, 5, 0.2f);
    EXPECT_TRUE(scenes.UnloadScene("Town"));
    // This point lay on the town's floor. The guild's floor is 3 higher, outside the radius, so a
    // miss shows that the town's mesh has gone.
    EXPECT_FALSE(NavMesh::SamplePosition({1, 2, 1}, 1));
    // The package's own scene and its mesh file beside it.
    EXPECT_TRUE(files::Exists(dir / "out/package/scenes/Start.navmesh"));
    ASSERT_TRUE(scenes.LoadScene("Start"));
    EXPECT_NEAR(NavMesh::SamplePosition({0, 0, 0}, 2)->position.y, -1, 0.2f);
    EXPECT_FALSE(log.Contains(LogLevel::Error, "navigation"));
}

TEST_F(NavPackTest, AMeshThatCannotBeBuiltFailsThePack) {
    TempFolder src;
    // The surface has no NavSource in its scene, so the bake gets no geometry. The pack as a whole
    // must fail, with an error naming both the scene file and the reason.
    src.Write("a.vbdl/Empty.scene.json", R"({"format": 1, "roots": [
      {"name": "N", "components": [{"type": "NavMeshSurface"}]}]})");
    PackResult r = BundlePacker::Pack({src.Path(), dir / "out"});
    EXPECT_FALSE(r.ok);
    EXPECT_NE(
        r.error.find(
            "Empty.scene.json: its navigation mesh cannot be built (there is no geometry to build from)"),
        std::string::npos)
        << r.error;
    // A bad setting is refused by the check of the document, naming it.
    src.Write("a.vbdl/Empty.scene.json", R"({"format": 1, "roots": [
      {"name": "N", "components": [{"type": "NavMeshSurface", "fields": {"cellSize": "big"}}]}]})");
    // The second write replaced the scene at the same path, so this pack sees only the bad
    // setting.
    r = BundlePacker::Pack({src.Path(), dir / "out"});
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("cellSize"), std::string::npos) << r.error;
    // A package scene's mesh is a file beside it: its name may not lead out of the folder.
    TempFolder package;
    package.Write("Scenes/Start.scene.json", SceneText(0, "../../escaped"));
    r = BundlePacker::Pack({package.Path(), dir / "out2"});
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("the navigation mesh name \"../../escaped\" is no file name"), std::string::npos)
        << r.error;
    EXPECT_FALSE(files::Exists(dir / "escaped.navmesh"));
}

TEST_F(NavPackTest, DamagedMeshBytesAreRefusedBeforeDetourReadsThem) {
    const std::optional<std::string> data = FloorTile();
    std::string why;
    // The undamaged tile has to pass first; otherwise the refusals below would prove nothing.
    ASSERT_TRUE(ValidateNavMeshData(*data, why)) << why;

    // The header's counts fix the exact length of the tile, so even a loss of four bytes at the
    // end shows.
    std::string shorter = data->substr(0, data->size() - 4);
    EXPECT_FALSE(ValidateNavMeshData(shorter, why));
    EXPECT_NE(why.find("bytes long where its header counts"), std::string::npos) << why;
    std::string foreign = *data;
    // XOR with a nonzero value is sure to change the byte, whatever it was. The header starts with
    // Detour's magic number, so the tile no longer passes for one.
    foreign[0] ^= 0x55;
    EXPECT_FALSE(ValidateNavMeshData(foreign, why));
    EXPECT_FALSE(ValidateNavMeshData("", why));
    // A polygon corner past the vertices.
    std::string bent = *data;
    dtMeshHeader header;
    std::memcpy(&header, bent.data(), sizeof header);
    // The polygons follow the header and the vertices, each part rounded up to a multiple of four
    // bytes (13 would become 16). A vertex is three floats, 12 bytes.
    const size_t polys =
        ((sizeof(dtMeshHeader) + 3) & ~size_t(3)) + ((12 * size_t(header.vertCount) + 3) & ~size_t(3));
    dtPoly poly;
    std::memcpy(&poly, bent.data() + polys, sizeof poly);
    // Valid corners run from 0 to vertCount - 1, so vertCount itself is the first index out of
    // range.
    poly.verts[0] = static_cast<unsigned short>(header.vertCount);
    std::memcpy(bent.data() + polys, &poly, sizeof poly);
    EXPECT_FALSE(ValidateNavMeshData(bent, why));
    EXPECT_EQ(why, "a polygon names a corner it does not have");

    SceneObject* o = SceneObject::Create("navigation");
    auto* surface = o->Add<NavMeshSurface>();
    EXPECT_FALSE(surface->SetData(shorter));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "the navigation mesh is refused"));
    // The surface that refused the short tile still accepts a good one afterwards.
    EXPECT_TRUE(surface->SetData(*data));
    EXPECT_TRUE(surface->Loaded());
}

// The parts of a tile, as Detour lays them out, for patching one field at a time.
struct TileParts {
    explicit TileParts(std::string& bytes) : data(bytes) {
        std::memcpy(&header, data.data(), sizeof header);
        auto align = [](size_t n) { return (n + 3) & ~size_t(3); };
        // Each part starts where the one before it ends, so the order of these lines is the order
        // in the tile. A part left out or swapped would shift every offset after it.
        verts = align(sizeof(dtMeshHeader));
        polys = verts + align(12 * size_t(header.vertCount));
        links = polys + align(sizeof(dtPoly) * size_t(header.polyCount));
        details = links + align(sizeof(dtLink) * size_t(header.maxLinkCount));
        detailVerts = details + align(sizeof(dtPolyDetail) * size_t(header.detailMeshCount));
        tris = detailVerts + align(12 * size_t(header.detailVertCount));
        nodes = tris + align(4 * size_t(header.detailTriCount));
    }
    // Copies a T out of the bytes, lets the callback change it, and copies it back. Using memcpy
    // avoids reading through a cast pointer into the string's characters. T must be trivially
    // copyable, and the caller keeps at + sizeof(T) within the string.
    template <class T, class F>
    void Patch(size_t at, F change) {
        T value;
        std::memcpy(&value, data.data() + at, sizeof value);
        change(value);
        std::memcpy(data.data() + at, &value, sizeof value);
    }
    // Changes the header inside the tile's bytes, not the header member.
    void Header(const std::function<void(dtMeshHeader&)>& change) { Patch<dtMeshHeader>(0, change); }
    std::string& data;
    dtMeshHeader header;
    size_t verts, polys, links, details, detailVerts, tris, nodes;
};

// Every field Detour trusts is checked before it reads the tile: each damage, alone, is refused
// with its reason, and the crash inputs kept as fixtures are refused too.
TEST_F(NavPackTest, EveryFieldDetourTrustsIsCheckedBeforeItReadsTheTile) {
    const std::string baked = FloorTile();
    std::string why;
    ASSERT_TRUE(ValidateNavMeshData(baked, why)) << why;
    // NaN compares false with everything, so a test written as value < low || value > high would
    // let it through. The cases using it make sure the check catches it.
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    // The patch gets a fresh copy of the tile, and reason is a part of the expected message.
    // Matching it shows that the tile was refused for this damage and not for a side effect.
    struct Case {
        const char* damage;
        std::function<void(TileParts&)> patch;
        const char* reason;
    };
    // Overwrites one whole detail triangle, which is four bytes: three corners and a byte of edge
    // flags.
    auto tri = [](TileParts& t, int index, std::array<unsigned char, 4> corners) {
        std::memcpy(t.data.data() + t.tris + 4 * size_t(index), corners.data(), 4);
    };
    const Case cases[] = {
        {"no links", [](TileParts& t) { t.Header([](dtMeshHeader& h) { h.maxLinkCount = 0; }); }, "links"},
        {"a tile off (0, 0)", [](TileParts& t) { t.Header([](dtMeshHeader& h) { h.x = 3; }); }, "(0, 0)"},
        {"a NaN climb", [](TileParts& t) { t.Header([&](dtMeshHeader& h) { h.walkableClimb = kNaN; }); },
         "agent size"},
        {"NaN bounds", [](TileParts& t) { t.Header([&](dtMeshHeader& h) { h.bmin[1] = kNaN; }); }, "bounds"},
        {"bounds far away", [](TileParts& t) { t.Header([](dtMeshHeader& h) { h.bmax[0] = 1e20f; }); },
         "bounds"},
        {"bounds inside out",
         [](TileParts& t) { t.Header([](dtMeshHeader& h) { h.bmin[1] = h.bmax[1] + 1; }); }, "bounds"},
        {"no width", [](TileParts& t) { t.Header([](dtMeshHeader& h) { h.bmax[0] = h.bmin[0]; }); }, "width"},
        {"a tree quantisation beyond 16 bits",
         [](TileParts& t) { t.Header([](dtMeshHeader& h) { h.bvQuantFactor = 1e6f; }); }, "quantisation"},
        {"a NaN corner", [](TileParts& t) { t.Patch<float>(t.verts + 4, [&](float& f) { f = kNaN; }); },
         "reach"},
        {"a corner far away", [](TileParts& t) { t.Patch<float>(t.verts, [](float& f) { f = -1e30f; }); },
         "reach"},
        {"a polygon repeating a corner",
         [](TileParts& t) { t.Patch<dtPoly>(t.polys, [](dtPoly& p) { p.verts[1] = p.verts[0]; }); },
         "repeats a corner"},
        {"a polygon without detail triangles",
         [](TileParts& t) { t.Patch<dtPolyDetail>(t.details, [](dtPolyDetail& d) { d.triCount = 0; }); },
         "no detail triangle"},
        {"a detail triangle repeating a corner",
         [&](TileParts& t) {
             // 0x15 is binary 01 01 01, the boundary flag for each of the three edges, so the
             // repeated corner 0 is the only thing wrong.
             tri(t, 0, {0, 0, 2, 0x15});
         },
         "repeats a corner"},
        {"detail triangles without a boundary edge",
         [&](TileParts& t) {
             // The fourth byte of a triangle holds its edge flags. Clearing it in every triangle
             // removes all boundary edges and leaves the corners as baked.
             for (int i = 0; i < t.header.detailTriCount; ++i)
                 t.data[t.tris + 4 * size_t(i) + 3] = 0;
         },
         "boundary"},
        {"a tree escape of INT_MIN",
         [](TileParts& t) {
             // A negative i tells Detour how many nodes to skip, as -i. INT_MIN has no positive
             // counterpart in an int, so negating it would overflow.
             t.Patch<dtBVNode>(t.nodes, [](dtBVNode& n) { n.i = std::numeric_limits<int>::min(); });
         },
         "tree node"},
        {"a tree escape past its end",
         [](TileParts& t) {
             // With n nodes, skipping n + 1 from the first one lands beyond even the end position
             // n.
             t.Patch<dtBVNode>(t.nodes, [&](dtBVNode& n) { n.i = -(t.header.bvNodeCount + 1); });
         },
         "tree node"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damage);
        std::string damaged = baked;
        // Works directly on the damaged string, so the patch is already in it when the check runs.
        TileParts parts(damaged);
        c.patch(parts);
        EXPECT_FALSE(ValidateNavMeshData(damaged, why));
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    }

    for (const char* fixture :
         {"navmesh-detail-repeated-corners.navmesh", "navmesh-tree-escape-intmin.navmesh"}) {
        SCOPED_TRACE(fixture);
        auto bytes =
            files::ReadBytes(std::string(CLIENT_SOURCE_DIR) + "/tests/fixtures/bad-input/" + fixture);
        ASSERT_TRUE(bytes);
        SceneObject* o = SceneObject::Create("navigation");
        // Goes through the surface and not the check alone, so SetData itself has to turn the
        // bytes away.
        EXPECT_FALSE(o->Add<NavMeshSurface>()->SetData(*bytes));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "the navigation mesh is refused"));
        rt.DestroyNow(o);
    }
}

// Points and boxes from scripts reach Detour only within navigation's reach: a box of any size
// finds the floor, a point beyond the reach finds nothing.
TEST_F(NavPackTest, QueriesBeyondTheReachOfNavigationFindNothing) {
    SceneObject* o = SceneObject::Create("navigation");
    ASSERT_TRUE(o->Add<NavMeshSurface>()->SetData(FloorTile()));
    EXPECT_TRUE(NavMesh::SamplePosition({0, 0, 0}, 1e30f));
    EXPECT_TRUE(NavMesh::SamplePosition({9e5f, 0, 0}, 1e6f));
    // The radius of 1e30 would cover the distance to the floor easily, so the miss comes from the
    // point itself. With the line before, the limit must lie between 9e5 and 2e6.
    EXPECT_FALSE(NavMesh::SamplePosition({2e6f, 0, 0}, 1e30f));
    SceneObject* walker = SceneObject::Create("walker");
    auto* agent = walker->Add<NavAgent>();
    // The walker stands at the origin, on the floor, and is on the mesh as soon as it is added,
    // with no frame run. The refused destination below leaves it able to take a good one.
    ASSERT_TRUE(agent->IsOnNavMesh());
    EXPECT_FALSE(agent->SetDestination({1e30f, 0, 0}));
    EXPECT_TRUE(agent->SetDestination({2, 0, 2}));
}

// Damaged tiles either fail the check or load and answer queries without reading outside their
// bytes (the sanitizers watch): bytes flipped at random places of a real tile.
TEST_F(NavPackTest, RandomlyDamagedTilesAreRefusedOrSafeToQuery) {
    // The block stands in the middle of the floor, between the walker's start at (-3, -3) and its
    // goal at (3, 3), so a path has to bend round it.
    NavGeometry ground;
    ground.AddBox(Matrix4x4::identity, {0, -0.5f, 0}, {8, 1, 8}, 0);
    ground.AddBox(Matrix4x4::identity, {0, 1, 0}, {2, 3, 2}, NavGeometry::kObstacle);
    std::string why;
    auto data = BakeNavMesh(ground, {}, why);
    ASSERT_TRUE(data) << why;
    // The fixed seed repeats the same damage on every run with one standard library. The
    // distributions may give other values with another library.
    std::mt19937 random(99);
    std::uniform_int_distribution<size_t> at(0, data->size() - 1);
    // One to four bytes are overwritten. A place can come up twice and a new byte can equal the
    // old, so a copy may differ in fewer bytes or not at all.
    std::uniform_int_distribution<int> byte(0, 255), flips(1, 4);
    int accepted = 0;
    for (int round = 0; round < 400; ++round) {
        std::string damaged = *data;
        for (int i = flips(random); i > 0; --i)
            damaged[at(random)] = static_cast<char>(byte(random));
        if (!ValidateNavMeshData(damaged, why)) continue;
        ++accepted;
        SceneObject* o = SceneObject::Create("navigation");
        auto* surface = o->Add<NavMeshSurface>();
        if (surface->SetData(damaged)) {
            // The answer is not checked, since a damaged mesh may give any. What counts is that
            // the calls come back without a bad read.
            NavMesh::SamplePosition({-3, 0, -3}, 5);
            SceneObject* walker = SceneObject::Create("walker");
            walker->GetTransform().SetPosition({-3, 0, -3});
            auto* agent = walker->Add<NavAgent>();
            // A few frames make the agent follow its path, which reads more of the tile than
            // finding it does.
            if (agent->SetDestination({3, 0, 3})) rt.Frames(3, 0.1f);
            rt.DestroyNow(walker);
        }
        // The surface goes before the next round, so that each round's queries meet only that
        // round's tile.
        rt.DestroyNow(o);
    }
    // Without an accepted tile the queries above would never have run, and the test would pass
    // without testing them.
    EXPECT_GT(accepted, 0);  // flips of plain coordinates pass the check
}
