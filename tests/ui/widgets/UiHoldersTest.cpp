/*
 * Checks two small components: one that moves the renderer on its object to a sorting layer when
 * it starts, and one that collects the images at and below its object and keeps the list. The
 * first needs a frame to start; the second collects on request, and comparing the returned
 * pointers shows whether the list was reused.
 */
#include <gtest/gtest.h>

#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "support/UiFixture.h"
#include "ui/holders/UISpriteCollection.h"
#include "ui/widgets/UiHolders.h"

using namespace engine;

namespace {

class UiHoldersTest : public testing_support::UiFixture {};

TEST_F(UiHoldersTest, TheLayerHelperMovesItsRendererAtStart) {
    for (bool automatic : {true, false}) {
        SceneObject* effect = SceneObject::Create("Effect");
        auto* renderer = effect->Add<MeshRenderer>();
        auto* helper = effect->Add<UISetRendererLayerHelper>();
        helper->isAutoSetting = automatic;
        rt.Frame();
        EXPECT_EQ(renderer->SortingLayerName(), automatic ? "TopLayer" : "Default");
        EXPECT_EQ(renderer->sortingOrder, automatic ? 4 : 0);
    }
    SceneObject* bare = SceneObject::Create("Bare");
    auto* helper = bare->Add<UISetRendererLayerHelper>();
    rt.Frame();
    // With no renderer on the object the call must simply return.
    helper->SetRenderer("TopLayer", 2);
    EXPECT_EQ(helper->Render(), nullptr);
}

TEST_F(UiHoldersTest, TheSpriteCollectionCollectsOnceUntilCleared) {
    RectTransform& root = MakeRect("Root");
    root.Owner().Add<Image>();
    RectTransform& hidden = MakeRect("Hidden", &root);
    hidden.Owner().Add<Image>();
    hidden.Owner().SetActive(false);
    auto* collection = root.Owner().Add<UISpriteCollection>();
    const auto first = collection->Images();
    EXPECT_EQ(first->size(), 2u);
    MakeRect("Later", &root).Owner().Add<Image>();
    EXPECT_EQ(collection->Images(), first) << "the stored list itself";
    EXPECT_EQ(collection->Images()->size(), 2u);
    // Without the clear the stored list would be returned again. The new search gains Later and
    // loses Hidden, so the count stays at 2 although the members differ.
    collection->Clear();
    collection->IncludeInactive = false;
    EXPECT_EQ(collection->Images()->size(), 2u) << "the root's and the later one's";
}

}  // namespace
