/*
 * Tests the login scene's controller on a scene root built from a JSON template in memory.
 * MakeScene writes the two reference lists into the controller's fields, instantiating the
 * template wakes the controller, and the tests then read which children are active. The review
 * flag is static and takes effect while the root is being instantiated, so it must be set before
 * MakeScene is called.
 */
#include "login/LoginSceneCtrl.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "boot/ClientBoot.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Template.h"
#include "resources/update/ResourceUpdateModule.h"
#include "support/ShellFixture.h"

namespace {

// The login scene's root as a scene supplies it: two decorations for each mode, the lists given by
// the test.
class LoginSceneCtrlTest : public ShellFixture {
  protected:
    void SetUp() override {
        ShellFixture::SetUp();
        // The template names its component by text, so the types are registered before a test
        // builds one.
        boot::RegisterComponentTypes();
    }
    void TearDown() override {
        // The flag is static, and a review case that stops early at its ASSERT would leave it set
        // for the next test.
        ResourceUpdateModule::ReviewMode = false;
        ShellFixture::TearDown();
    }
    // Each mode's pair starts with one child on and one off. Showing or hiding a list therefore
    // changes one of its children, and a list left alone is recognised by its unchanged mixed
    // pattern.
    engine::SceneObject* MakeScene(const nlohmann::json& normal, const nlohmann::json& review) {
        auto decoration = [](int id, const char* name, bool active) {
            return nlohmann::json{{"name", name}, {"id", id}, {"active", active}};
        };
        nlohmann::json doc = {
            {"format", 1},
            {"root",
             {{"name", "LoginRoot"},
              {"components",
               {{{"type", "LoginSceneCtrl"},
                 {"fields", {{"m_ShowObject", normal}, {"m_ShowObject2", review}}}}}},
              {"children",
               {decoration(1, "Logo", false), decoration(2, "Background", true),
                decoration(3, "ReviewLogo", true), decoration(4, "ReviewBackground", false)}}}}};
        std::optional<engine::Template> t = engine::Template::FromJson("LoginRoot", doc);
        // EXPECT does not leave the function, so a template that failed to parse gives null, which
        // callers have to check.
        EXPECT_TRUE(t);
        return t ? engine::Instantiate(*t) : nullptr;
    }
    // Reads the child's own flag, not its parents'. The name must exist, as the lookup is
    // dereferenced unchecked.
    static bool Shown(engine::SceneObject* root, const char* name) {
        return root->GetTransform().FindChildPath(name)->Owner().ActiveSelf();
    }
};

nlohmann::json Refs(std::initializer_list<int> ids) {
    nlohmann::json out = nlohmann::json::array();
    for (int id : ids)
        out.push_back({{"$ref", id}});
    return out;
}

// Normal mode shows the first list and hides the second; review mode the other way round; an empty
// list leaves the other list's handling as it is.
TEST_F(LoginSceneCtrlTest, TheDecorationFollowsTheReviewMode) {
    // In the third case the normal list is empty, so Logo stays off and Background stays on as
    // built. In the fourth the review list is empty, so ReviewLogo stays on and ReviewBackground
    // off.
    const struct {
        bool review;
        nlohmann::json normal, reviewList;
        bool logo, background, reviewLogo, reviewBackground;
    } cases[] = {
        {false, Refs({1, 2}), Refs({3, 4}), true, true, false, false},
        {true, Refs({1, 2}), Refs({3, 4}), false, false, true, true},
        {true, Refs({}), Refs({3, 4}), false, true, true, true},
        {false, Refs({1, 2}), Refs({}), true, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.review ? "review" : "normal") + ", lists of " +
                     std::to_string(c.normal.size()) + " and " + std::to_string(c.reviewList.size()));
        ResourceUpdateModule::ReviewMode = c.review;
        engine::SceneObject* root = MakeScene(c.normal, c.reviewList);
        ASSERT_TRUE(root);
        EXPECT_EQ(Shown(root, "Logo"), c.logo);
        EXPECT_EQ(Shown(root, "Background"), c.background);
        EXPECT_EQ(Shown(root, "ReviewLogo"), c.reviewLogo);
        EXPECT_EQ(Shown(root, "ReviewBackground"), c.reviewBackground);
        runtime.DestroyNow(root);
    }
}

// The controller made last is the class-wide one until it goes; it logs when it wakes and when it
// starts.
TEST_F(LoginSceneCtrlTest, TheClassWideHandleAndTheLogLines) {
    engine::SceneObject* first = MakeScene(Refs({}), Refs({}));
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Info, "LoginSceneCtrl Awake"));
    EXPECT_FALSE(logs.Contains("LoginSceneCtrl Start"));
    runtime.Frame();
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Info, "LoginSceneCtrl Start"));
    EXPECT_EQ(LoginSceneCtrl::GetInst(), first->Get<LoginSceneCtrl>());

    engine::SceneObject* second = MakeScene(Refs({}), Refs({}));
    EXPECT_EQ(LoginSceneCtrl::GetInst(), second->Get<LoginSceneCtrl>());
    // The handle becomes null and does not fall back to the first controller, although that one
    // still exists.
    runtime.DestroyNow(second);
    EXPECT_EQ(LoginSceneCtrl::GetInst(), nullptr);
}

}  // namespace
