#include "ui/widgets/scroll/ScrollViewItem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/Material.h"
#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/world/SceneObject.h"
#include "support/MathExpect.h"
#include "support/TestRuntime.h"

using namespace engine;

namespace {

constexpr const char* kEmission = "_EmissionColor";

// A page between two neighbours, each with a renderer whose material has an emission colour.
class ScrollViewItemTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetConsoleEnabled(false);
        item = Page("Page", {0, 0, 0}, Color(0, 0, 0, 1))->Add<ScrollViewItem>();
        left = Page("Left", {-4, 0, 2}, Color(1, 0, 0, 1));
        right = Page("Right", {4, 1, 2}, Color(0, 0, 1, 1));
        left->GetTransform().SetRotation(Quaternion::Euler(0, -30, 0));
        right->GetTransform().SetRotation(Quaternion::Euler(0, 30, 0));
        item->neighbor.left.Reset(left);
        item->neighbor.right.Reset(right);
    }
    static SceneObject* Page(const std::string& name, Vector3 at, Color emission) {
        SceneObject* o = SceneObject::Create(name);
        o->GetTransform().SetPosition(at);
        auto material = std::make_shared<Material>(name, "Standard");
        material->SetColor(kEmission, emission);
        o->Add<MeshRenderer>()->SetSharedMaterial(material);
        return o;
    }
    static Color Emission(SceneObject& o) { return o.Get<Renderer>()->GetMaterial()->GetColor(kEmission); }
    static void ExpectColor(Color actual, Color expected) {
        EXPECT_NEAR(actual.r, expected.r, 1e-4f);
        EXPECT_NEAR(actual.g, expected.g, 1e-4f);
        EXPECT_NEAR(actual.b, expected.b, 1e-4f);
    }
    Transform& Own() { return item->Owner().GetTransform(); }

    testing_support::TestRuntime rt;
    ScrollViewItem* item = nullptr;
    SceneObject* left = nullptr;
    SceneObject* right = nullptr;
};

}  // namespace

// The page glides linearly over 0.3 s to the neighbour's place, turn and colour as they were when
// the slide began; a request during the glide is dropped whatever its direction.
TEST_F(ScrollViewItemTest, APageGlidesToItsNeighbourAsItWasAndDropsRequestsMeanwhile) {
    item->StartMove(SlideType::Right);
    EXPECT_TRUE(item->IsSliding());
    right->GetTransform().SetPosition({100, 100, 100});  // the neighbour starts its own slide
    rt.Frames(3, 0.05f);
    ExpectNear(Own().Position(), {2, 0.5f, 1}, 1e-4f);
    ExpectColor(Emission(item->Owner()), Color(0, 0, 0.5f, 1));
    item->StartMove(SlideType::Left);
    rt.Frames(5, 0.05f);
    EXPECT_FALSE(item->IsSliding());
    ExpectNear(Own().Position(), {4, 1, 2}, 1e-4f);
    ExpectSameRotation(Own().Rotation(), Quaternion::Euler(0, 30, 0));
    ExpectColor(Emission(item->Owner()), Color(0, 0, 1, 1));

    // Any other slide type keeps the neighbour chosen before and takes its values now.
    Emission(*right);  // the renderer's own material from now on
    right->Get<Renderer>()->GetMaterial()->SetColor(kEmission, Color(0, 1, 0, 1));
    item->StartMove(SlideType::Up);
    rt.Frames(8, 0.05f);
    ExpectNear(Own().Position(), {100, 100, 100}, 1e-3f);
    ExpectColor(Emission(item->Owner()), Color(0, 1, 0, 1));
    EXPECT_EQ(Emission(*right).g, 1) << "the neighbour's colour is only read";
}

// A request without a neighbour to go to, or between pages without renderers, fails before
// anything moves and leaves the page free for the next request.
TEST_F(ScrollViewItemTest, ARequestWithoutATargetOrARendererFailsBeforeAnythingMoves) {
    EXPECT_THROW(item->StartMove(SlideType::Down), Error) << "no neighbour was ever chosen";
    rt.DestroyNow(left->Get<Renderer>());
    EXPECT_THROW(item->StartMove(SlideType::Left), Error);
    rt.Frames(8, 0.05f);
    EXPECT_FALSE(item->IsSliding());
    ExpectNear(Own().Position(), Vector3::zero, 0);
    item->neighbor.right.Reset(nullptr);
    EXPECT_THROW(item->StartMove(SlideType::Right), Error) << "a neighbour that is not set";
    item->neighbor.right.Reset(right);
    item->StartMove(SlideType::Right);
    EXPECT_TRUE(item->IsSliding());
}
