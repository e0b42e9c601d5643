/*
 * Checks in which order a ComponentList walks its components and how it copes with changes made
 * during the walk. Components add and remove themselves through a global pointer to the fixture's
 * list as they are enabled and disabled. Walk visits the list once and returns the names seen; a
 * component can carry one action to run at its step. Most checks compare the walk in which
 * something changed with the one after it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/world/ComponentList.h"
#include "engine/world/SceneObject.h"
#include "support/TestRuntime.h"

using namespace engine;
using testing_support::TestRuntime;

namespace {

// Declared ahead so that the pointer below can name the type, whose own handlers then use that
// pointer.
struct Stepped;
// Must be set whenever a component is enabled or disabled, as both handlers use it without a
// check.
ComponentList<Stepped>* g_list = nullptr;

// Listed while enabled, as the systems list their components.
struct Stepped : Component {
    // When false, the component stays listed after it is disabled or destroyed, so the list itself
    // has to notice that it is gone.
    bool leavesOnDisable = true;
    std::function<void()> duringStep;
    void OnEnable() override { g_list->Add(*this); }
    void OnDisable() override {
        if (leavesOnDisable) g_list->Remove(*this);
    }
};

class ComponentLists : public ::testing::Test {
  protected:
    void SetUp() override { g_list = &list; }
    void TearDown() override {
        // Destroying the objects disables their components, which still reach for g_list, so the
        // pointer is cleared only afterwards.
        rt.DestroyAllRoots();
        g_list = nullptr;
    }

    Stepped& Make(const std::string& name, bool enabled = true) {
        SceneObject* o = SceneObject::Create(name);
        // The object is inactive while the component is added, so the enabled flag is set before
        // OnEnable can run. Made with enabled false, a component never enters the list on the way.
        o->SetActive(false);
        auto* s = o->Add<Stepped>();
        s->SetEnabled(enabled);
        o->SetActive(true);
        made[name] = s;
        return *s;
    }

    // One walk: the names visited, in order.
    std::vector<std::string> Walk() {
        std::vector<std::string> seen;
        list.ForEach("step", [&](Stepped& s) {
            seen.push_back(s.GetName());
            // The action is taken out of the component before it is called. It therefore runs in
            // one walk only, and stays alive even when it destroys the component that held it.
            if (s.duringStep) std::exchange(s.duringStep, nullptr)();
        });
        return seen;
    }

    TestRuntime rt;
    ComponentList<Stepped> list;
    std::map<std::string, Stepped*> made;
};

}  // namespace

// Creation order, whatever the order of enabling; enabled again, a component takes its old place.
TEST_F(ComponentLists, WalkInCreationOrder) {
    Stepped& a = Make("a", false);
    Stepped& b = Make("b", false);
    Stepped& c = Make("c", false);
    // Enabled as c, a, b but created as a, b, c, so the two orders cannot be confused.
    c.SetEnabled(true);
    a.SetEnabled(true);
    b.SetEnabled(true);
    EXPECT_EQ(Walk(), (std::vector<std::string>{"a", "b", "c"}));
    a.SetEnabled(false);
    EXPECT_EQ(Walk(), (std::vector<std::string>{"b", "c"}));
    a.SetEnabled(true);
    list.Add(a);  // a second addition does nothing
    EXPECT_EQ(Walk(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(list.Size(), 3u);
}

// What b's step does to the list, and what this walk and the next visit.
struct DuringWalk {
    const char* name;
    std::function<void(std::map<std::string, Stepped*>&, TestRuntime&)> act;
    std::vector<std::string> thisWalk;
    std::vector<std::string> nextWalk;
};

TEST_F(ComponentLists, ChangesDuringAWalk) {
    using Made = std::map<std::string, Stepped*>;
    // Three rules run through the table: a component removed before its turn is skipped, one added
    // waits for the next walk, and none is visited twice.
    const std::vector<DuringWalk> cases = {
        {"remove the current",
         [](Made& m, TestRuntime&) { g_list->Remove(*m["b"]); },
         {"a", "b", "c"},
         {"a", "c"}},
        {"remove a later one",
         [](Made& m, TestRuntime&) { g_list->Remove(*m["c"]); },
         {"a", "b"},
         {"a", "b"}},
        {"remove an earlier one",
         [](Made& m, TestRuntime&) { g_list->Remove(*m["a"]); },
         {"a", "b", "c"},
         {"b", "c"}},
        {"disable a later one",
         [](Made& m, TestRuntime&) { m["c"]->SetEnabled(false); },
         {"a", "b"},
         {"a", "b"}},
        {"destroy the current",
         [](Made& m, TestRuntime& rt) { rt.DestroyNow(&m["b"]->Owner()); },
         {"a", "b", "c"},
         {"a", "c"}},
        {"destroy a later one",
         [](Made& m, TestRuntime& rt) { rt.DestroyNow(&m["c"]->Owner()); },
         {"a", "b"},
         {"a", "b"}},
        {"destroy a later one that stays listed",
         [](Made& m, TestRuntime& rt) {
             // Destruction now leaves c in the list. The walk must skip it, and the size check
             // after the second walk expects 2, so its entry has to be gone by then.
             m["c"]->leavesOnDisable = false;
             rt.DestroyNow(&m["c"]->Owner());
         },
         {"a", "b"},
         {"a", "b"}},
        {"add a new one",
         [](Made& m, TestRuntime&) { m["d"] = SceneObject::Create("d")->Add<Stepped>(); },
         {"a", "b", "c"},
         {"a", "b", "c", "d"}},
        {"enable one made first",
         [](Made& m, TestRuntime&) { m["early"]->SetEnabled(true); },
         {"a", "b", "c"},
         {"early", "a", "b", "c"}},
        {"disable and enable the current",
         [](Made& m, TestRuntime&) {
             // Leaving and joining again in its own step must not give b a second visit in this
             // walk.
             m["b"]->SetEnabled(false);
             m["b"]->SetEnabled(true);
         },
         {"a", "b", "c"},
         {"a", "b", "c"}},
        {"add a new one and remove it",
         [](Made& m, TestRuntime&) {
             m["d"] = SceneObject::Create("d")->Add<Stepped>();
             g_list->Remove(*m["d"]);
         },
         {"a", "b", "c"},
         {"a", "b", "c"}},
    };
    for (const DuringWalk& k : cases) {
        SCOPED_TRACE(k.name);
        // Created first but disabled, so when b's step enables it, its place lies before a, which
        // the walk has already passed.
        Make("early", false);
        Make("a");
        Make("b");
        Make("c");
        made["b"]->duringStep = [&] { k.act(made, rt); };
        // The first walk runs the action; the second finds it used up and shows the list as it was
        // left.
        EXPECT_EQ(Walk(), k.thisWalk);
        EXPECT_EQ(Walk(), k.nextWalk);
        EXPECT_EQ(list.Size(), k.nextWalk.size());
        rt.DestroyAllRoots();
        // The objects are destroyed by now, so the map would hold dangling pointers into the next
        // case.
        made.clear();
        EXPECT_EQ(list.Size(), 0u);
    }
}

// A throwing component is logged with its name and the walk goes on; it stays listed.
TEST_F(ComponentLists, AThrowingComponentIsLoggedAndTheWalkGoesOn) {
    Make("a");
    // The action is cleared before it throws, so the second walk below visits b without a new
    // exception.
    Make("b").duringStep = [] { throw std::runtime_error("boom"); };
    Make("c");
    LogCapture log;
    EXPECT_EQ(Walk(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "[b]"));
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "step: boom"));
    EXPECT_EQ(Walk(), (std::vector<std::string>{"a", "b", "c"}));
}
