/*
 * Checks that a frame pass visits just the components whose type overrides that hook, and that the
 * visits follow changes of state. The hook mask of a type is tested at compile time, the passes at
 * run time through one shared list of calls. Updaters carry a callback that runs inside their
 * update, which lets a test enable, disable, move or destroy other objects in the middle of a pass
 * and see which later entries are still called.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/world/SceneObject.h"
#include "support/TestRuntime.h"

using namespace engine;
using testing_support::TestRuntime;

namespace {

std::vector<std::string> g_calls;

struct Updater : Component {
    std::string tag;
    std::function<void()> duringUpdate;
    explicit Updater(std::string t = "u") : tag(std::move(t)) {}
    void OnUpdate() override {
        g_calls.push_back(tag + ":update");
        // Empty unless a test sets it, and calling an empty std::function throws.
        if (duringUpdate) duringUpdate();
    }
};

struct Middle : Component {
    void OnLateUpdate() override { g_calls.push_back("late"); }
};
struct FromMiddle : Middle {};  // the hook comes from a base between it and Component

struct Hidden : Component {
  private:
    void OnFixedStep() override { g_calls.push_back("fixed"); }
};

struct Drawn : Component {
    void OnGuiPass() override { g_calls.push_back("gui"); }
};

// Start is not one of the per-frame hooks, so this type's mask is 0 although it overrides a hook.
struct NoFrameHooks : Component {
    void OnStart() override { g_calls.push_back("start"); }
};

constexpr uint8_t Bit(FrameHook h) {
    return FrameHookBit(h);
}

// These fail the build, not the run. Component itself must give 0, or every type would count as
// having the hooks it merely inherits.
static_assert(FrameHooksOf<Component>() == 0);
static_assert(FrameHooksOf<NoFrameHooks>() == 0);
static_assert(FrameHooksOf<Updater>() == Bit(FrameHook::Update));
static_assert(FrameHooksOf<FromMiddle>() == Bit(FrameHook::LateUpdate));
static_assert(FrameHooksOf<Hidden>() == Bit(FrameHook::FixedStep), "a hidden override counts");
static_assert(FrameHooksOf<Drawn>() == Bit(FrameHook::GuiPass));

class FrameHookLists : public ::testing::Test {
  protected:
    void SetUp() override { g_calls.clear(); }
    TestRuntime rt;
};

}  // namespace

TEST_F(FrameHookLists, EachHookReachesTheTypesThatHaveIt) {
    // Added by name below, unlike the other types, so the mask also has to arrive by way of the
    // registry.
    ComponentRegistry::Get().Register<Drawn>("Test.Drawn");
    SceneObject* o = SceneObject::Create("o");
    o->Add<FromMiddle>();
    o->Add<Hidden>();
    o->Add<NoFrameHooks>();
    ASSERT_NE(o->Add("Test.Drawn"), nullptr);
    rt.Frame(0.02f);
    // The frame is long enough for a fixed step, but the components had not started when it ran,
    // so "fixed" first shows up in the second frame.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"start", "late", "gui"}))
        << "fixed steps come before starts";
    g_calls.clear();
    rt.Frame(0.02f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"fixed", "late", "gui"}));
}

// The lists hold each component's active-and-enabled state; a change made during a pass applies
// to the entries the pass has not reached yet, as it did when the pass read the flags.
TEST_F(FrameHookLists, StateChangesDuringAPassApplyAtOnce) {
    SceneObject* oa = SceneObject::Create("a");
    SceneObject* ob = SceneObject::Create("b");
    SceneObject* oc = SceneObject::Create("c");
    SceneObject* child = SceneObject::Create("d");
    child->GetTransform().SetParent(&oc->GetTransform());
    auto* a = oa->Add<Updater>("a");
    auto* b = ob->Add<Updater>("b");
    oc->Add<Updater>("c");
    child->Add<Updater>("d");
    // Gets the starts out of the way; from here on a missing update can come only from a change of
    // state.
    rt.Frame();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a:update", "b:update", "c:update", "d:update"}));

    // The updater on a runs first, so b, c and d are all still ahead in the pass when this changes
    // them.
    a->duringUpdate = [&] {
        b->SetEnabled(false);
        oc->SetActive(false);  // and its child with it
    };
    g_calls.clear();
    rt.Frame();
    EXPECT_EQ(g_calls, std::vector<std::string>{"a:update"});

    // Entries switched back on during the pass are updated in that same pass, because these
    // components have already started.
    a->duringUpdate = [&] {
        b->SetEnabled(true);
        oc->SetActive(true);
    };
    g_calls.clear();
    rt.Frame();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a:update", "b:update", "c:update", "d:update"}));

    a->duringUpdate = [&] {
        rt.DestroyNow(ob);
        // Moved out to be a root first, so that deactivating it leaves its former parent alone: c
        // is still updated, d is not.
        child->GetTransform().SetParent(nullptr);
        child->SetActive(false);
    };
    g_calls.clear();
    rt.Frame();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a:update", "c:update"}));

    // The old callback would use b's object again, which is destroyed.
    a->duringUpdate = nullptr;
    child->SetActive(true);
    g_calls.clear();
    rt.Frame();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a:update", "c:update", "d:update"}));
}

// The pass guards its loop: after a hook throws (even one that destroyed its own object first) the
// exception is logged with the component's name and the pass goes on with the next entry.
TEST_F(FrameHookLists, AThrowingHookIsLoggedAndThePassGoesOn) {
    SceneObject* first = SceneObject::Create("first");
    auto* thrower = first->Add<Updater>("first");
    SceneObject::Create("second")->Add<Updater>("second");
    rt.Frame();
    thrower->duringUpdate = [&] {
        // Destroys the component whose callback is running, so the throw leaves from an object
        // that is already gone and the log must still name it.
        rt.DestroyNow(first);
        throw std::runtime_error("gone and thrown");
    };
    g_calls.clear();
    LogCapture log;
    rt.Frame();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"first:update", "second:update"}));
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "[first]"));
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "update: gone and thrown"));
    g_calls.clear();
    rt.Frame();
    // One entry is left: the thrower's was dropped without disturbing its neighbour's.
    EXPECT_EQ(g_calls, std::vector<std::string>{"second:update"});
}
