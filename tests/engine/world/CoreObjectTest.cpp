/*
 * Checks how scene objects and their components live, are found and move between scenes, mostly by
 * running frames and comparing what happened with an expected list. Recording components append
 * "tag:hook" to one shared trace, which shows the order of hooks across objects as well as within
 * one. A hook test builds its objects, often clears the trace to drop the setup entries, runs the
 * operation and compares the whole trace, so an unexpected extra hook fails it as surely as a lost
 * one. Later tests cover lookup by name, path, tag and type, the registry, layers, errors and
 * application events.
 */
#include <gtest/gtest.h>

#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/world/SceneObject.h"
#include "engine/world/TagsAndLayers.h"
#include "support/TestRuntime.h"

using namespace engine;
using testing_support::TestRuntime;

namespace {

// Shared by the recorders of all objects, because the order between objects is part of what the
// tests compare.
std::vector<std::string> g_trace;

struct Recorder : Component {
    std::string tag;
    explicit Recorder(std::string t = "r") : tag(std::move(t)) {}
    void Note(const char* hook) { g_trace.push_back(tag + ":" + hook); }
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnUpdate() override { Note("update"); }
    void OnLateUpdate() override { Note("late"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
    void OnAppPause(bool p) override { Note(p ? "pause" : "resume"); }
    void OnAppQuit() override { Note("quit"); }
};

// Adds a component from inside its update: the new one starts in the next frame.
struct Spawner : Component {
    // Without this flag a further recorder would be added in every frame and the second frame's
    // expected trace would not match.
    bool spawned = false;
    void OnUpdate() override {
        if (!spawned) {
            spawned = true;
            Owner().Add<Recorder>("late-added");
        }
    }
};

struct Base : Component {
    std::vector<std::string> got;
    void Hear(const std::string& s) { got.push_back(s); }
};
struct Derived : Base {};

class CoreObjects : public ::testing::Test {
  protected:
    // The trace outlives a single test, so entries left by the test before must go. The runtime
    // member is constructed before this runs.
    void SetUp() override { g_trace.clear(); }
    TestRuntime rt;
};

}  // namespace

TEST_F(CoreObjects, HookOrderFromAddToDestroy) {
    SceneObject* o = SceneObject::Create("a");
    o->Add<Recorder>("a");
    EXPECT_EQ(g_trace, (std::vector<std::string>{"a:create", "a:enable"}))
        << "create and enable run inside add";
    SceneObject* p = SceneObject::Create("b");
    p->Add<Recorder>("b");
    g_trace.clear();
    rt.Frame();
    // Each phase finishes for both objects before the next begins: all starts, then all updates,
    // then all late updates.
    EXPECT_EQ(g_trace,
              (std::vector<std::string>{"a:start", "b:start", "a:update", "b:update", "a:late", "b:late"}));
    g_trace.clear();

    // The handle is what can be asked after the destroy; the raw pointer would dangle.
    Handle<SceneObject> h(o);
    rt.Destroy(o);
    EXPECT_TRUE(h) << "a deferred destroy leaves the object usable until the frame ends";
    EXPECT_TRUE(g_trace.empty());
    rt.Frame();
    EXPECT_FALSE(h);
    EXPECT_EQ(h, nullptr);
    // The doomed object still gets its update and late update in this frame; disable and destroy
    // follow after both passes. No start appears, since that ran in the frame before.
    EXPECT_EQ(g_trace, (std::vector<std::string>{"a:update", "b:update", "a:late", "b:late", "a:disable",
                                                 "a:destroy"}));
}

TEST_F(CoreObjects, InactiveObjectRunsCreateAtFirstActivation) {
    SceneObject* o = SceneObject::Create("o");
    o->SetActive(false);
    o->Add<Recorder>();
    rt.Frame();
    EXPECT_TRUE(g_trace.empty());
    // Create and enable run inside this call, with no frame needed; start still waits for the next
    // frame.
    o->SetActive(true);
    EXPECT_EQ(g_trace, (std::vector<std::string>{"r:create", "r:enable"}));
    rt.Frame();
    EXPECT_EQ(g_trace.back(), "r:late");
    // The trace was not cleared after activation, so entries 0 and 1 are create and enable, and
    // start is entry 2.
    EXPECT_EQ(g_trace[2], "r:start");
    g_trace.clear();
    o->SetActive(false);
    o->SetActive(true);
    EXPECT_EQ(g_trace, (std::vector<std::string>{"r:disable", "r:enable"})) << "create runs once only";
}

TEST_F(CoreObjects, ComponentAddedDuringUpdateStartsNextFrame) {
    SceneObject* o = SceneObject::Create("o");
    o->Add<Spawner>();
    rt.Frame();
    // The late pass of this frame comes after the add, yet the new component gets no late update:
    // until it has started it takes no part in the frame's passes.
    EXPECT_EQ(g_trace, (std::vector<std::string>{"late-added:create", "late-added:enable"}));
    g_trace.clear();
    rt.Frame();
    EXPECT_EQ(g_trace,
              (std::vector<std::string>{"late-added:start", "late-added:update", "late-added:late"}));
}

TEST_F(CoreObjects, DisabledComponentSkipsUpdatesAndDestroyRunsDisableFirst) {
    SceneObject* o = SceneObject::Create("o");
    auto* r = o->Add<Recorder>();
    rt.Frame();
    g_trace.clear();
    // Disable is recorded inside this call; the frame that follows must add nothing to it.
    r->SetEnabled(false);
    rt.Frame();
    EXPECT_EQ(g_trace, (std::vector<std::string>{"r:disable"}));
    g_trace.clear();
    // Enabled again so that the destroy has a disable to run first. Destroying a component leaves
    // its object alive, which the last check relies on.
    r->SetEnabled(true);
    rt.DestroyNow(r);
    EXPECT_EQ(g_trace, (std::vector<std::string>{"r:enable", "r:disable", "r:destroy"}));
    EXPECT_EQ(o->Get<Recorder>(), nullptr);
}

TEST_F(CoreObjects, DestroyingAParentRunsDisableThenDestroyInPreOrder) {
    SceneObject* a = SceneObject::Create("a");
    SceneObject* b = SceneObject::Create("b");
    SceneObject* c = SceneObject::Create("c");
    b->GetTransform().SetParent(&a->GetTransform());
    c->GetTransform().SetParent(&b->GetTransform());
    a->Add<Recorder>("a");
    b->Add<Recorder>("b");
    c->Add<Recorder>("c");
    g_trace.clear();
    Handle<SceneObject> hc(c);
    rt.DestroyNow(a);
    // Two full walks over the tree: the disable hooks of all three run before the first destroy
    // hook, so no object is destroyed while a descendant is still enabled.
    EXPECT_EQ(g_trace, (std::vector<std::string>{"a:disable", "b:disable", "c:disable", "a:destroy",
                                                 "b:destroy", "c:destroy"}));
    EXPECT_FALSE(hc);
    EXPECT_EQ(rt.ObjectCount(), 0u);
}

TEST_F(CoreObjects, DestroyHookRunsOnlyForCreatedComponents) {
    SceneObject* o = SceneObject::Create("o");
    o->SetActive(false);
    o->Add<Recorder>();
    // The component was added to an inactive object, so create never ran, and neither disable nor
    // destroy may run without it.
    rt.DestroyNow(o);
    EXPECT_TRUE(g_trace.empty());
}

TEST_F(CoreObjects, FindByNamePathAndTag) {
    SceneObject* root = SceneObject::Create("UIRoot");
    SceneObject* canvas = SceneObject::Create("Canvas");
    SceneObject* hidden = SceneObject::Create("Hidden");
    SceneObject* leaf = SceneObject::Create("Leaf");
    canvas->GetTransform().SetParent(&root->GetTransform());
    hidden->GetTransform().SetParent(&canvas->GetTransform());
    leaf->GetTransform().SetParent(&hidden->GetTransform());
    hidden->SetActive(false);
    canvas->SetTag("GUIRoot");

    // A bare name matches at any depth: Canvas is a child of UIRoot and is found without its
    // parent's name.
    EXPECT_EQ(rt.FindActive("Canvas"), canvas);
    EXPECT_EQ(rt.FindActive("UIRoot/Canvas"), canvas);
    EXPECT_EQ(rt.FindActive("/UIRoot/Canvas"), canvas);
    EXPECT_EQ(rt.FindActive("/Canvas"), nullptr) << "a leading slash anchors at a root";
    EXPECT_EQ(rt.FindActive("Leaf"), nullptr) << "inactive objects are not found";
    EXPECT_EQ(rt.FindWithTag("GUIRoot"), canvas);
    // Child paths include inactive children.
    EXPECT_EQ(root->GetTransform().FindChildPath("Canvas/Hidden/Leaf"), &leaf->GetTransform());
    // An empty segment is not skipped: no child of Canvas has an empty name yet, so the lookup
    // fails.
    EXPECT_EQ(root->GetTransform().FindChildPath("Canvas//Leaf"), nullptr);
    SceneObject* unnamed = SceneObject::Create("");
    SceneObject* under = SceneObject::Create("x");
    unnamed->GetTransform().SetParent(&canvas->GetTransform());
    under->GetTransform().SetParent(&unnamed->GetTransform());
    EXPECT_EQ(root->GetTransform().FindChildPath("Canvas//x"), &under->GetTransform())
        << "empty segment matches an empty name";
}

TEST_F(CoreObjects, ComponentQueriesInChildrenAndParents) {
    SceneObject* a = SceneObject::Create("a");
    SceneObject* b = SceneObject::Create("b");
    SceneObject* c = SceneObject::Create("c");
    b->GetTransform().SetParent(&a->GetTransform());
    c->GetTransform().SetParent(&b->GetTransform());
    auto* rb = b->Add<Recorder>("b");
    auto* rc = c->Add<Recorder>("c");
    EXPECT_EQ(a->FindInChildren<Recorder>(), rb);
    EXPECT_EQ(c->FindInParents<Recorder>(), rc) << "self first";
    // This makes c inactive too, through its parent, so the search from a finds neither recorder
    // unless inactive objects are asked for.
    b->SetActive(false);
    EXPECT_EQ(a->FindInChildren<Recorder>(), nullptr);
    EXPECT_EQ(a->FindInChildren<Recorder>(true), rb);
    EXPECT_EQ(a->FindAllInChildren<Recorder>(true).size(), 2u);
    // Object a has no recorder of its own, and those of its children do not count, so this adds
    // one; the second call returns the same one.
    Recorder* added = a->GetOrAdd<Recorder>();
    EXPECT_EQ(a->Get<Recorder>(), added);
    EXPECT_EQ(a->GetOrAdd<Recorder>(), added);
    EXPECT_EQ(a->GetAll<Recorder>().size(), 1u);
    // The recorders of b and c are older but sit on inactive objects, so the one on a is first.
    EXPECT_EQ(rt.FindFirst<Recorder>(), a->Get<Recorder>())
        << "first component of a type on an active object";
}

TEST_F(CoreObjects, RegistryCreatesByNameAndDeliversNamedCalls) {
    ComponentRegistry::Get().Register<Base>("Test.Base").Method("Hear", &Base::Hear);
    // Derived names its base by the registered string. That link lets the name query below find it
    // and lets a call registered on the base reach it.
    ComponentRegistry::Get().Register<Derived>("Test.Derived").Base("Test.Base");
    SceneObject* o = SceneObject::Create("sdk_receiver");
    auto* d = dynamic_cast<Derived*>(o->Add("Test.Derived"));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(o->Get("Test.Base"), d) << "a query by a base type's name finds derived types";
    EXPECT_EQ(o->Get<Base>(), d);
    LogCapture log;
    EXPECT_EQ(o->Add("No.Such.Type"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "No.Such.Type"));
    // Hear is registered for the base alone; the receiver on this object is the derived type.
    EXPECT_TRUE(o->SendNamed("Hear", "payload"));
    EXPECT_EQ(d->got, std::vector<std::string>{"payload"});
    EXPECT_FALSE(o->SendNamed("Missing", "x", false));
    // The single error is the one from the unknown type above, so the optional send added none.
    EXPECT_EQ(log.Count(LogLevel::Error), 1u) << "no receiver is silent unless one is required";
    EXPECT_FALSE(o->SendNamed("Missing", "x", true));
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
}

TEST_F(CoreObjects, TagsAndLayers) {
    SceneObject* o = SceneObject::Create("o");
    EXPECT_THROW(o->SetTag("NoSuchTag"), Error);
    // The refused tag leaves the old one in place.
    EXPECT_EQ(o->Tag(), "Untagged");
    EXPECT_EQ(Layers::IndexOf("UI"), 5);
    EXPECT_EQ(Layers::IndexOf("nope"), -1);
    EXPECT_EQ(Layers::Bit(-1), 1u << 31) << "an undefined layer's -1 moves bit 31";
    // An unknown name adds no bit here, unlike the single-bit call, which turns -1 into bit 31.
    // For Default and UI the mask is 1 + 32 = 33.
    EXPECT_EQ(Layers::MaskOf({"nope"}), 0u);
    EXPECT_EQ(Layers::MaskOf({"Default", "UI"}), (1u << 0) | (1u << 5));
}

TEST_F(CoreObjects, InstanceIdsAreUnique) {
    SceneObject* a = SceneObject::Create("a");
    SceneObject* b = SceneObject::Create("b");
    EXPECT_NE(a->GetInstanceID(), b->GetInstanceID());
    // An object and its own transform draw ids from one space, so they must differ as well.
    EXPECT_NE(a->GetInstanceID(), a->GetTransform().GetInstanceID());
}

TEST_F(CoreObjects, HookExceptionsAreLoggedAndTheFrameGoesOn) {
    struct Thrower : Component {
        void OnUpdate() override { throw Error("boom"); }
    };
    // The throwing object is made first and so updates first. Were its exception to leave the
    // pass, the recorder's update would be missing.
    SceneObject::Create("t")->Add<Thrower>();
    SceneObject::Create("r")->Add<Recorder>();
    LogCapture log;
    rt.Frame();
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "boom"));
    EXPECT_NE(std::find(g_trace.begin(), g_trace.end(), "r:update"), g_trace.end());
}

