/*
 * Loads scenes written as JSON to a temporary folder, or packed into a bundle, through a
 * SceneManager and checks what is in the world afterwards. The fixture records the manager's
 * loaded and unloaded events as strings, so tests can check their order as well as the resulting
 * scenes. Loads pass through a queue: with nothing queued and no frame running a plain load is
 * applied at once, otherwise it waits for a frame. The failure tests check that a refused scene
 * leaves the active one in place.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleWriter.h"
#include "engine/base/Log.h"
#include "engine/scene/BundleSceneSource.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneSource.h"
#include "engine/world/Scene.h"
#include "support/BadInput.h"
#include "support/TempFolder.h"
#include "support/TemplateTestTypes.h"
#include "support/TestRuntime.h"

using namespace engine;
using namespace template_test;

namespace {

// Login has two roots; the second's probe refers to the first root across the scene.
constexpr const char* kLogin = R"({"format": 1, "roots": [
    {"name": "Camera", "id": 1},
    {"name": "LoginPanel", "components": [{"type": "Test.Probe", "fields": {"label": "login", "target": {"$ref": 1}}}]}]})";
constexpr const char* kTown = R"({"format": 1, "roots": [
    {"name": "Ground", "components": [{"type": "Test.Probe", "fields": {"label": "town"}}]}]})";

// The member order matters: scenes is built from rt, so rt must be declared before it, and is then
// destroyed after it.
class SceneLoadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The scene files name the component type Test.Probe, so the types are registered before a
        // test loads one.
        RegisterTypes();
        // The journal is shared between tests, and one test checks its first entry, so entries
        // from earlier tests have to go.
        Journal().clear();
        folder.Write("scenes/Scenes_Login.json", kLogin);
        folder.Write("scenes/Town.json", kTown);
        // Valid JSON with an unsupported format number; the file after it isn't JSON at all. The
        // two fail at different points and log different errors.
        folder.Write("scenes/Broken.json", R"({"format": 9, "roots": []})");
        folder.Write("scenes/NotJson.json", "{roots");
        scenes.AddSource(std::make_shared<FolderSceneSource>(folder / "scenes"));
        scenes.sceneLoaded.Add([this](Scene* s, SceneLoadMode m) {
            events.push_back(std::string("loaded ") + s->GetName() +
                             (m == SceneLoadMode::Single ? " single" : " additive"));
        });
        scenes.sceneUnloaded.Add([this](const std::string& name) { events.push_back("unloaded " + name); });
    }
    TempFolder folder;
    testing_support::TestRuntime rt;
    SceneManager scenes{rt};
    std::vector<std::string> events;
};

TEST_F(SceneLoadTest, SingleLoadReplacesScenesAndKeepsKeptObjects) {
    // A handle tests false once its object is destroyed, which lets the test ask about both
    // objects after the scene change.
    Handle<SceneObject> old = SceneObject::Create("Old");
    Handle<SceneObject> keeper = SceneObject::Create("Keeper");
    rt.KeepAcrossScenes(*keeper);
    // Broken and NotJson are listed too, so the list comes from the file names and not from
    // whether the contents can be loaded.
    EXPECT_EQ(scenes.SceneNames(), (std::vector<std::string>{"Broken", "NotJson", "Scenes_Login", "Town"}));

    // Outside a frame with nothing queued the load is applied at once.
    ASSERT_TRUE(scenes.LoadScene("Scenes_Login"));
    EXPECT_FALSE(old);
    EXPECT_TRUE(keeper);
    EXPECT_EQ(scenes.ActiveScene().GetName(), "Scenes_Login");
    EXPECT_TRUE(scenes.IsSceneLoaded("Scenes_Login"));
    EXPECT_FALSE(scenes.IsSceneLoaded("Untitled"));
    Scene* login = scenes.GetSceneByName("Scenes_Login");
    ASSERT_EQ(login->Roots().size(), 2u);
    EXPECT_EQ(login->Roots()[1]->Get<Probe>()->target.Get(), login->Roots()[0]);
    // The target is already set in the journal's first entry, so references between roots are
    // resolved before the probe reports its creation.
    EXPECT_EQ(Journal().front(), "create LoginPanel login target=Camera buddy=none");
    EXPECT_EQ(events, (std::vector<std::string>{"unloaded Untitled", "loaded Scenes_Login single"}));

    // Inside a frame the load waits for the frame's destroy phase.
    bool loadedDuringFrame = true;
    // The flag starts as true and is set from inside the hook, so the check below also fails if
    // the hook doesn't run.
    int hook = rt.AddPhaseHook(FramePhase::Update, [&] {
        scenes.LoadScene("Town");
        loadedDuringFrame = scenes.IsSceneLoaded("Town");
    });
    rt.Frame();
    // The hook refers to a local variable and would load Town again on a later frame.
    rt.RemovePhaseHook(hook);
    EXPECT_FALSE(loadedDuringFrame);
    EXPECT_TRUE(scenes.IsSceneLoaded("Town"));
    EXPECT_FALSE(scenes.IsSceneLoaded("Scenes_Login"));
    EXPECT_EQ(scenes.ActiveScene().GetName(), "Town");
    EXPECT_TRUE(keeper);
    EXPECT_EQ(keeper->GetScene(), &rt.PersistentScene());
}

TEST_F(SceneLoadTest, AdditiveLoadAndUnloadByName) {
    ASSERT_TRUE(scenes.LoadScene("Scenes_Login"));
    events.clear();
    ASSERT_TRUE(scenes.LoadScene("Town", SceneLoadMode::Additive));
    EXPECT_TRUE(scenes.IsSceneLoaded("Scenes_Login"));
    EXPECT_TRUE(scenes.IsSceneLoaded("Town"));
    // An additive load leaves the active scene as it was.
    EXPECT_EQ(scenes.ActiveScene().GetName(), "Scenes_Login");
    Handle<SceneObject> ground = scenes.GetSceneByName("Town")->Roots()[0];

    EXPECT_TRUE(scenes.UnloadScene("Town"));
    EXPECT_FALSE(ground);
    EXPECT_FALSE(scenes.IsSceneLoaded("Town"));
    EXPECT_EQ(events, (std::vector<std::string>{"loaded Town additive", "unloaded Town"}));
    // The last scene stays.
    EXPECT_FALSE(scenes.UnloadScene("Scenes_Login"));
    EXPECT_TRUE(scenes.IsSceneLoaded("Scenes_Login"));
}

TEST_F(SceneLoadTest, AsyncLoadReportsProgressAndWaitsForActivation) {
    auto op = scenes.LoadSceneAsync("Town", SceneLoadMode::Additive);
    ASSERT_NE(op, nullptr);
    // Activation is held before the first frame runs; without this the load could finish during
    // the frames below.
    op->SetAllowSceneActivation(false);
    bool completedAfterLoadedEvent = false;
    // The events list is empty until the manager reports the scene as loaded, so finding it filled
    // here shows that completion comes after that event.
    op->OnCompleted([&](AsyncOp&) { completedAfterLoadedEvent = !events.empty(); });
    EXPECT_FLOAT_EQ(op->Progress(), 0.0f);

    rt.Frames(3);
    EXPECT_FALSE(op->IsDone());
    // A held load stops at 0.9; the rest comes with activation.
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    EXPECT_FALSE(scenes.IsSceneLoaded("Town"));
    // Later loads wait behind the one held at activation.
    EXPECT_TRUE(scenes.LoadScene("Scenes_Login", SceneLoadMode::Additive));
    EXPECT_FALSE(scenes.IsSceneLoaded("Scenes_Login"));
    // The held Town and the plain load behind it. That LoadScene returned true means it was
    // accepted, not that the scene is loaded.
    EXPECT_EQ(scenes.PendingLoads(), 2u);

    op->SetAllowSceneActivation(true);
    // One frame finishes both queued loads once the first is let go.
    rt.Frame();
    EXPECT_TRUE(op->IsDone());
    EXPECT_TRUE(op->Succeeded());
    EXPECT_FLOAT_EQ(op->Progress(), 1.0f);
    EXPECT_EQ(op->GetScene(), scenes.GetSceneByName("Town"));
    EXPECT_TRUE(scenes.IsSceneLoaded("Scenes_Login"));
    EXPECT_TRUE(completedAfterLoadedEvent);
    EXPECT_EQ(scenes.PendingLoads(), 0u);
    EXPECT_EQ(scenes.ActiveScene().GetName(), "Untitled");
}

// Objects nested 30,000 deep overflowed the stack after parsing; the file is refused at its read.
TEST_F(SceneLoadTest, SceneNestedTooDeeplyIsRefused) {
    std::string deep = BadInput("deep-template-30000.json");
    const std::string head = R"({"format":1,"root":)";
    // The next step cuts the text by the length of this prefix, so the file must begin with
    // exactly these characters.
    ASSERT_EQ(deep.rfind(head, 0), 0u);
    // Turns the template into a scene by moving its root into a list: {"format":1,"root":X}
    // becomes {"format":1,"roots":[X]}. The length given to substr stops before the last closing
    // brace, which the added text supplies again.
    deep = R"({"format":1,"roots":[)" + deep.substr(head.size(), deep.rfind('}') - head.size()) + "]}";
    folder.Write("scenes/Deep.json", deep);
    LogCapture logs;
    EXPECT_FALSE(scenes.LoadScene("Deep"));
    EXPECT_TRUE(
        logs.Contains(LogLevel::Error, "Deep.json is not JSON: the JSON nests deeper than 512 levels"));
    EXPECT_EQ(scenes.ActiveScene().GetName(), "Untitled");
}

TEST_F(SceneLoadTest, UnknownAndDamagedScenesFailClearly) {
    LogCapture logs;
    EXPECT_FALSE(scenes.LoadScene("Nope"));
    EXPECT_EQ(scenes.LoadSceneAsync("Nope"), nullptr);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "Scene 'Nope' couldn't be loaded"));
    // The path would lead back to an existing file, but a scene is asked for by name and not by
    // path.
    EXPECT_FALSE(scenes.CanLoad("../scenes/Town"));
    EXPECT_FALSE(scenes.LoadScene("Broken"));
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "format version 9 is not supported"));

    // The name is known, so an operation is returned and the damage shows only when a frame reads
    // the file. An unknown name gave null at once.
    auto op = scenes.LoadSceneAsync("NotJson");
    ASSERT_NE(op, nullptr);
    EXPECT_FALSE(op->IsDone());
    rt.Frame();
    EXPECT_TRUE(op->IsDone());
    EXPECT_FALSE(op->Succeeded());
    EXPECT_EQ(op->GetScene(), nullptr);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "is not JSON"));
    EXPECT_EQ(scenes.ActiveScene().GetName(), "Untitled");
    // The failed load leaves the queue, so it can't hold up later ones.
    EXPECT_EQ(scenes.PendingLoads(), 0u);
}

TEST_F(SceneLoadTest, TemporarySceneHoldsTheWorldBetweenLoads) {
    ASSERT_TRUE(scenes.LoadScene("Scenes_Login"));
    Scene* temp = scenes.CreateScene("_TEMPSCENE_");
    ASSERT_NE(temp, nullptr);
    EXPECT_TRUE(temp->Roots().empty());
    EXPECT_TRUE(scenes.SetActiveScene(temp));
    EXPECT_FALSE(scenes.SetActiveScene(&rt.PersistentScene()));
    // Scenes_Login can go because the temporary scene remains; the manager refuses to unload the
    // last scene.
    EXPECT_TRUE(scenes.UnloadScene("Scenes_Login"));
    EXPECT_EQ(scenes.ActiveScene().GetName(), "_TEMPSCENE_");
    LogCapture logs;
    EXPECT_EQ(scenes.CreateScene("_TEMPSCENE_"), nullptr);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "a loaded scene has that name"));

    ASSERT_TRUE(scenes.LoadScene("Town", SceneLoadMode::Additive));
    // Town is made active first, so the world has its new active scene before the temporary one is
    // unloaded.
    EXPECT_TRUE(scenes.SetActiveScene(scenes.GetSceneByName("Town")));
    EXPECT_TRUE(scenes.UnloadScene("_TEMPSCENE_"));
    EXPECT_FALSE(scenes.IsSceneLoaded("_TEMPSCENE_"));
    EXPECT_EQ(scenes.ActiveScene().GetName(), "Town");
}

}  // namespace

TEST_F(SceneLoadTest, ScenesComeFromAnOpenBundleOfScenes) {
    BundleWriter writer("scenes/town.vbdl", true);
    // The name differs from the folder's Town, so finding it shows that it came from the bundle.
    writer.AddJson(AssetKind::Scene, "BundledTown", nlohmann::json::parse(kTown));
    auto bytes = writer.Build();
    ASSERT_TRUE(bytes);
    AssetBundle* bundle = AssetBundle::OpenBytes(*bytes, "town");
    ASSERT_NE(bundle, nullptr);
    ASSERT_TRUE(bundle->IsSceneBundle());
    scenes.AddSource(std::make_shared<BundleSceneSource>(*bundle));
    EXPECT_TRUE(scenes.CanLoad("BundledTown"));
    ASSERT_TRUE(scenes.LoadScene("BundledTown", SceneLoadMode::Additive));
    ASSERT_NE(scenes.GetSceneByName("BundledTown"), nullptr);
    EXPECT_EQ(scenes.GetSceneByName("BundledTown")->Roots().front()->GetName(), "Ground");
    bundle->Unload(true);
    // The source stays registered with the manager, but it must stop offering the scene once its
    // bundle is unloaded.
    EXPECT_FALSE(scenes.CanLoad("BundledTown")) << "an unloaded bundle offers no scenes";
}
