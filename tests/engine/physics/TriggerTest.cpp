#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TriggerHandler.h"
#include "engine/world/Clock.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"
#include "support/TestRuntime.h"

using namespace engine;

namespace {

// Writes "<event> <other>" for every trigger event its object hears.
class TriggerLog : public Component, public TriggerHandler {
  public:
    std::vector<std::string>* log = nullptr;
    void OnTriggerEnter(Collider& other) override { Add("enter", other); }
    void OnTriggerStay(Collider& other) override { Add("stay", other); }
    void OnTriggerExit(Collider& other) override { Add("exit", other); }

  private:
    void Add(const char* event, Collider& other) {
        log->push_back(GetName() + ": " + event + " " + other.GetName());
    }
};

class TriggerTest : public ::testing::Test {
  protected:
    TriggerTest() { Clock::SetFixedStep(0.1f); }

    // A walker: a body without gravity, frozen but for x, and a capsule trigger, moving at 10/s.
    SceneObject& Walker() {
        SceneObject* o = SceneObject::Create("walker");
        o->GetTransform().SetPosition({-3, 0, 0});
        auto* body = o->Add<RigidBody>();
        body->useGravity = false;
        body->velocity = {10, 0, 0};
        auto* capsule = o->Add<CapsuleCollider>();
        capsule->SetRadius(0.5f);
        capsule->SetHeight(1.7f);
        capsule->SetCenter({0, 0.85f, 0});
        capsule->SetTrigger(true);
        o->Add<TriggerLog>()->log = &log;
        return *o;
    }
    // An area 2 wide around the origin (a plain box, no body).
    BoxCollider& Area(const char* name = "area") {
        SceneObject* o = SceneObject::Create(name);
        auto* box = o->Add<BoxCollider>();
        box->SetSize({2, 4, 2});
        o->Add<TriggerLog>()->log = &log;
        return *box;
    }
    std::vector<std::string> Take() { return std::exchange(log, {}); }

    std::vector<std::string> log;  // outlives the runtime, whose end is heard too
    testing_support::TestRuntime rt;
};

}  // namespace

TEST_F(TriggerTest, EnterStayAndExitComeOncePerFixedStepToBothSides) {
    Area();
    SceneObject& walker = Walker();
    // Each 0.1 s step moves the walker 1 unit: its capsule spans x ± 0.5, the area −1..1.
    rt.Frame(0.1f);  // x −2: nothing yet
    EXPECT_TRUE(Take().empty());
    rt.Frame(0.1f);  // x −1: overlapping
    EXPECT_EQ(Take(), (std::vector<std::string>{"area: enter walker", "walker: enter area"}));
    rt.Frame(0.2f);  // two steps: x 0, then x 1
    EXPECT_EQ(Take(), (std::vector<std::string>{"area: stay walker", "walker: stay area", "area: stay walker",
                                                "walker: stay area"}));
    rt.Frame(0.1f);  // x 2: gone
    EXPECT_EQ(Take(), (std::vector<std::string>{"area: exit walker", "walker: exit area"}));
    rt.Frame(0.1f);
    EXPECT_TRUE(Take().empty());
    EXPECT_NEAR(walker.GetTransform().Position().x, 3, 1e-5f);
}

TEST_F(TriggerTest, ASideThatIsDisabledOrDestroyedEndsItsOverlapsAtOnce) {
    BoxCollider& area = Area();
    BoxCollider& other = Area("other");
    other.GetTransform().SetPosition({0, 0, 0.5f});
    SceneObject& walker = Walker();
    walker.GetTransform().SetPosition({0, 0, 0});
    walker.Get<RigidBody>()->velocity = Vector3::zero;
    rt.Frame(0.1f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"area: enter walker", "walker: enter area",
                                                "other: enter walker", "walker: enter other"}));
    area.SetEnabled(false);
    EXPECT_EQ(Take(), (std::vector<std::string>{"area: exit walker", "walker: exit area"}));
    rt.Frame(0.1f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"other: stay walker", "walker: stay other"}));
    area.SetEnabled(true);
    rt.Frame(0.1f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"area: enter walker", "walker: enter area",
                                                "other: stay walker", "walker: stay other"}));
    // Destroyed at the end of the frame: both sides hear while its object still stands.
    rt.Destroy(&other.Owner());
    rt.Frame(0.1f);
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"area: stay walker", "walker: stay area", "other: stay walker",
                                        "walker: stay other", "other: exit walker", "walker: exit other"}));
    rt.Frame(0.1f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"area: stay walker", "walker: stay area"}));
    // The walker's object deactivated.
    walker.SetActive(false);
    EXPECT_EQ(Take(), (std::vector<std::string>{"area: exit walker", "walker: exit area"}));
    rt.Frame(0.1f);
    EXPECT_TRUE(Take().empty());
}

TEST_F(TriggerTest, APairNeedsATriggerAndABody) {
    BoxCollider& area = Area();
    SceneObject& walker = Walker();
    walker.GetTransform().SetPosition({0, 0, 0});
    walker.Get<RigidBody>()->velocity = Vector3::zero;
    // Neither is a trigger.
    walker.Get<CapsuleCollider>()->SetTrigger(false);
    rt.Frame(0.1f);
    EXPECT_TRUE(Take().empty());
    // The area becomes one: the pair forms.
    area.SetTrigger(true);
    rt.Frame(0.1f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"area: enter walker", "walker: enter area"}));
    // Without the body nothing moves either side: the pair ends at the next step.
    walker.Get<RigidBody>()->SetEnabled(false);
    rt.Frame(0.1f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"area: exit walker", "walker: exit area"}));
    // A collider on a child of the body is the body's: its object hears too.
    walker.Get<RigidBody>()->SetEnabled(true);
    SceneObject* hand = SceneObject::Create("hand");
    hand->GetTransform().SetParent(&walker.GetTransform(), false);
    hand->Add<SphereCollider>()->SetRadius(0.2f);
    walker.Get<CapsuleCollider>()->SetEnabled(false);
    rt.Frame(0.1f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"area: enter hand", "walker: enter area"}));
}
