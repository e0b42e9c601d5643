/*
 * Takes curve, clip, controller and template documents through the asset path: JSON is written to
 * a temporary source folder, BundlePacker turns it into a bundle, AssetBundle loads it by name,
 * and Instantiate builds a scene object whose Animation moves as frames run. Two levels of
 * strictness are pinned down: the packer refuses a document that holds a bad clip, whereas
 * building an object straight from such a template drops the clip with a warning.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/anim/AnimSystem.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/app/Application.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Template.h"
#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "engine/world/ComponentRegistry.h"
#include "support/BundleTestSupport.h"
#include "support/TempFolder.h"
#include "support/TestRuntime.h"
#include "tools/packer/BundlePacker.h"

using namespace engine;

namespace {

// A straight line from (0, 0) to (1, 4) with slope 4 at both keys, so x is four times the clip
// time.
constexpr const char* kClip =
    R"({"length": 1, "curves": [{"property": "localPosition.x", "curve": {"keys": [[0, 0, 4, 4], [1, 4, 4, 4]]}}]})";

class AnimationAssetsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetConsoleEnabled(false);
        RegisterAnimationAssetKinds();
        RegisterAnimationComponents(ComponentRegistry::Get());
    }
    // The body runs before the members are destroyed, so the application is reset while rt, dir,
    // log and cleanup still exist.
    ~AnimationAssetsTest() override { Application::Get().Reset(); }
    testing_support::TestRuntime rt;
    TempFolder dir;
    LogCapture log;
    bundle_test::Cleanup cleanup;
};

}  // namespace

TEST_F(AnimationAssetsTest, CurvesClipsAndControllersPackLoadAndPlayFromTemplates) {
    TempFolder src;
    src.Write("anim.vbdl/ease.curve.json", R"({"keys": [[0, 0, 1, 1], [1, 1, 1, 1]], "postWrapMode": 2})");
    src.Write("anim.vbdl/walk.anim.json", kClip);
    src.Write("anim.vbdl/hero.controller.json",
              R"({"parameters": [{"name": "run"}], "states": [{"name": "Idle"}, {"name": "Run"}],
                  "transitions": [{"from": "*", "to": "Run", "conditions": [{"parameter": "run"}]}]})");
    src.Write("anim.vbdl/actor.template.json",
              std::string(R"({"format": 1, "root": {"name": "Actor", "components": [
        {"type": "Animation", "fields": {"defaultClip": "walk", "clips": [)") +
                  R"({"name": "walk", "length": 1, "curves": [{"property": "localPosition.x",
                                                     "curve": {"keys": [[0, 0, 4, 4], [1, 4, 4, 4]]}}]}]}}]}})");
    PackResult r = BundlePacker::Pack({src.Path(), dir / "out"});
    ASSERT_TRUE(r.ok) << r.error;
    // Names follow the source paths: the folder anim.vbdl becomes the bundle file under
    // server/Android, and ease.curve.json is loaded as "ease".
    AssetBundle* bundle = AssetBundle::OpenFile(dir / "out/server/Android/anim.vbdl");
    ASSERT_NE(bundle, nullptr);
    auto curve = bundle->LoadAsset<CurveAsset>("ease");
    ASSERT_TRUE(curve);
    // postWrapMode 2 loops, so 1.25 wraps to 0.25 on a curve that returns its own argument.
    EXPECT_FLOAT_EQ(curve->curve.Evaluate(1.25f), 0.25f);
    auto clip = bundle->LoadAsset<AnimationClip>("walk");
    ASSERT_TRUE(clip);
    EXPECT_FLOAT_EQ(clip->Length(), 1);
    auto controller = bundle->LoadAsset<AnimatorController>("hero");
    ASSERT_TRUE(controller);
    // The document sets no defaultState, so the first listed state is taken.
    EXPECT_EQ(controller->defaultState, "Idle");

    auto templ = bundle->LoadAsset("actor", AssetKind::Template);
    ASSERT_TRUE(templ);
    SceneObject* actor = Instantiate(*templ);
    ASSERT_NE(actor, nullptr);
    auto* animation = actor->Get<Animation>();
    ASSERT_NE(animation, nullptr);
    // No Play call is needed, as defaultClip starts the clip; 0.25 s at slope 4 gives x = 1.
    rt.Frame(0.25f);  // played at its start, advanced in the frame
    EXPECT_TRUE(animation->IsPlaying("walk"));
    EXPECT_FLOAT_EQ(actor->GetTransform().LocalPosition().x, 1);
}

// A model whose clip list holds clips that do not read keeps the others (and plays them); the
// clips left out are named in the log.
TEST_F(AnimationAssetsTest, AClipThatDoesNotReadIsLeftOutAndTheOthersKept) {
    // Clips 2 (no curves list), 3 (no name) and 4 (unknown property) are dropped; 1 and 5 survive
    // in their order. An empty curves list, as in clip 1, is valid, while a missing one is not.
    const nlohmann::json doc = nlohmann::json::parse(std::string(R"({"format": 1, "root": {"name": "M001",
        "components": [{"type": "Animation", "fields": {"clips": [
          {"name": "Ani_M001_Idle_01", "length": 1, "curves": []},
          {"name": "Ani_M001_Atk_01", "length": 1},
          {"length": 1, "curves": []},
          {"name": "Ani_M001_Hurt_01", "length": 1, "curves": [{"property": "localPosition.w", "curve": {"keys": []}}]},
          )") + R"({"name": "Ani_M001_Walk_01", "length": 1, "curves": [{"property": "localPosition.x",
              "curve": {"keys": [[0, 0, 4, 4], [1, 4, 4, 4]]}}]}]}}]}})");
    auto templ = Template::FromJson("M001", doc);
    ASSERT_TRUE(templ);
    SceneObject* model = Instantiate(*templ);
    ASSERT_NE(model, nullptr);
    auto* animation = model->Get<Animation>();
    ASSERT_NE(animation, nullptr);
    std::vector<std::string> names;
    for (const auto& state : animation->States())
        names.push_back(state->name);
    EXPECT_EQ(names, (std::vector<std::string>{"Ani_M001_Idle_01", "Ani_M001_Walk_01"}));
    // A clip without a name can only be reported by its position, which counts from one, hence #3.
    for (const char* named :
         {"clip \"Ani_M001_Atk_01\" (a clip needs a \"curves\" list)", "clip #3 (it has no \"name\")",
          "clip \"Ani_M001_Hurt_01\" (no such animated property: localPosition.w)",
          "the 2 other clips are kept"})
        EXPECT_TRUE(log.Contains(LogLevel::Warning, named)) << named;
    EXPECT_TRUE(animation->Play("Ani_M001_Walk_01"));
    rt.Frame(0.25f);
    EXPECT_FLOAT_EQ(model->GetTransform().LocalPosition().x, 1);
}

TEST_F(AnimationAssetsTest, ThePackerRefusesDocumentsTheParsersRefuse) {
    // One broken rule per document kind: a key with a time but no value, an unknown property, a
    // transition to an undeclared state, and a template clip without curves.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"anim.vbdl/bad.curve.json", R"({"keys": [[0]]})"},
        {"anim.vbdl/bad.anim.json",
         R"({"curves": [{"property": "localPosition.w", "curve": {"keys": []}}]})"},
        {"anim.vbdl/bad.controller.json",
         R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B"}]})"},
        {"anim.vbdl/bad.template.json",
         R"({"format": 1, "root": {"name": "A", "components": [{"type": "Animation", "fields": {"clips": [{"name": "x"}]}}]}})"},
    };
    for (const auto& [name, text] : cases) {
        // A fresh source folder per case keeps an earlier bad document from causing the next
        // refusal.
        TempFolder src;
        src.Write(name, text);
        PackResult r = BundlePacker::Pack({src.Path(), dir / "bad"});
        EXPECT_FALSE(r.ok) << name;
        // The error has to contain the file name, such as bad.curve.json, so that the document can
        // be found.
        EXPECT_NE(r.error.find(name.substr(name.find('/') + 1)), std::string::npos) << r.error;
        // A refused pack leaves no output folder, which also lets the cases share one output path.
        EXPECT_FALSE(files::FolderExists(dir / "bad")) << name;
    }
}
