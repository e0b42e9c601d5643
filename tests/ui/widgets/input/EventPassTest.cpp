#include "ui/widgets/input/EventPass.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/ui/BaseRaycaster.h"
#include "engine/world/Clock.h"
#include "shell/timers/DelayLuaFun.h"
#include "support/UiEventFixture.h"
#include "ui/tools/UITools.h"

using namespace engine;

namespace {

// What lies in the 3D scene under the pointer, as a physics raycaster would report it: the listed
// objects front to back, between the UI canvases of a higher and of a lower sorting order.
class SceneHits : public BaseRaycaster {
  public:
    void Raycast(const PointerEventData&, std::vector<RaycastResult>& results) override {
        for (size_t i = 0; i < objects.size(); ++i) {
            RaycastResult r;
            r.gameObject = objects[i];
            r.module.Reset(this);
            r.distance = static_cast<float>(i + 1);
            r.index = static_cast<int>(i);
            results.push_back(r);
        }
    }
    Camera* EventCamera() const override { return nullptr; }
    int SortOrderPriority() const override { return 5; }
    std::vector<Handle<SceneObject>> objects;
};

// A click handler that writes its name and whether the click was passed on; a debounced one runs
// only outside the client-wide cool-down and restarts it, as a throttled script callback does.
class ClickLog : public Component, public PointerClickHandler {
  public:
    void OnPointerClick(PointerEventData&) override {
        if (debounced && DelayLuaFun::IsInCountDown()) return;
        log->push_back(Owner().GetName() + (UITools::IsPassedEvent ? ":passed" : ":direct"));
        if (debounced) DelayLuaFun::SetNow();
    }
    std::vector<std::string>* log = nullptr;
    bool debounced = false;
};

// A pass-through cover on a canvas in front, two scene objects behind it, then a canvas with a
// solid element and another one further back, all under the middle of the screen.
class EventPassTest : public testing_support::UiEventFixture {
  protected:
    void SetUp() override {
        UiEventFixture::SetUp();
        Log::SetConsoleEnabled(false);
        DelayLuaFun::ClearTime();
        Canvas& front = MakeCanvas("Front");
        front.sortingOrder = 10;
        front.Owner().Add<GraphicRaycaster>();
        CanvasPass();
        Image& coverImage = MakeTarget("Cover", kMiddle, {400, 400}, &front.GetTransform());
        cover = &coverImage.Owner();
        Handler(*cover);  // the cover's own handler runs before the pass-through
        cover->Add<EventPass>();
        back = &MakeTarget("Back", kMiddle, {300, 300});
        solid = &MakeTarget("Solid", kMiddle, {200, 200});
        Handler(back->Owner());
        Handler(solid->Owner());
        SceneObject* tree = SceneObject::Create("Tree");
        SceneObject* house = SceneObject::Create("House");
        SceneObject* door = SceneObject::Create("Door");  // handles nothing; its house does
        door->GetTransform().SetParent(&house->GetTransform());
        Handler(*tree);
        Handler(*house);
        scene = SceneObject::Create("SceneRaycaster")->Add<SceneHits>();
        scene->objects = {Handle<SceneObject>(tree), Handle<SceneObject>(door)};
        rt.Frames(20);  // past the cool-down that counts the start as a click
    }
    void TearDown() override {
        DelayLuaFun::ClearTime();
        UiEventFixture::TearDown();
    }
    ClickLog& Handler(SceneObject& o) {
        auto* h = o.Add<ClickLog>();
        h->log = &log;
        return *h;
    }

    const Vector2 kMiddle{kCenterX, kCenterY};
    SceneObject* cover = nullptr;
    Image* back = nullptr;
    Image* solid = nullptr;
    SceneHits* scene = nullptr;
    std::vector<std::string> log;
};

}  // namespace

// The click goes on to each scene object behind the cover in turn, up to its first handler, and to
// the first solid element behind them; nothing further back gets it. The flag reads true only for
// the passed deliveries.
TEST_F(EventPassTest, AClickGoesOnFrontToBackUntilTheFirstSolidElement) {
    Tap(kMiddle);
    EXPECT_EQ(log, (std::vector<std::string>{"Cover:direct", "Tree:passed", "House:passed", "Solid:passed"}));
    EXPECT_FALSE(UITools::IsPassedEvent);

    // A solid element that handles nothing still ends the walk.
    rt.DestroyNow(solid->Owner().Get<ClickLog>());
    log.clear();
    Tap(kMiddle);
    EXPECT_EQ(log, (std::vector<std::string>{"Cover:direct", "Tree:passed", "House:passed"}));

    // An element that is no raycast target is not hit; the next one is the first solid one.
    solid->raycastTarget = false;
    log.clear();
    Tap(kMiddle);
    EXPECT_EQ(log, (std::vector<std::string>{"Cover:direct", "Tree:passed", "House:passed", "Back:passed"}));
}

// The client-wide cool-down is cleared before each delivery, so debounced handlers behind the
// cover all run, though each restarts it.
TEST_F(EventPassTest, TheCoolDownIsClearedBeforeEachDelivery) {
    for (SceneObject* o : {cover, &solid->Owner()})
        o->Get<ClickLog>()->debounced = true;
    scene->objects[0]->Get<ClickLog>()->debounced = true;
    Tap(kMiddle);
    EXPECT_EQ(log, (std::vector<std::string>{"Cover:direct", "Tree:passed", "House:passed", "Solid:passed"}));
    EXPECT_TRUE(DelayLuaFun::IsInCountDown()) << "the last handler restarted it";
}

// A click that hits nothing but the cover passes nothing on and leaves the cool-down alone; a
// child of the cover that would hand the click back to it is passed over, and being solid it ends
// the walk.
TEST_F(EventPassTest, NothingIsPassedWithoutHitsBehindAndNothingComesBack) {
    scene->objects.clear();
    const Vector2 corner{kCenterX + 180, kCenterY + 180};  // on the cover only
    DelayLuaFun::SetNow();
    const float started = DelayLuaFun::LastClickTime();
    rt.Frames(20);
    Tap(corner);
    EXPECT_EQ(log, (std::vector<std::string>{"Cover:direct"}));
    EXPECT_FLOAT_EQ(DelayLuaFun::LastClickTime(), started);

    MakeTarget("Badge", kMiddle, {50, 50}, &cover->GetTransform());
    log.clear();
    Tap(kMiddle);
    EXPECT_EQ(log, (std::vector<std::string>{"Cover:direct"}))
        << "the badge ends the walk, handing nothing back";
}
