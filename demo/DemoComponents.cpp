#include "demo/DemoComponents.h"

#include "demo/paths/SphereBehaviour.h"
#include "demo/scenes/DialogueSceneTest.h"
#include "demo/scenes/PhysicsDemos.h"
#include "demo/scenes/TestGame.h"
#include "demo/scenes/Water.h"
#include "demo/scenes/WaterGrid.h"
#include "demo/voronoi/VoronoiTestScenes.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "shell/ClassOffer.h"

void RegisterDemoComponents(engine::ComponentRegistry& registry) {
    using engine::fields::Member;
    using engine::fields::RefList;
    shell::RegisterOfferedComponents("demo", registry);
    registry.Register<WaterGrid>("WaterGrid")
        .Field(Member("size", &WaterGrid::size))
        .Field(Member("cell", &WaterGrid::cell))
        .Field(Member("color", &WaterGrid::color));
    registry.Register<TestGame>("TestGame");
    registry.Register<Water>("Water")
        .Field(Member("waveFrequency", &Water::waveFrequency))
        .Field(Member("waveHeight", &Water::waveHeight))
        .Field(Member("waveLength", &Water::waveLength))
        .Field(Member("edgeBlend", &Water::edgeBlend))
        .Field(Member("forceFlatShading", &Water::forceFlatShading));
    registry.Register<Body>("Body");
    registry.Register<Spawner>("Spawner")
        .Ref("obj", &Spawner::obj)
        .Field(Member("spawnRate", &Spawner::spawnRate))
        .Field(Member("forceMultiplier", &Spawner::forceMultiplier));
    registry.Register<StartForce>("StartForce").Field(Member("force", &StartForce::force));
    registry.Register<World>("World");
    registry.Register<Rotate>("Rotate");
    registry.Register<CameraRotate>("CameraRotate")
        .Ref("target", &CameraRotate::target)
        .Field(Member("speedMod", &CameraRotate::speedMod));
    registry.Register<SphereBehaviour>("SphereBehaviour");
    registry.Register<TestScript>("TestScript").Field(Member("max", &TestScript::max));
    registry.Register<TestScript2>("TestScript2")
        .Field(RefList("movingObjects", &TestScript2::movingObjects));
    registry.Register<DialogueSceneTest>("DialogueSceneTest")
        .Field(Member("DialogueID", &DialogueSceneTest::DialogueID))
        .Field(Member("TamerMode", &DialogueSceneTest::TamerMode))
        .Field(Member("ActorScale", &DialogueSceneTest::ActorScale))
        .Field(Member("ActorIDMin", &DialogueSceneTest::ActorIDMin))
        .Field(Member("ActorIDMax", &DialogueSceneTest::ActorIDMax))
        .Field(Member("RenderTextureSizeRatio", &DialogueSceneTest::RenderTextureSizeRatio))
        .Field(Member("ModelRotate", &DialogueSceneTest::ModelRotate))
        .Field(Member("ActorID", &DialogueSceneTest::ActorID))
        .Field(Member("TamerID", &DialogueSceneTest::TamerID))
        .Field(Member("ActorPos", &DialogueSceneTest::ActorPos))
        .Field(Member("RawImageSize", &DialogueSceneTest::RawImageSize))
        .Field(Member("RawImageAnchoredPosition", &DialogueSceneTest::RawImageAnchoredPosition))
        .Field(Member("ModelPosToCamera", &DialogueSceneTest::ModelPosToCamera))
        .Field(Member("antiAliasing", &DialogueSceneTest::antiAliasing));
}
