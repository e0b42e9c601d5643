#include "ui/helpers/PrefabHelper.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/LayoutGroup.h"
#include "support/UiFixture.h"

namespace {

// The item function: what each call was given (item name, index, custom value).
struct Recorder : shell::ScriptFunction {
    struct Call {
        std::string name;
        int index;
        int custom;
    };
    std::vector<Call> calls;
    bool IsAlive() const override { return true; }
    void Dispose() override {}
    // The arguments arrive in the order item, index, custom value, with both numbers as doubles. A
    // missing argument or one of another type throws in at or std::get, so a changed call
    // signature fails the test. The name is copied, so the record does not depend on the item
    // afterwards.
    void Call(const shell::ScriptValues& args) override {
        const auto& item = std::get<engine::Handle<engine::Object>>(args.at(0));
        calls.push_back({item.Get()->GetName(), static_cast<int>(std::get<double>(args.at(1))),
                         static_cast<int>(std::get<double>(args.at(2)))});
    }
};

class PrefabHelperTest : public testing_support::UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        container = &MakeRect("List");
        container->SetSizeDelta({50, 50});
        helper = container->Owner().Add<PrefabHelper>();
        helper->prefabObj.Reset(&MakeRect("Item").Owner());
        // The test shares ownership of the recorder, so its calls can still be read after the
        // helper's reference is set to null.
        recorder = std::make_shared<Recorder>();
        helper->onInitializeItemLua = recorder;
    }
    // The Old names tell children that were there before from copies of the prefab, whose names
    // start with Item.
    void AddChildren(int n) {
        for (int i = 0; i < n; ++i)
            MakeRect("Old" + std::to_string(i), container);
    }
    engine::SceneObject& Child(int i) { return container->Child(i)->Owner(); }

    engine::RectTransform* container = nullptr;
    PrefabHelper* helper = nullptr;
    std::shared_ptr<Recorder> recorder;
};

}  // namespace

TEST_F(PrefabHelperTest, MissingItemsAreCopiedAndEveryShownItemCalled) {
    AddChildren(2);
    helper->CheckAndCreateObjs(5);
    ASSERT_EQ(container->ChildCount(), 5);
    // A copy is named after the prefab plus its position in the list, so with two old children the
    // first copy is Item2 and not Item0.
    const char* names[] = {"Old0", "Old1", "Item2", "Item3", "Item4"};
    ASSERT_EQ(recorder->calls.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Child(i).GetName(), names[i]);
        EXPECT_TRUE(Child(i).ActiveSelf());
        EXPECT_EQ(recorder->calls[static_cast<size_t>(i)].name, names[i]);
        EXPECT_EQ(recorder->calls[static_cast<size_t>(i)].index, i);
        EXPECT_EQ(recorder->calls[static_cast<size_t>(i)].custom, 0);
    }
}

TEST_F(PrefabHelperTest, SurplusItemsAreHiddenAndNotCalled) {
    AddChildren(5);
    helper->CheckAndCreateObjs(2, 7);
    ASSERT_EQ(recorder->calls.size(), 2u);
    EXPECT_EQ(recorder->calls[1].custom, 7);
    // Surplus children stay in the container, merely inactive.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Child(i).ActiveSelf(), i < 2) << i;

    // Without an item function the items are still shown.
    helper->onInitializeItemLua = nullptr;
    // Going from 2 to 4 shows two of the hidden children again, and the fifth stays hidden. The
    // recorder still holds the two calls from before.
    helper->CheckAndCreateObjs(4);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Child(i).ActiveSelf(), i < 4) << i;
    EXPECT_EQ(recorder->calls.size(), 2u);
}

// A single-column grid (horizontal spacing 0) sets the height, a single row the width; a grid
// spaced both ways leaves the container as it is.
TEST_F(PrefabHelperTest, AGridOfOneColumnOrRowFitsTheItems) {
    auto* grid = container->Owner().Add<engine::GridLayout>();
    grid->SetCellSize({80, 100});
    helper->hasGrid = true;
    // Along the list the size is count × (cell + spacing) − spacing. Three rows give 3 × 110 − 10
    // = 320 and two columns 2 × 85 − 5 = 165. A count of 0 gives −10, which is not clamped, and
    // zero spacing both ways is treated as a column.
    const struct {
        engine::Vector2 spacing;
        int count;
        engine::Vector2 size;
    } cases[] = {
        {{0, 10}, 3, {50, 320}}, {{0, 10}, 0, {50, -10}}, {{0, 0}, 3, {50, 300}},
        {{5, 0}, 2, {165, 50}},  {{5, 10}, 3, {50, 50}},
    };
    for (const auto& c : cases) {
        // Each case starts from 50 x 50, since an axis the helper does not set must still read 50
        // and would otherwise keep the previous case's size.
        container->SetSizeDelta({50, 50});
        grid->SetSpacing(c.spacing);
        helper->CheckAndCreateObjs(c.count);
        EXPECT_EQ(container->SizeDelta().x, c.size.x) << c.spacing.x << " " << c.spacing.y << " " << c.count;
        EXPECT_EQ(container->SizeDelta().y, c.size.y) << c.spacing.x << " " << c.spacing.y << " " << c.count;
    }
}
