/*
 * Builds a small tree of renderers under an inactive root, then activates it once to see which of
 * them a layer setting changes. The order matters: the tree and the setting's two fields must be
 * complete before activation, because that is when the values are handed out.
 */
#include <gtest/gtest.h>

#include "engine/render/Renderer.h"
#include "engine/render/SortingLayers.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"
#include "scenes/effects/RenderLayerSetting.h"
#include "support/TestRuntime.h"

using engine::SceneObject;

// When its object is loaded, the active mesh renderers below it take the sorting layer and order;
// skinned meshes, inactive children and renderers added later keep theirs.
TEST(RenderLayerSettingTest, ActiveMeshRenderersTakeTheLayerWhenLoaded) {
    testing_support::TestRuntime runtime;
    const int front = engine::SortingLayers::Define("Front");
    auto* root = SceneObject::Create("Root");
    // If the root were active, the setting could act as soon as it was added, before its layer and
    // order were filled in.
    root->SetActive(false);
    auto child = [&](const char* name) {
        auto* o = SceneObject::Create(name);
        o->GetTransform().SetParent(&root->GetTransform(), false);
        return o;
    };
    auto* mesh = root->Add<engine::MeshRenderer>();
    auto* childMesh = child("Child")->Add<engine::MeshRenderer>();
    auto* skinned = child("Skinned")->Add<engine::SkinnedMeshRenderer>();
    SceneObject* hidden = child("Hidden");
    hidden->SetActive(false);
    auto* hiddenMesh = hidden->Add<engine::MeshRenderer>();
    auto* setting = root->Add<RenderLayerSetting>();
    setting->SortingLayer = "Front";
    setting->OrderInLayer = 5;
    root->SetActive(true);
    // The casts give both pointers the one base type that a braced list needs.
    for (engine::Renderer* r :
         {static_cast<engine::Renderer*>(mesh), static_cast<engine::Renderer*>(childMesh)}) {
        EXPECT_EQ(r->sortingLayerID, front);
        EXPECT_EQ(r->sortingOrder, 5);
    }
    for (engine::Renderer* r :
         {static_cast<engine::Renderer*>(skinned), static_cast<engine::Renderer*>(hiddenMesh)}) {
        EXPECT_NE(r->sortingLayerID, front);
        EXPECT_EQ(r->sortingOrder, 0);
    }
    // Joins the root after activation; the frame then gives the setting a chance to act again,
    // which it must not take.
    auto* later = child("Later")->Add<engine::MeshRenderer>();
    runtime.Frame();
    EXPECT_EQ(later->sortingOrder, 0);
}