TEST_F(CoreObjects, KeepAcrossScenesAndApplicationEvents) {
    SceneObject* kept = SceneObject::Create("kept");
    SceneObject* child = SceneObject::Create("child");
    child->GetTransform().SetParent(&kept->GetTransform());
    // The call is made on the child, but the whole tree moves with its root.
    rt.KeepAcrossScenes(*child);
    EXPECT_EQ(kept->GetScene(), &rt.PersistentScene()) << "the root is kept";
    Scene& next = rt.CreateScene("Next");
    // Creating a scene does not make it active, so this is still the first scene, and the object
    // made next lands in it.
    Scene& old = rt.ActiveScene();
    SceneObject* dropped = SceneObject::Create("dropped");
    Handle<SceneObject> hd(dropped);
    rt.SetActiveScene(next);
    EXPECT_TRUE(rt.UnloadScene(old));
    EXPECT_FALSE(hd);
    EXPECT_EQ(rt.FindActive("kept"), kept);

    kept->Add<Recorder>("k");
    SceneObject* off = SceneObject::Create("off");
    off->Add<Recorder>("off");
    off->SetActive(false);
    // Drops the create, enable and disable entries, so that the trace holds just the application
    // events. The inactive object must receive neither of them.
    g_trace.clear();
    rt.SendAppPause(true);
    rt.Quit();
    EXPECT_EQ(g_trace, (std::vector<std::string>{"k:pause", "k:quit"}));
    EXPECT_TRUE(rt.Stopped());
}
