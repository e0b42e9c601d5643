#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "engine/base/Log.h"
#include "engine/math/Mathf.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavSource.h"
#include "engine/nav/NavWorld.h"
#include "engine/world/Runtime.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"
#include "support/MathExpect.h"
#include "support/TestRuntime.h"
#include "tools/packer/NavMeshBaker.h"

using namespace engine;

namespace {

// A 20 x 20 floor (top at y 0) with a wall along x = 0 from z −10 to 4: the way from x −5 to x 5
// goes round its end. Beside it, 40 units off, an island that no path reaches.
class NavAgentTest : public ::testing::Test {
  protected:
    NavAgentTest() {
        Source("floor", {0, -0.5f, 0}, {20, 1, 20}, 0);
        Source("wall", {0, 1, -3}, {1, 4, 14}, NavGeometry::kObstacle);
        Source("island", {40, -0.5f, 0}, {6, 1, 6}, 1);
        SceneObject* o = SceneObject::Create("navigation");
        surface = o->Add<NavMeshSurface>();
        surface->settings.agentRadius = 0.3f;
        surface->settings.cellSize = 0.2f;
        EXPECT_TRUE(BakeSurfaceNow(*surface));
    }
    void Source(const char* name, Vector3 at, Vector3 size, int area) {
        SceneObject* o = SceneObject::Create(name);
        o->GetTransform().SetPosition(at);
        auto* s = o->Add<NavSource>();
        s->size = size;
        s->area = area;
    }
    NavAgent& Agent(Vector3 at) {
        SceneObject* o = SceneObject::Create("walker");
        o->GetTransform().SetPosition(at);
        auto* agent = o->Add<NavAgent>();
        agent->radius = 0.3f;
        return *agent;
    }

    testing_support::TestRuntime rt;
    LogCapture log;
    NavMeshSurface* surface = nullptr;
};

}  // namespace

TEST_F(NavAgentTest, NearestPointsWithinTheRadiusAndTheMask) {
    struct Case {
        Vector3 p;
        float radius;
        int32_t mask;
        bool found;
        Vector3 at;
    };
    const Case cases[] = {
        {{-5, 0.3f, 2}, 1.0f, NavMesh::kAllAreas, true, {-5, 0, 2}},  // just above the floor
        {{-5, 5, 2}, 1.0f, NavMesh::kAllAreas, false, {}},            // too high for 1.0
        {{-5, 5, 2}, 10.0f, NavMesh::kAllAreas, true, {-5, 0, 2}},
        {{-5, 0, 30}, 10.0f, NavMesh::kAllAreas, false, {}},             // 20 beyond the edge
        {{-5, 0, 30}, 500.0f, NavMesh::kAllAreas, true, {-5, 0, 9.5f}},  // the edge, the agent's radius in
        {{-5, 0.3f, 2}, 1.0f, 1 << 1, false, {}},                        // the floor is area 0
        {{40, 0, 0}, 1.0f, 1 << 1, true, {40, 0, 0}},                    // the island is area 1
        {{0, 3, -3}, 1.0f, NavMesh::kAllAreas, false, {}},               // on top of the wall: not walkable
    };
    for (const Case& c : cases) {
        auto hit = NavMesh::SamplePosition(c.p, c.radius, c.mask);
        ASSERT_EQ(hit.has_value(), c.found) << c.p.x << " " << c.p.y << " " << c.p.z << " r " << c.radius;
        if (!hit) continue;
        // Within the voxel grid's cells (0.2 wide, 0.1 high) and the radius the mesh keeps from edges.
        ExpectNear(hit->position, c.at, 0.3f);
        EXPECT_NEAR(hit->distance, Vector3::Distance(hit->position, c.p), 1e-4f);
        EXPECT_LE(hit->distance, c.radius);
    }
    EXPECT_EQ(NavMesh::SamplePosition({40, 0, 0}, 1.0f)->area, 1);
}

