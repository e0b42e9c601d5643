/*
 * Drives the engine's Lua bindings with short script snippets and checks what scripts see of
 * cameras, ray casts, input and bit masks. The fixture registers the wrapped classes and starts a
 * Lua state; the tests then build scene objects in C++, run a snippet and compare its result as
 * text. Data also crosses the other way: a Lua function is called as a C++ delegate, and masks
 * assigned by scripts are read back from the C++ objects. Registration has to come before the
 * state starts and before any snippet runs.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/AppWraps.h"
#include "engine/app/Application.h"
#include "engine/base/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/input/InputWraps.h"
#include "engine/lua/LuaDelegate.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaState.h"
#include "engine/lua/LuaWrap.h"
#include "engine/lua/ScriptReader.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavWraps.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWraps.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderWraps.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"
#include "engine/world/WorldWraps.h"
#include "support/TestRuntime.h"

using namespace engine;
using namespace engine::lua;

namespace {

// A state with the engine classes scripts use for picking: the screen, cameras, colliders, ray
// casts and input, placed as the module tree places them.
class RaycastScriptTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetConsoleEnabled(false);
        reader.AddSearchPath(std::string(CLIENT_SOURCE_DIR) + "/engine/lua/lib");
        state = std::make_unique<LuaState>();
        Registrar r(state->L());
        // The unnamed module is the root, and the two named ones are opened and closed inside it
        // in turn. Each BeginModule needs its EndModule, or later classes would land in the wrong
        // table.
        r.BeginModule(nullptr);
        r.BeginModule("ZarvoEngine");
        for (auto wrap :
             {ObjectWrap, SceneObjectWrap, ComponentWrap, TransformWrap, ScreenWrap, CameraWrap, ColliderWrap,
              BoxColliderWrap, SphereColliderWrap, RaycastHitWrap, PhysicsWrap, InputWrap, TouchWrap,
              TouchPhaseWrap, LightWrap, ProjectorWrap, NavAgentWrap, RigidBodyWrap})
            wrap(r);
        r.EndModule();
        r.BeginModule("System");
        // Registered under System, which is why the delegate test reaches it as
        // System.Action_ZarvoEngine_RaycastHits.
        RaycastHitsActionWrap(r);
        r.EndModule();
        r.EndModule();
        state->Start();
    }
    void TearDown() override { Application::Get().Reset(); }

    // Runs the body as a Lua function and returns its first result as text, so nil comes back as
    // "nil". The body must return something, since tostring raises an error when given no value. A
    // Lua error becomes a string starting with "error: ", so a failed comparison shows the
    // message.
    std::string Eval(const std::string& body) {
        try {
            state->DoString("__result = tostring((function() " + body + " end)())");
        } catch (const std::exception& e) {
            return std::string("error: ") + e.what();
        }
        lua_getglobal(state->L(), "__result");
        // The text is copied before the pop, because Lua guarantees the pointer only while the
        // value is on the stack.
        std::string s = lua_tostring(state->L(), -1);
        lua_pop(state->L(), 1);
        return s;
    }

    // Declared first because input is built from it. Members are destroyed in reverse order, so
    // the Lua state goes first and the runtime last.
    testing_support::TestRuntime rt;
    InputSystem input{rt};
    LogCapture logs;
    ScriptReader reader;
    std::unique_ptr<LuaState> state;
};

}  // namespace

TEST_F(RaycastScriptTest, ScriptsPickThroughTheMainCamera) {
    // No camera exists yet, so the main camera must read as nil and not raise an error.
    EXPECT_EQ(Eval("return ZarvoEngine.Camera.main"), "nil");
    SceneObject* camObject = SceneObject::Create("Main Camera");
    camObject->SetTag("MainCamera");
    camObject->GetTransform().SetPosition({0, 0, -10});
    camObject->Add<Camera>();
    SceneObject* crate = SceneObject::Create("crate");
    crate->Add<BoxCollider>();
    SceneObject* ghost = SceneObject::Create("ghost");
    ghost->Add<BoxCollider>()->SetSize({3, 3, 3});
    // Layer 2 is left out of a ray cast that gives no mask, so the ghost shows up only in the
    // cases that pass every layer.
    ghost->SetLayer(2);

    // The cases run in order on one scene, so the field of view set to 40 stays for those after
    // it; the rays through the screen centre (960, 540) don't depend on it. The crate's face at z
    // = -0.5 is 9.5 from the camera, yet the distance is 9.20 because the ray starts 0.3 in front
    // of it. With every layer, RaycastAll lists the crate first, as it was created first, while
    // Raycast returns the ghost, whose face at z = -1.5 is nearer.
    const struct {
        const char* body;
        const char* expected;
    } cases[] = {
        {"return ZarvoEngine.Screen.width .. 'x' .. ZarvoEngine.Screen.height .. '@' .. "
         "ZarvoEngine.Screen.dpi",
         "1920x1080@320"},
        {"local c = ZarvoEngine.Camera.main return c.name .. ' ' .. tostring(c.orthographic) .. ' ' .. "
         "c.fieldOfView",
         "Main Camera false 60"},
        {"local c = ZarvoEngine.Camera.main c.fieldOfView = 40 return c.fieldOfView", "40"},
        {"return #ZarvoEngine.Camera.allCameras", "1"},
        {"local ray = ZarvoEngine.Camera.main:ScreenPointToRay(Vector3.New(960, 540, 0))\n"
         "local hits = ZarvoEngine.Physics.RaycastAll(ray)\n"
         "return #hits .. ' ' .. hits[1].collider.name .. ' ' .. string.format('%.2f', hits[1].distance)",
         "1 crate 9.20"},
        {"local ray = ZarvoEngine.Camera.main:ScreenPointToRay(Vector3.New(960, 540, 0))\n"
         "local hits = ZarvoEngine.Physics.RaycastAll(ray, 100, ZarvoEngine.Physics.AllLayers)\n"
         "return hits[1].transform.name .. ' ' .. hits[2].transform.name",
         "crate ghost"},
        {"local ray = ZarvoEngine.Camera.main:ScreenPointToRay(Vector3.New(960, 540, 0))\n"
         "return tostring(ZarvoEngine.Physics.Raycast(ray, 1)) .. ' ' .. ZarvoEngine.Physics.Raycast(ray, "
         "100, -1).collider.name",
         "nil ghost"},
        {"local p = ZarvoEngine.Camera.main:WorldToScreenPoint(Vector3.New(0, 0, 0)) return p.x .. ',' .. "
         "p.y .. ',' .. p.z",
         "960,540,10"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Eval(c.body), c.expected) << c.body;
}

TEST_F(RaycastScriptTest, ScriptsReadTheFramesInput) {
    input.TouchDown(7, {12, 34});
    input.KeyDown(27);
    // The touch and the key are fed in before the frame, and the frame makes them the input that
    // scripts read.
    rt.Frame();
    EXPECT_EQ(Eval("return ZarvoEngine.Input.touchCount"), "1");
    // GetTouch takes a zero-based index, not a finger id: finger 7 is touch 0.
    EXPECT_EQ(
        Eval("local t = ZarvoEngine.Input.GetTouch(0) return t.fingerId .. ' ' .. t.position.x .. ' ' .. "
             "tostring(t.phase == ZarvoEngine.TouchPhase.Began)"),
        "7 12 true");
    // No mouse event was sent: the touch also counts as mouse button 0, and its position as the
    // mouse position.
    EXPECT_EQ(Eval("return ZarvoEngine.Input.GetKeyDown(27) and ZarvoEngine.Input.GetMouseButtonDown(0)"),
              "true");
    EXPECT_EQ(Eval("return ZarvoEngine.Input.mousePosition.y"), "34");
    // pcall returns false and then the message, and select(2, ...) keeps the message. With one
    // touch, only index 0 is valid.
    EXPECT_EQ(Eval("return select(2, pcall(ZarvoEngine.Input.GetTouch, 3))"),
              "touch index 3 out of range (1 touches)");
}

TEST_F(RaycastScriptTest, TheRaycastHitsDelegateTakesAHitArray) {
    SceneObject::Create("crate")->Add<BoxCollider>()->GetTransform().SetPosition({0, 0, 5});
    state->DoString(
        "cb = System.Action_ZarvoEngine_RaycastHits(function(hits) got = #hits .. hits[1].collider.name "
        "end)");
    lua_getglobal(state->L(), "cb");
    // The callable is made from the function at the top of the stack and is still used after the
    // pop, so it must not depend on that stack slot.
    auto fn = ToDelegate<void(std::vector<std::shared_ptr<RaycastHit>>)>(state->L(), -1);
    lua_pop(state->L(), 1);
    std::vector<std::shared_ptr<RaycastHit>> hits;
    // Each hit is copied into a shared object of its own, because the delegate's parameter is an
    // array of shared pointers.
    for (RaycastHit& h : Physics::RaycastAll(Ray(Vector3::zero, Vector3::forward)))
        hits.push_back(std::make_shared<RaycastHit>(h));
    fn(hits);
    EXPECT_EQ(Eval("return got"), "1crate");
}

// A mask or set of flags given by a script is the number's 32 bits, as the script's bit library
// makes them: -1 and bit.bnot(0) are every bit (a camera given one draws every layer, not none),
// and so is 0xFFFFFFFF written out; bit 31 comes as bit.lshift(1, 31) (negative) or as 2^31.
TEST_F(RaycastScriptTest, MasksFromScriptsAreTheNumbersThirtyTwoBits) {
    SceneObject* probe = SceneObject::Create("Probe");
    auto* camera = probe->Add<Camera>();
    auto* light = probe->Add<Light>();
    auto* projector = probe->Add<Projector>();
    auto* agent = probe->Add<NavAgent>();
    auto* body = probe->Add<RigidBody>();
    // Pushes the C++ object itself under a global name, so that a script's assignment can be read
    // back through the C++ pointer.
    auto global = [this](const char* name, auto* object) {
        Push(state->L(), object);
        lua_setglobal(state->L(), name);
    };
    global("camera", camera);
    global("light", light);
    global("projector", projector);
    global("agent", agent);
    global("body", body);
    // The getter reads the member anew on each call, after the script has written it. areaMask is
    // cast so that all five fields compare as unsigned bits.
    struct Field {
        const char* name;
        std::function<uint32_t()> bits;
    } const fields[] = {
        {"camera.cullingMask", [&] { return camera->cullingMask; }},
        {"light.cullingMask", [&] { return light->cullingMask; }},
        {"projector.ignoreLayers", [&] { return projector->ignoreLayers; }},
        {"agent.areaMask", [&] { return static_cast<uint32_t>(agent->areaMask); }},
        {"body.constraints", [&] { return body->constraints; }},
    };
    const struct {
        const char* number;
        uint32_t bits;
    } numbers[] = {
        {"-1", 0xFFFFFFFFu},          {"bit.bnot(0)", 0xFFFFFFFFu},
        {"0xFFFFFFFF", 0xFFFFFFFFu},  {"bit.lshift(1, 31)", 0x80000000u},
        {"2147483648", 0x80000000u},  {"bit.bnot(bit.lshift(1, 5))", ~(1u << 5)},
        {"bit.bor(32, 256)", 0x120u}, {"0", 0u},
        {"4294967296 + 3", 3u},  // the bit library's reading: modulo 2^32
    };
    for (const Field& f : fields)
        for (const auto& n : numbers) {
            // An assignment yields no value, so the snippet returns 'set'; a binding that rejects
            // the number would give an "error: " text instead.
            EXPECT_EQ(Eval(std::string(f.name) + " = " + n.number + " return 'set'"), "set")
                << f.name << " = " << n.number;
            EXPECT_EQ(f.bits(), n.bits) << f.name << " = " << n.number;
        }

    // A ray cast's mask the same way: bit 31 written as 2^31 selects layer 31 alone.
    SceneObject* near = SceneObject::Create("near");
    near->Add<BoxCollider>()->GetTransform().SetPosition({0, 0, 5});
    SceneObject* far = SceneObject::Create("far");
    far->Add<BoxCollider>()->GetTransform().SetPosition({0, 0, 9});
    // The far box is behind the near one, so a mask that also let the near box's layer through
    // would return "near".
    far->SetLayer(31);
    const char* ray = "local ray = Ray.New(Vector3.New(0, 0, 0), Vector3.New(0, 0, 1)) ";
    EXPECT_EQ(
        Eval(std::string(ray) + "return ZarvoEngine.Physics.Raycast(ray, 100, 2147483648).collider.name"),
        "far");
    EXPECT_EQ(Eval(std::string(ray) +
                   "return ZarvoEngine.Physics.Raycast(ray, 100, bit.lshift(1, 31)).collider.name"),
              "far");
    EXPECT_EQ(Eval(std::string(ray) + "return #ZarvoEngine.Physics.RaycastAll(ray, 100, 0xFFFFFFFF)"), "2");
    // 4294967295 - 1 is 0xFFFFFFFE: only bit 0 is clear, which drops the near box on layer 0 and
    // keeps layer 31.
    EXPECT_EQ(Eval(std::string(ray) +
                   "return ZarvoEngine.Physics.Linecast(Vector3.New(0, 0, 0), Vector3.New(0, 0, 20), "
                   "4294967295 - 1).collider.name"),
              "far");
}
