/*
 * Checks how SetLayerSelf takes a sorting layer and order from a canvas higher in the hierarchy,
 * adds the controller's own offset, and writes the result to a canvas of its own or to the
 * renderers below it. The fixture builds Root, Panel and Item as a chain, with the panel at order
 * 100 as the usual source. Each test attaches controllers through Control and then calls
 * SetLayerSelf itself, so what counts is the hierarchy and the panel's values at the moment of
 * that call. The last test covers sources that cannot be found, which log an error and add no
 * canvas.
 */
#include "ui/helpers/SortingLayerController.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/render/SortingLayers.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "support/UiFixture.h"

namespace {

// A root canvas with its scaler, a panel canvas on layer "SortingTestPanel" at order 100 under it,
// and an item below the panel.
class SortingLayerControllerTest : public testing_support::UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        engine::SortingLayers::Define("SortingTestPanel");
        engine::SortingLayers::Define("SortingTestOther");
        root = &MakeCanvas("Root");
        root->Owner().Add<engine::CanvasScaler>();
        panel = MakeRect("Panel", &root->GetTransform()).Owner().Add<engine::Canvas>();
        panel->SetSortingLayerName("SortingTestPanel");
        panel->sortingOrder = 100;
        item = &MakeRect("Item", &panel->GetTransform()).Owner();
    }
    // Sets the kind and offset before handing the controller back, with autoSetting off; the tests
    // make the SetLayerSelf call once the objects around it are ready.
    SortingLayerController* Control(engine::SceneObject& o, SortingLayerController::LayerSettingType type,
                                    int op) {
        auto* c = o.Add<SortingLayerController>();
        c->layerSettingType = type;
        c->orderOpValue = op;
        c->autoSetting = false;
        return c;
    }

    engine::Canvas* root = nullptr;
    engine::Canvas* panel = nullptr;
    engine::SceneObject* item = nullptr;
};

using Type = SortingLayerController::LayerSettingType;

}  // namespace

TEST_F(SortingLayerControllerTest, AnOwnCanvasAboveThePanel) {
    // Both signs are tried because the offset is added as it is: 100 + 5 gives 105, and 100 - 5
    // gives 95, below the panel.
    for (int op : {5, -5}) {
        engine::SceneObject& o = MakeRect("Item" + std::to_string(op), &panel->GetTransform()).Owner();
        Control(o, Type::PanelCanvas, op)->SetLayerSelf();
        const engine::Canvas* own = o.Get<engine::Canvas>();
        // Stops the test here when no canvas was added, since the checks below dereference it.
        ASSERT_NE(own, nullptr);
        EXPECT_TRUE(own->OverrideSorting());
        EXPECT_EQ(own->SortingLayerName(), "SortingTestPanel");
        EXPECT_EQ(own->sortingOrder, 100 + op);
        EXPECT_NE(o.Get<engine::GraphicRaycaster>(), nullptr);
    }
}

// The panel kinds pass over another controller's canvas; the parent kinds take the first canvas.
TEST_F(SortingLayerControllerTest, AnotherControllersCanvasIsTheParentsNotThePanels) {
    Control(*item, Type::PanelCanvas, 20)->SetLayerSelf();  // its own canvas at 120
    engine::SceneObject& inner = MakeRect("Inner", &item->GetTransform()).Owner();
    // Inner's nearest canvas is Item's at 120, but the panel kind goes on up to Panel: 100 + 1 =
    // 101.
    Control(inner, Type::PanelCanvas, 1)->SetLayerSelf();
    EXPECT_EQ(inner.Get<engine::Canvas>()->sortingOrder, 101);
    engine::SceneObject& nested = MakeRect("Nested", &item->GetTransform()).Owner();
    // The same position in the tree with the parent kind stops at Item's canvas: 120 + 1 = 121.
    // This needs the first call above to have made that canvas.
    Control(nested, Type::ParentCanvas, 1)->SetLayerSelf();
    EXPECT_EQ(nested.Get<engine::Canvas>()->sortingOrder, 121);
}

TEST_F(SortingLayerControllerTest, EffectRenderersTakeTheLayerAndLaterOnesAtTheNextCall) {
    engine::SceneObject& effect = MakeRect("Effect", &panel->GetTransform()).Owner();
    // Switches the object off only after its components are on it, so B is an inactive child that
    // must still be gathered.
    auto add = [&](const char* name, bool active) {
        engine::SceneObject& o = MakeRect(name, &effect.GetTransform()).Owner();
        o.Add<engine::ParticleSystem>();
        auto* r = o.Add<engine::ParticleSystemRenderer>();
        o.SetActive(active);
        return r;
    };
    auto* a = add("A", true);
    auto* b = add("B", false);
    auto* trail = MakeRect("Trail", &effect.GetTransform()).Owner().Add<engine::TrailRenderer>();
    SortingLayerController* c = Control(effect, Type::PanelEffect, 3);
    c->SetLayerSelf();
    // The casts give the list one element type. All three, the inactive B included, end at 100 + 3
    // = 103.
    for (engine::Renderer* r : {static_cast<engine::Renderer*>(a), static_cast<engine::Renderer*>(b),
                                static_cast<engine::Renderer*>(trail)}) {
        EXPECT_EQ(r->SortingLayerName(), "SortingTestPanel");
        EXPECT_EQ(r->sortingOrder, 103);
    }
    EXPECT_EQ(effect.Get<engine::Canvas>(), nullptr);

    // A renderer added later keeps its own values until the next call gathers it.
    panel->sortingOrder = 200;
    auto* late = add("Late", true);
    // Another layer and order 7 make it visible that the second call overwrites both values.
    late->SetSortingLayerName("SortingTestOther");
    late->sortingOrder = 7;
    c->SetLayerSelf();
    EXPECT_EQ(late->SortingLayerName(), "SortingTestPanel");
    EXPECT_EQ(late->sortingOrder, 203);
    // A follows the panel from 103 to 203, so the source is read again at each call and not kept
    // from the first.
    EXPECT_EQ(a->sortingOrder, 203);
}

TEST_F(SortingLayerControllerTest, WithoutASourceAnErrorNamesWhatIsMissing) {
    engine::LogCapture log;
    // This chain hangs under no canvas at all, and the error spells out the path from the top
    // object down to the controller's.
    engine::SceneObject& a = *engine::SceneObject::Create("A");
    engine::SceneObject& b = *engine::SceneObject::Create("B");
    b.GetTransform().SetParent(&a.GetTransform(), false);
    engine::SceneObject& cObject = *engine::SceneObject::Create("C");
    cObject.GetTransform().SetParent(&b.GetTransform(), false);
    Control(cObject, Type::PanelCanvas, 0)->SetLayerSelf();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "A/B/C父节点未获取到Canvas组件！！！"));
    EXPECT_EQ(cObject.Get<engine::Canvas>(), nullptr);

    // A panel id with no table loaded: the id, and nothing changes.
    SortingLayerController* fixed = Control(*item, Type::ParentEffect, 0);
    // Item does have Panel's canvas above it, yet the error carries the id 7: a set panel id is
    // looked up by itself, without falling back to the canvases above.
    fixed->fixedPanelId = 7;
    fixed->SetLayerSelf();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "7节点未找到！！！"));
    EXPECT_EQ(item->Get<engine::Canvas>(), nullptr);
}