TEST_F(NavAgentTest, APathGoesRoundTheWallAndTheRemainingDistanceShrinks) {
    NavAgent& agent = Agent({-5, 0, -5});
    ASSERT_TRUE(agent.IsOnNavMesh());
    ASSERT_TRUE(agent.SetDestination({5, 0, -5}));
    ExpectNear(agent.Destination(), {5, 0, -5}, 0.25f);
    const float start = agent.RemainingDistance();
    // Round the wall's end at z 4 (plus the agent's radius): twice about sqrt(5² + 9.5²).
    EXPECT_GT(start, 21.0f);
    EXPECT_LT(start, 23.0f);

    float last = start;
    int frames = 0;
    float crossedAt = -100;
    while (agent.RemainingDistance() > 0.01f && frames < 600) {
        rt.Frame(1 / 30.0f);
        ++frames;
        const Vector3 p = agent.GetTransform().Position();
        const float now = agent.RemainingDistance();
        EXPECT_LE(now, last + 1e-3f) << "frame " << frames;
        last = now;
        if (std::fabs(p.x) < 0.5f) crossedAt = p.z;
    }
    ExpectNear(agent.GetTransform().Position(), {5, 0.1f, -5}, 0.1f);
    EXPECT_GT(crossedAt, 4.0f);  // it went round, not through
    // At 3.5 units a second the walk takes six to seven seconds.
    EXPECT_GT(frames, 180);
    EXPECT_LT(frames, 220);
    rt.Frame(1 / 30.0f);
    EXPECT_EQ(agent.Velocity().magnitude(), 0);
    ExpectNear(agent.GetTransform().Position(), {5, 0.1f, -5}, 0.1f);
    // It faces where it went: the last leg, from the wall's end down to the destination.
    const Vector3 forward = agent.GetTransform().Forward();
    EXPECT_GT(forward.x, 0.3f);
    EXPECT_LT(forward.z, -0.7f);
}

TEST_F(NavAgentTest, AStoppingDistanceEndsTheWalkShortOfTheEnd) {
    NavAgent& agent = Agent({-5, 0, 6});
    agent.stoppingDistance = 3;
    ASSERT_TRUE(agent.SetDestination({5, 0, 6}));
    rt.Frames(150, 1 / 30.0f);
    EXPECT_NEAR(agent.RemainingDistance(), 3, 0.05f);
    EXPECT_NEAR(agent.GetTransform().Position().x, 2, 0.05f);
}

// Wherever it walks, an agent that has come to rest has arrived by the rule its users ask, and one
// still on its way has not.
TEST_F(NavAgentTest, EveryWalkComesToRestArrived) {
    const Vector3 start(-5, 0, -2);
    NavAgent& agent = Agent(start);
    int walks = 0;
    for (float stop : {0.0f, 0.5f, 1.2f})
        for (int degrees = 0; degrees < 360; degrees += 30)
            for (float distance : {1.7f, 2.9f, 3.8f}) {
                SCOPED_TRACE(testing::Message()
                             << degrees << " degrees, " << distance << " units, stop " << stop);
                ASSERT_TRUE(agent.Warp(start));
                agent.stoppingDistance = stop;
                const float a = static_cast<float>(degrees) * Mathf::Deg2Rad;
                ASSERT_TRUE(agent.SetDestination(start + Vector3{std::sin(a), 0, std::cos(a)} * distance));
                EXPECT_FALSE(agent.HasArrived());
                int still = 0;
                for (int frames = 0; frames < 300 && still < 3; ++frames) {
                    const Vector3 before = agent.GetTransform().Position();
                    const bool arrived = agent.HasArrived();
                    rt.Frame(1 / 30.0f);
                    still = Vector3::Distance(before, agent.GetTransform().Position()) == 0 ? still + 1 : 0;
                    if (arrived) {
                        EXPECT_GT(still, 0) << "arrived, yet it moved on frame " << frames;
                    }
                }
                EXPECT_EQ(still, 3) << "it came to rest";
                EXPECT_TRUE(agent.HasArrived());
                EXPECT_NEAR(agent.RemainingDistance(), stop, 0.02f);
                ++walks;
            }
    EXPECT_EQ(walks, 108);
    agent.ResetPath();
    EXPECT_TRUE(agent.HasArrived()) << "without a path";
    agent.SetEnabled(false);
    EXPECT_FALSE(agent.HasArrived()) << "off the mesh";
}

