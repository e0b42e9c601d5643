/*
 * Sets up a small physics and navigation world in C++, lets Lua snippets act on it through the
 * engine's tables, and checks the results as text. The collider and floor are placed and the
 * navigation surface is baked before the scripts create their ball and walker, so both exist in a
 * finished world. Snippets then cast lines, push the body, steer the agent and change settings,
 * and one closing frame lets the physics step show the push.
 */
#include "boot/ClientBoot.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavSource.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/RenderSettings.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"
#include "support/ScriptFixture.h"
#include "tools/packer/NavMeshBaker.h"

namespace {

// The engine's presentation classes as scripts reach them in the bound state: physics, the
// navigation module, effects and the rendering settings.
class PresentationScriptApiTest : public ScriptFixture {
  protected:
    // Scripts add components by name, so the component types are registered before any script
    // runs.
    void SetUp() override {
        ScriptFixture::SetUp();
        boot::RegisterComponentTypes();
        WriteMain("function Main() end");
        manager->InitStart();
    }
    // A snippet changes the quality level, which is shared by the whole process, so it is put back
    // here.
    void TearDown() override {
        engine::QualitySettings::Reset();
        ScriptFixture::TearDown();
    }
    std::string Run(const std::string& body) { return Eval("(function() " + body + " end)()"); }
};

}  // namespace

TEST_F(PresentationScriptApiTest, ScriptsDriveBodiesAgentsEffectsAndSettings) {
    using namespace engine;
    // The box is 1 wide and centred at x = 10, so its right face is at 10.5. It sits on layer 5,
    // which a mask selects with 1 << 5 = 32.
    SceneObject* frame = SceneObject::Create("Edge");
    frame->SetLayer(5);
    frame->GetTransform().SetPosition({10, 0, 0});
    frame->Add<BoxCollider2D>()->SetSize({1, 10});
    // A floor 1 thick and centred at y = -0.5 has its top at y = 0, the height at which the walker
    // is created.
    SceneObject* floor = SceneObject::Create("Floor");
    floor->GetTransform().SetPosition({0, -0.5f, 0});
    floor->Add<NavSource>()->size = {10, 1, 10};
    ASSERT_TRUE(BakeSurfaceNow(*SceneObject::Create("Nav")->Add<NavMeshSurface>()));
    manager->DoString(
        "E = ZarvoEngine\n"
        "ball = E.SceneObject.New('Ball') ball:AddComponent('RigidBody') "
        "ball:AddComponent('ParticleSystem')\n"
        "walker = E.SceneObject.New('Walker') walker:AddComponent('NavAgent')");
    // Finds the script's ball by name for the native check at the end; the test stops here if it
    // is absent.
    SceneObject* ball = runtime.FindActive("Ball");
    ASSERT_TRUE(ball);
    struct Case {
        const char* body;
        const char* expected;
    };
    // The line runs from x = 30 to 0 and meets the box at 10.5; mask 1 covers only layer 0 and
    // finds nothing. The agent's goal is sqrt(18), about 4.24, away, hence the test for more than
    // 4. Lua lists start at 1 while levels start at 0, so level 1 is read at index 2.
    const Case cases[] = {
        {"local h = E.Physics2D.Linecast(E.Vector2.New(30, 0), E.Vector2.New(0, 0), 32)\n"
         "return h.point.x .. ' ' .. h.collider.name",
         "10.5 Edge"},
        {"return tostring(E.Physics2D.Linecast(E.Vector2.New(30, 0), E.Vector2.New(0, 0), 1))", "nil"},
        {"local b = ball:GetComponent('RigidBody') b.useGravity = false b.mass = 2\n"
         "b:AddForce(E.Vector3.New(4, 0, 0), E.ForceMode.Impulse) return b.mass",
         "2"},
        {"local ps = ball:GetComponent('ParticleSystem') ps:Stop(true, "
         "E.ParticleSystemStopBehavior.StopEmitting)\n"
         "return tostring(ps.isEmitting) .. ' ' .. tostring(ps:IsAlive())",
         "false true"},
        {"local a = walker:GetComponent('NavAgent')\n"
         "return tostring(a.isOnNavMesh) .. ' ' .. tostring(a:SetDestination(E.Vector3.New(3, 0, 3))) .. ' ' "
         "..\n"
         "tostring(a.remainingDistance > 4) .. ' ' .. tostring(E.AI.NavAgent == getmetatable(a))",
         "true true true true"},
        {"E.QualitySettings.SetQualityLevel(1) E.RenderSettings.fog = true\n"
         "return E.QualitySettings.names[E.QualitySettings.GetQualityLevel() + 1] .. ' ' .. "
         "tostring(E.RenderSettings.fog)",
         "Low true"},
        {"return type(E.Camera.CameraCallback(function(c) end))", "userdata"},
        {"return E.VirtualInput.GetAxis('Horizontal') .. ' ' .. E.Input.GetAxis('Vertical')", "0 0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Run(c.body), c.expected) << c.body;
    runtime.Frame(0.02f);
    // An impulse of 4 on a mass of 2 gives a speed of 2 whatever the frame length; a plain force
    // over 0.02 s would give only 0.04.
    EXPECT_NEAR(ball->Get<RigidBody>()->velocity.x, 2, 1e-6f);
}
