/*
 * Runs a table of operations in which a hook or a routine destroys an object that the engine is
 * still working on, both outside a frame and from within one. A case builds objects, stores the
 * victim and the moment in shared orders, and starts the operation; a striker component copies
 * those orders when it is constructed and destroys the victim from the matching hook. The test
 * then checks that the victim's handle reads empty and runs one more frame, where a stale
 * reference left in the engine would be used.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/world/SceneObject.h"
#include "support/TestRuntime.h"

using namespace engine;
using testing_support::TestRuntime;

namespace {

enum class When { Create, Enable, Destroy };

// What the next striker takes as its settings (the create hook may run inside Add).
struct Orders {
    // Strike compares this with the running hook, so one component type serves the create, enable
    // and destroy cases.
    When when = When::Create;
    Handle<SceneObject> victim;
    bool throwAfter = false;
    // Read from the shared orders and not from a striker's copy, so a case can hold back a striker
    // that already exists and release it later.
    bool armed = true;
};
Orders g_orders;

// Destroys its victim at once from one of its hooks, then maybe throws.
struct Striker : Component {
    // Copied at construction, so Order has to be called before Add. A striker added earlier keeps
    // the defaults, which name no victim.
    Orders orders = g_orders;
    void OnCreate() override { Strike(When::Create); }
    void OnEnable() override { Strike(When::Enable); }
    void OnDestroy() override { Strike(When::Destroy); }
    void Strike(When when) {
        if (orders.when != when || !g_orders.armed) return;
        Runtime::Current().DestroyNow(orders.victim.Get());
        // When the victim owns this component, this reads a member of an already destroyed
        // component; it works because the memory is kept until the callers are done.
        if (orders.throwAfter) throw Error("thrown after the strike");
    }
};

struct Counter : Component {
    int steps = 0;
};

// Destroys its own object, then goes on using its component up to its next wait.
Routine DestroyThenCount(Counter* c) {
    Runtime::Current().DestroyNow(&c->Owner());
    // The component is destroyed by now but its memory must still be there, since a routine runs
    // on to its next wait.
    ++c->steps;
    co_await NextFrame();
    ++c->steps;
}

struct Case {
    const char* name;
    // Builds objects, sets the orders and runs the operation whose hook destroys the victim.
    std::function<void(TestRuntime&)> run;
};

SceneObject* Make(const char* name, SceneObject* parent = nullptr, bool active = true) {
    SceneObject* o = SceneObject::Create(name);
    // Deactivated before it gets its parent, so it never appears under an active parent in an
    // active state.
    if (!active) o->SetActive(false);
    if (parent) o->GetTransform().SetParent(&parent->GetTransform());
    return o;
}

void Order(When when, SceneObject* victim, bool throwAfter = false) {
    // Replaces all the orders at once and arms them, so nothing is carried over from an earlier
    // setting.
    g_orders = Orders{when, Handle<SceneObject>(victim), throwAfter, true};
}

const Case kCases[] = {
    {"add on an active object, create destroys its own object",
     [](TestRuntime&) {
         SceneObject* self = Make("self");
         Order(When::Create, self);
         EXPECT_EQ(self->Add<Striker>(), nullptr) << "the component died inside Add";
     }},
    {"add on an active child, create destroys its parent",
     [](TestRuntime&) {
         SceneObject* parent = Make("parent");
         SceneObject* child = Make("child", parent);
         // The victim is the parent, so the child and the component being added die with it while
         // Add is still running.
         Order(When::Create, parent);
         EXPECT_EQ(child->Add<Striker>(), nullptr);
     }},
    {"a hook that throws after destroying its own object",
     [](TestRuntime&) {
         SceneObject* self = Make("self");
         Order(When::Create, self, true);
         EXPECT_EQ(self->Add<Striker>(), nullptr);
     }},
    {"activation, create destroys its own object",
     [](TestRuntime&) {
         SceneObject* self = Make("self", nullptr, false);
         Order(When::Create, self);
         // A failed assert leaves just this lambda; the checks after the case still run.
         ASSERT_NE(self->Add<Striker>(), nullptr) << "no hook runs on an inactive object";
         self->SetActive(true);
     }},
    {"activation of the root, a leaf's create destroys the root",
     [](TestRuntime&) {
         SceneObject* root = Make("root", nullptr, false);
         // Three levels deep, so the root dies while its activation is still walking down through
         // mid to the leaf.
         SceneObject* leaf = Make("leaf", Make("mid", root));
         Make("sibling", root)->Add<Striker>();  // a later sibling still in the walk
         Order(When::Create, root);
         leaf->Add<Striker>();
         root->SetActive(true);
     }},
    {"reparenting under an active object, enable destroys its own object",
     [](TestRuntime&) {
         SceneObject* active = Make("active");
         // Under an inactive parent Add runs no hook. The move below an active object is what sets
         // off create and then enable.
         SceneObject* self = Make("self", Make("hidden", nullptr, false));
         Order(When::Enable, self);
         self->Add<Striker>();
         self->GetTransform().SetParent(&active->GetTransform());
     }},
    {"enabling, enable destroys its own object",
     [](TestRuntime&) {
         SceneObject* self = Make("self");
         Order(When::Enable, self);
         // Enable runs inside Add as well, so the striker is held back until the explicit enabling
         // below.
         g_orders.armed = false;
         Striker* s = self->Add<Striker>();
         s->SetEnabled(false);
         g_orders.armed = true;
         s->SetEnabled(true);
     }},
    {"a routine's first step destroys its own object",
     [](TestRuntime&) {
         SceneObject* self = Make("self");
         // There is no striker here; the orders merely record the victim for the check after the
         // case.
         Order(When::Create, self);
         auto* counter = self->Add<Counter>();
         // The first step runs inside the start call and destroys the host, so the handle that
         // comes back must already read as ended.
         EXPECT_FALSE(counter->StartRoutine(DestroyThenCount(counter)).Running());
     }},
    {"unloading a scene, a root's destroy hook destroys a later root",
     [](TestRuntime& rt) {
         Scene& old = rt.ActiveScene();
         Scene& next = rt.CreateScene("next");
         SceneObject* first = Make("first");
         SceneObject* later = Make("later");
         // Both roots are in the scene being unloaded, and the second dies by the first one's hook
         // before the unload reaches it.
         Order(When::Destroy, later);
         first->Add<Striker>();
         rt.SetActiveScene(next);
         EXPECT_TRUE(rt.UnloadScene(old));
     }},
};

}  // namespace

// Memory of what a hook destroys outlives every caller that can still touch it, in a frame or
// not (run under the address sanitizer, a use after free fails the test).
TEST(DestroyFromHooks, TheVictimReadsDestroyedAndNoCallerTouchesFreedMemory) {
    for (bool inFrame : {false, true}) {
        for (const Case& c : kCases) {
            SCOPED_TRACE(std::string(c.name) + (inFrame ? " (in a frame)" : " (outside a frame)"));
            g_orders = {};
            // Declared before the runtime and so destroyed after it, which keeps the capture in
            // place while the runtime is torn down.
            LogCapture log;
            TestRuntime rt;
            if (inFrame) {
                int hook = rt.AddPhaseHook(FramePhase::Update, [&] { c.run(rt); });
                rt.Frame();
                // Without the removal the extra frame below would run the whole case again.
                rt.RemovePhaseHook(hook);
            } else {
                c.run(rt);
            }
            EXPECT_FALSE(g_orders.victim) << "the victim is destroyed";
            if (g_orders.throwAfter) {
                EXPECT_TRUE(log.Contains(LogLevel::Exception, "[self]")) << "logged with its object's name";
                EXPECT_TRUE(log.Contains(LogLevel::Exception, "thrown after the strike"));
            }
            rt.Frame();
        }
    }
    // Drops the handle that would otherwise stay in the global after its runtime is gone.
    g_orders = {};
}