TEST_F(NavAgentTest, DestinationsOffTheMeshOrOutOfReachAreRefused) {
    NavAgent& agent = Agent({-5, 0, -5});
    EXPECT_FALSE(agent.SetDestination({-5, 0, 40}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "off the navigation mesh"));
    EXPECT_FALSE(agent.SetDestination({40, 0, 0}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no path leads there"));
    EXPECT_FALSE(agent.HasPath());
    // An agent that stands nowhere near the mesh is not on it and cannot walk.
    NavAgent& lost = Agent({100, 0, 100});
    EXPECT_FALSE(lost.IsOnNavMesh());
    EXPECT_FALSE(lost.SetDestination({-5, 0, -5}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "not active on the navigation mesh"));
    EXPECT_FLOAT_EQ(lost.RemainingDistance(), 0);
}

TEST_F(NavAgentTest, WarpStopResumeAndAVelocityOfOneFrame) {
    NavAgent& agent = Agent({-5, 0, -5});
    EXPECT_TRUE(agent.Warp({-3, 0.5f, -8}));
    ExpectNear(agent.GetTransform().Position(), {-3, 0.1f, -8}, 0.1f);  // on the mesh's surface
    EXPECT_FALSE(agent.Warp({100, 0, 100}));                            // no mesh there: it stays
    ExpectNear(agent.GetTransform().Position(), {-3, 0.1f, -8}, 0.1f);
    EXPECT_TRUE(agent.IsOnNavMesh());

    ASSERT_TRUE(agent.SetDestination({-3, 0, 8}));
    rt.Frames(30, 1 / 30.0f);
    const Vector3 walked = agent.GetTransform().Position();
    EXPECT_GT(walked.z, -7.0f);
    agent.SetStopped(true);
    rt.Frames(10, 1 / 30.0f);
    ExpectNear(agent.GetTransform().Position(), walked, 1e-5f);
    EXPECT_TRUE(agent.HasPath());
    agent.SetStopped(false);
    rt.Frames(10, 1 / 30.0f);
    EXPECT_GT(agent.GetTransform().Position().z, walked.z + 0.1f);

    // A velocity set by code moves it for one frame, whatever its path says.
    agent.SetStopped(true);
    const Vector3 before = agent.GetTransform().Position();
    agent.SetVelocity({3, 0, 0});
    rt.Frame(0.1f);
    ExpectNear(agent.GetTransform().Position(), before + Vector3(0.3f, 0, 0), 1e-3f);
    rt.Frame(0.1f);
    ExpectNear(agent.GetTransform().Position(), before + Vector3(0.3f, 0, 0), 1e-3f);

    // Moved by code, it walks on from there; reset, it has no path.
    agent.SetStopped(false);
    agent.GetTransform().SetPosition({-6, 0, 0});
    rt.Frame(1 / 30.0f);
    EXPECT_TRUE(agent.HasPath());
    agent.ResetPath();
    EXPECT_FALSE(agent.HasPath());
    EXPECT_FLOAT_EQ(agent.RemainingDistance(), 0);
}

TEST_F(NavAgentTest, AgentsLeaveAMeshThatGoesAndFindOneThatComes) {
    NavAgent& agent = Agent({-5, 0, -5});
    ASSERT_TRUE(agent.IsOnNavMesh());
    surface->SetEnabled(false);
    EXPECT_FALSE(agent.IsOnNavMesh());
    EXPECT_FALSE(NavMesh::SamplePosition({-5, 0, -5}, 1));
    surface->SetEnabled(true);
    rt.Frame(1 / 30.0f);
    EXPECT_TRUE(agent.IsOnNavMesh());
}

namespace {

// The others an agent steers round, found by looking at every agent of the world.
std::vector<NavAgent*> EveryAgentLooked(const NavAgent& agent) {
    std::vector<std::pair<float, NavAgent*>> near;
    if (agent.IsOnNavMesh())
        for (const Handle<NavAgent>& h : NavWorld::Current().Agents()) {
            NavAgent* other = h.Get();
            if (!other || other == &agent || !other->IsActiveAndEnabled() ||
                other->MeshId() != agent.MeshId() || other->obstacleAvoidance == ObstacleAvoidance::None)
                continue;
            const Vector3 d = other->MeshPosition() - agent.MeshPosition();
            const float reach = agent.radius + other->radius + agent.speed * NavAgent::kAvoidanceHorizon;
            if (d.sqrMagnitude() < reach * reach) near.emplace_back(d.sqrMagnitude(), other);
        }
    std::sort(near.begin(), near.end(), [](const auto& a, const auto& b) {
        return a.first < b.first || (a.first == b.first && a.second->Sequence() < b.second->Sequence());
    });
    std::vector<NavAgent*> out;
    for (size_t i = 0; i < near.size() && i < size_t(NavAgent::kMaxNeighbours); ++i)
        out.push_back(near[i].second);
    return out;
}

// The length of the path ahead as Detour's straight path over the whole corridor gives it, summed
// from where the agent stands; the rest beyond the buffer as the crow flies.
float WholeStraightPath(const NavAgent& agent) {
    dtNavMeshQuery* query = NavWorld::Current().Query(agent.MeshId());
    if (!query || !agent.HasPath()) return 0;
    const dtPathCorridor& c = agent.Corridor();
    float straight[256 * 3];
    int count = 0;
    query->findStraightPath(c.getPos(), c.getTarget(), c.getPath(), c.getPathCount(), straight, nullptr,
                            nullptr, &count, 256);
    float length = 0;
    Vector3 from(c.getPos()[0], c.getPos()[1], c.getPos()[2]);
    for (int i = 0; i < count; ++i) {
        const Vector3 p(straight[3 * i], straight[3 * i + 1], straight[3 * i + 2]);
        length += Vector3::Distance(from, p);
        from = p;
    }
    return length + Vector3::Distance(from, Vector3(c.getTarget()[0], c.getTarget()[1], c.getTarget()[2]));
}

}  // namespace

// A seeded crowd of mixed sizes, speeds and avoidance: the neighbours the world's grid finds are
// those a look at every agent finds, in the same order, while they walk, as they join, leave, die,
// warp, and when many stand on one spot (ties of distance go to the older).
TEST_F(NavAgentTest, CrowdNeighboursAreThoseALookAtEveryAgentFinds) {
    std::mt19937 random(45);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
    std::vector<NavAgent*> crowd;
    auto join = [&] {
        NavAgent& a = Agent({uniform(-9.5f, 9.5f), 0, uniform(-9.5f, 9.5f)});
        a.radius = uniform(0.1f, 0.6f);
        a.speed = uniform(0.1f, 2.5f);
        if (uniform(0, 1) < 0.15f) a.obstacleAvoidance = ObstacleAvoidance::None;
        a.SetDestination({uniform(-9.5f, 9.5f), 0, uniform(-9.5f, 9.5f)});
        crowd.push_back(&a);
    };
    for (int i = 0; i < 160; ++i)
        join();
    auto expectSame = [&](const char* when) {
        SCOPED_TRACE(when);
        std::vector<NavAgent*> found;
        size_t withSome = 0;
        for (const Handle<NavAgent>& h : NavWorld::Current().Agents()) {
            NavAgent* a = h.Get();
            if (!a) continue;
            a->AvoidanceNeighbours(found);
            const std::vector<NavAgent*> expected = EveryAgentLooked(*a);
            ASSERT_EQ(found, expected) << "agent " << a->GetInstanceID();
            withSome += !expected.empty();
        }
        EXPECT_GT(withSome, 20u) << "a crowd, not a scattering";
    };
    expectSame("placed");
    rt.Frames(20, 1 / 30.0f);
    expectSame("walking");
    for (int i = 0; i < 12; ++i) {
        crowd[size_t(i)]->SetEnabled(false);
        join();
        crowd[size_t(20 + i)]->Warp({uniform(-9.5f, 9.5f), 0, uniform(-9.5f, 9.5f)});
        crowd[size_t(40 + i)]->radius = uniform(0.1f, 1.5f);
    }
    Runtime::Current().DestroyNow(&crowd[60]->Owner());
    Runtime::Current().DestroyNow(&crowd[61]->Owner());
    expectSame("joined, left, died, warped between frames");
    rt.Frames(10, 1 / 30.0f);
    expectSame("and walked on, some wider");
    for (int i = 70; i < 84; ++i)
        crowd[size_t(i)]->Warp({-6, 0, 6});
    expectSame("many on one spot");
}

// Seeded walks round the wall with everything that changes a path between them: the length the
// agent gives (kept until its corridor changes) is, to the bit, Detour's straight path over the
// whole corridor at that moment.
TEST_F(NavAgentTest, TheKeptPathLengthIsTheWholeStraightPathAtEveryStep) {
    std::mt19937 random(7);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
    NavAgent& agent = Agent({-5, 0, -5});
    NavAgent& other = Agent({-4, 0, -4});  // an agent to steer round now and then
    ASSERT_TRUE(other.SetDestination({5, 0, -5}));
    int checks = 0;
    auto expectWhole = [&](const char* after) {
        EXPECT_EQ(agent.RemainingDistance(), WholeStraightPath(agent)) << after;
        agent.HasArrived();
        EXPECT_EQ(agent.RemainingDistance(), WholeStraightPath(agent)) << after << ", asked again";
        ++checks;
    };
    for (int walk = 0; walk < 12; ++walk) {
        const Vector3 to(uniform(-9, 9), 0, uniform(-9, 9));
        if (!agent.SetDestination(to)) continue;
        expectWhole("a destination");
        for (int frame = 0; frame < 40; ++frame) {
            rt.Frame(1 / 30.0f);
            expectWhole("a step");
            switch (std::uniform_int_distribution<int>(0, 19)(random)) {
                case 0:
                    agent.Warp(agent.GetTransform().Position() + Vector3(uniform(-1, 1), 0, uniform(-1, 1)));
                    break;
                case 1:
                    agent.GetTransform().SetPosition(agent.GetTransform().Position() + Vector3(0.5f, 0, 0));
                    break;
                case 2:
                    agent.SetVelocity({uniform(-3, 3), 0, uniform(-3, 3)});
                    break;
                case 3:
                    agent.SetDestination({uniform(-9, 9), 0, uniform(-9, 9)});
                    break;
                case 4:
                    agent.SetStopped(!agent.IsStopped());
                    break;
                default:
                    break;
            }
            expectWhole("a change");
        }
        agent.ResetPath();
        expectWhole("a reset");
    }
    EXPECT_GT(checks, 500);
}
