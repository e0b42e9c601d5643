/*
 * Checks that choosing an expression, by its button or by SetExpression, changes the two textures
 * of one face while a second face with the same material keeps its look. Control fills in the face
 * and the list of expressions and then runs a frame, in which the component starts, so both must
 * be set before that frame.
 */
#include "battle/actor/RoleExpressionCtrl.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/assets/Material.h"
#include "engine/assets/Texture.h"
#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/render/GuiPass.h"
#include "engine/render/Renderer.h"
#include "engine/world/SceneObject.h"
#include "support/TestRuntime.h"

using Type = RoleExpressionCtrl::ExpressionType;

namespace {

std::shared_ptr<engine::Texture> Tex(const char* name) {
    return std::make_shared<engine::Texture>(name, 2, 2);
}

class RoleExpressionCtrlTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        shared = std::make_shared<engine::Material>("Face", "Standard");
        // Both faces start with the same material object, so a change written into it would show
        // on faceB as well.
        for (engine::SceneObject* face : {faceA, faceB})
            face->Add<engine::MeshRenderer>()->SetSharedMaterial(shared);
    }
    RoleExpressionCtrl* Control(std::vector<RoleExpressionCtrl::ExpressionData> list) {
        auto* ctrl = engine::SceneObject::Create("Role")->Add<RoleExpressionCtrl>();
        ctrl->faceRoot.Reset(faceA);
        ctrl->expressions = std::move(list);
        runtime.Frame();  // started: the map is built
        return ctrl;
    }
    // Members are built in this order: gui takes the runtime, so the runtime has to come before
    // it.
    testing_support::TestRuntime runtime;
    engine::GuiPass gui{runtime};
    std::shared_ptr<engine::Material> shared;
    engine::SceneObject* faceA = engine::SceneObject::Create("FaceA");
    engine::SceneObject* faceB = engine::SceneObject::Create("FaceB");
};

TEST_F(RoleExpressionCtrlTest, AButtonAppliesItsTypesTexturesToThisFaceOnly) {
    auto smile = Tex("smile"), smileN = Tex("smileN"), frown = Tex("frown"), frownN = Tex("frownN");
    // Type1 is listed first on purpose: a lookup by position instead of by type would give the
    // frown for Type0.
    auto* ctrl = Control({{Type::Type1, frown, frownN}, {Type::Type0, smile, smileN}});
    gui.Click("Type0");
    runtime.Frame();
    auto* renderer = faceA->Get<engine::Renderer>();
    EXPECT_EQ(renderer->GetMaterial()->GetTexture("_MainTex"), smile);
    EXPECT_EQ(renderer->GetMaterial()->GetTexture("_BumpMap"), smileN);
    EXPECT_EQ(shared->GetTexture("_MainTex"), nullptr);  // the other face keeps the shared material
    EXPECT_EQ(faceB->Get<engine::Renderer>()->SharedMaterial(), shared);
    // One button for each of the two listed expressions.
    EXPECT_EQ(gui.Buttons().size(), 2u);
    ctrl->SetExpression(Type::Type1);
    EXPECT_EQ(renderer->GetMaterial()->GetTexture("_MainTex"), frown);
    // Type2 is not in the list, and asking for it throws instead of leaving the face as it was.
    EXPECT_THROW(ctrl->SetExpression(Type::Type2), engine::Error);
}

}  // namespace
