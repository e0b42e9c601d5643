#include <gtest/gtest.h>

#include "engine/assets/Material.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/world/Clock.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"
#include "support/TestRuntime.h"

using namespace engine;

namespace {

ParticleSystem& System(const char* name, float lifetime, Transform* parent = nullptr) {
    SceneObject* o = SceneObject::Create(name);
    if (parent) o->GetTransform().SetParent(parent, false);
    auto* ps = o->Add<ParticleSystem>();
    ps->startLifetime = lifetime;
    return *ps;
}

}  // namespace

TEST(ParticleSystemTest, AfterStopEmittingTheSystemLivesOutItsParticlesLifetime) {
    testing_support::TestRuntime rt;
    ParticleSystem& root = System("effect", 1.0f);
    ParticleSystem& child = System("sparks", 2.0f, &root.GetTransform());
    EXPECT_TRUE(root.IsPlaying());  // played on creation
    rt.Frames(10, 0.1f);
    EXPECT_NEAR(root.Time(), 1.0f, 1e-5f);

    root.Stop();  // with children, emitting stops; the particles stay
    EXPECT_FALSE(root.IsEmitting());
    EXPECT_FALSE(child.IsPlaying());
    EXPECT_TRUE(root.IsAlive(false));
    rt.Frames(9, 0.1f);
    EXPECT_TRUE(root.IsAlive(false));
    rt.Frames(2, 0.1f);  // 1.1 s: the root's particles are gone, the child's live 2 s
    EXPECT_FALSE(root.IsAlive(false));
    EXPECT_TRUE(root.IsAlive());
    EXPECT_TRUE(child.IsAlive());
    rt.Frames(10, 0.1f);
    EXPECT_FALSE(root.IsAlive());
    EXPECT_TRUE(root.IsStopped());

    // Stop and clear ends them at once; a clear leaves an emitting system emitting.
    root.Play();
    EXPECT_TRUE(child.IsEmitting());
    root.Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(root.IsAlive());
    root.Play(false);
    root.Clear();
    EXPECT_TRUE(root.IsAlive(false));
    EXPECT_FALSE(child.IsAlive(false));
}

TEST(ParticleSystemTest, SimulationSpeedAndPauseHoldTheClock) {
    testing_support::TestRuntime rt;
    ParticleSystem& ps = System("burst", 0.5f);
    ps.loop = false;
    ps.duration = 1.0f;
    ps.simulationSpeed = 0;  // a paused cut-scene holds its effects so
    rt.Frames(50, 0.1f);
    EXPECT_FLOAT_EQ(ps.Time(), 0);
    EXPECT_TRUE(ps.IsEmitting());
    ps.simulationSpeed = 2;
    rt.Frames(4, 0.1f);
    EXPECT_NEAR(ps.Time(), 0.8f, 1e-5f);
    ps.Pause();
    EXPECT_TRUE(ps.IsPaused());
    EXPECT_FALSE(ps.IsPlaying());
    rt.Frames(5, 0.1f);
    EXPECT_NEAR(ps.Time(), 0.8f, 1e-5f);
    ps.Play();  // resumes
    rt.Frames(1, 0.1f);
    EXPECT_NEAR(ps.Time(), 1.0f, 1e-5f);  // the duration: it stops emitting by itself
    EXPECT_FALSE(ps.IsEmitting());
    EXPECT_TRUE(ps.IsAlive());
    rt.Frames(3, 0.1f);  // 0.6 s of simulation later the last particles are gone
    EXPECT_FALSE(ps.IsAlive());
    // An inactive object's system is found and driven with its parent's.
    ps.Owner().SetActive(false);
    EXPECT_EQ(ps.Owner().FindAllInChildren<ParticleSystem>(true).size(), 1u);
}

TEST(ParticleSystemTest, TrailsKeepTheirTimesPointsAndTheirRenderersMaterials) {
    testing_support::TestRuntime rt;
    SceneObject* o = SceneObject::Create("blade");
    auto* trail = o->Add<TrailRenderer>();
    trail->time = 0.25f;
    for (int i = 0; i < 10; ++i) {
        o->GetTransform().SetPosition({float(i), 0, 0});
        rt.Frame(0.1f);
    }
    // Points of the last 0.25 s: the frames at 0.8, 0.9 and 1.0 (and the one at 0.75 is not there).
    ASSERT_EQ(trail->PositionCount(), 3u);
    EXPECT_EQ(trail->GetPosition(0).x, 7);
    trail->time = 1e6f;  // held
    rt.Frames(5, 0.1f);
    EXPECT_EQ(trail->PositionCount(), 8u);
    trail->Clear();
    EXPECT_EQ(trail->PositionCount(), 0u);

    trail->SetSortingLayerName("TopLayer");
    trail->sortingOrder = 4;
    EXPECT_EQ(trail->SortingLayerName(), "TopLayer");
    auto shared = std::make_shared<Material>("Trail", "Sprites/Default");
    trail->SetSharedMaterial(shared);
    auto own = trail->GetMaterial();
    EXPECT_NE(own.get(), shared.get());
    EXPECT_EQ(own->GetName(), "Trail (Instance)");
    EXPECT_EQ(trail->GetMaterial().get(), own.get());
}
