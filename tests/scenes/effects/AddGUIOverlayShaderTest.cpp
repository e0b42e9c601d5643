/*
 * Checks a component that replaces the material of the UI elements below its object with one
 * shared overlay material. The material is loaded from the built-in resources and kept at class
 * level, so it outlives the component and has to be reset between tests. The fixture points those
 * resources at a temporary folder that starts without materials; a test that needs some writes
 * them first, and the others run with the overlay missing. The last test reaches the same material
 * through the port that the UI tools use.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/BuiltInResources.h"
#include "engine/assets/Material.h"
#include "engine/base/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/Runtime.h"
#include "scenes/ScenesServices.h"
#include "scenes/effects/AddGUIOverlayShader.h"
#include "shell/Port.h"
#include "support/BuiltInMaterials.h"
#include "support/TempFolder.h"
#include "support/UiFixture.h"
#include "ui/UiPorts.h"
#include "ui/tools/UITools.h"

using namespace engine;

namespace {

// Compared as a whole text when errors are counted, so a change of wording in the component must
// be made here too.
constexpr const char* kMissing = "!!!AddGUIOverlayShader Error: Shader(UI/Overlay) not find!!!";

class AddGUIOverlayShaderTest : public testing_support::UiFixture {
  protected:
    // The base comes first, since the canvas is made with its MakeCanvas.
    void SetUp() override {
        UiFixture::SetUp();
        canvas = &MakeCanvas("Canvas");
    }
    // Undoes what outlives a fixture: the kept material, the port that InstallScenesServices
    // fills, and the built-in resources read from this test's folder. Left in place, a later test
    // would find an overlay where it expects none.
    void TearDown() override {
        AddGUIOverlayShader::ResetClassState();
        shell::Port<OverlayMaterialPort>::Set(nullptr);
        BuiltInResources::Reset();
        UiFixture::TearDown();
    }
    // The built-in resources hold these materials.
    void BuiltInMaterials(const std::vector<std::string>& paths) {
        testing_support::WriteBuiltInMaterials(builtin, paths, "UI/Overlay");
    }
    // Makes a child rect under parent and adds the component T to it. The returned reference
    // belongs to the scene and ends with its object.
    template <class T>
    T& Make(const std::string& name, Transform* parent) {
        return *MakeRect(name, parent).Owner().template Add<T>();
    }

    Canvas* canvas = nullptr;
    // Empty until BuiltInMaterials is called, which is how the tests without a material get their
    // missing one.
    TempFolder builtin;
};

// While the material is missing every read tries again and logs again; once loaded it is kept,
// also when the package no longer has it.
TEST_F(AddGUIOverlayShaderTest, TheSharedMaterialIsLoadedOnceAndRetriedWhileMissing) {
    LogCapture logs;
    EXPECT_EQ(AddGUIOverlayShader::MatOverlay(), nullptr);
    EXPECT_EQ(AddGUIOverlayShader::MatOverlay(), nullptr);
    // Only errors with exactly this text count, so an unrelated error cannot make up for a missing
    // retry.
    size_t errors = 0;
    for (const auto& e : logs.Entries())
        if (e.level == LogLevel::Error && e.text == kMissing) ++errors;
    EXPECT_EQ(errors, 2u);

    BuiltInMaterials({"Material/MatOverlay"});
    logs.Clear();
    std::shared_ptr<Material> overlay = AddGUIOverlayShader::MatOverlay();
    ASSERT_TRUE(overlay);
    EXPECT_EQ(overlay->ShaderName(), "UI/Overlay");
    // The folder is rewritten without the material, so the same pointer on the next read can only
    // come from the kept one.
    BuiltInMaterials({});
    EXPECT_EQ(AddGUIOverlayShader::MatOverlay(), overlay);
    EXPECT_EQ(logs.Count(LogLevel::Error), 0u);
}

// The component loads the material when it is made, even before it starts.
TEST_F(AddGUIOverlayShaderTest, TheComponentLoadsTheMaterialWhenMade) {
    LogCapture logs;
    // No frame is run after this, so the error can only come from adding the component, not from
    // its start.
    SceneObject* holder = SceneObject::Create("Plate");
    holder->Add<AddGUIOverlayShader>();
    EXPECT_TRUE(logs.Contains(LogLevel::Error, kMissing));
}

// Texts, images and raw images below the object, inactive ones included, get the overlay; with
// NoChangeGray the gray ones keep theirs. Elements made after the start are left alone.
TEST_F(AddGUIOverlayShaderTest, PutsTheOverlayOnEveryElementBelowItsObject) {
    BuiltInMaterials({"Material/MatOverlay", "Material/DefaultGray", "Material/Other"});
    const auto gray = BuiltInResources::Load<Material>("Material/DefaultGray");
    const auto other = BuiltInResources::Load<Material>("Material/Other");
    ASSERT_TRUE(gray && other);

    for (bool keepGray : {false, true}) {
        SCOPED_TRACE(keepGray ? "NoChangeGray" : "every element");
        // Drops the material kept from the previous round, so that both rounds begin with a fresh
        // load.
        AddGUIOverlayShader::ResetClassState();
        RectTransform& root = MakeRect("Plate", canvas->GetRectTransform());
        // The object stays inactive while the tree is built and NoChangeGray is set. The component
        // then starts in the first frame below with every element already in place, which matters
        // because it does not pick up later ones.
        root.Owner().SetActive(false);
        auto* shader = root.Owner().Add<AddGUIOverlayShader>();
        shader->NoChangeGray = keepGray;
        Text& label = Make<Text>("Name", &root);
        Image& grayIcon = Make<Image>("Icon", &root);
        grayIcon.SetMaterial(gray);
        Image& tinted = Make<Image>("Frame", &root);
        tinted.SetMaterial(other);
        RectTransform& hidden = MakeRect("Hidden", &root);
        // Stays inactive through the frame, so the picture and the label below it show that the
        // search also enters inactive objects.
        hidden.Owner().SetActive(false);
        RawImage& picture = Make<RawImage>("Picture", &hidden);
        Text& grayLabel = Make<Text>("Level", &hidden);
        grayLabel.SetMaterial(gray);

        root.Owner().SetActive(true);
        rt.Frame();
        const auto overlay = AddGUIOverlayShader::MatOverlay();
        ASSERT_TRUE(overlay);
        EXPECT_EQ(label.GetMaterial(), overlay);
        EXPECT_EQ(tinted.GetMaterial(), overlay);
        EXPECT_EQ(picture.GetMaterial(), overlay);
        // Without the flag all five elements end with the overlay; with it the two gray ones, one
        // active and one below the hidden object, keep gray and the other three still change.
        EXPECT_EQ(grayIcon.GetMaterial(), keepGray ? gray : overlay);
        EXPECT_EQ(grayLabel.GetMaterial(), keepGray ? gray : overlay);

        // The second frame gives the component a chance to touch the new image; it must still have
        // no material of its own.
        Image& later = Make<Image>("Later", &root);
        rt.Frame();
        EXPECT_FALSE(later.HasOwnMaterial());
        Runtime::Current().DestroyNow(&root.Owner());
    }
}

// Without its material the component leaves the elements on the default material.
TEST_F(AddGUIOverlayShaderTest, WithoutTheMaterialElementsDrawWithTheDefault) {
    RectTransform& root = MakeRect("Plate", canvas->GetRectTransform());
    Image& icon = Make<Image>("Icon", &root);
    // The image gets a material of its own first. Without it the check below would hold even if
    // the component did nothing; with it, the check shows that the missing overlay clears what was
    // set.
    icon.SetMaterial(std::make_shared<Material>("Mine", "UI/Default"));
    root.Owner().Add<AddGUIOverlayShader>();
    rt.Frame();
    EXPECT_FALSE(icon.HasOwnMaterial());
}

// The UI tools reach the shared material through their port once the library is installed.
TEST_F(AddGUIOverlayShaderTest, TheUiToolsPutTheSharedMaterialOnOneImage) {
    BuiltInMaterials({"Material/MatOverlay"});
    Image& icon = Make<Image>("Icon", canvas->GetRectTransform());
    UITools::UseOverlayMat(&icon);
    // The port is still empty here, so the call leaves the image as it was.
    EXPECT_FALSE(icon.HasOwnMaterial()) << "no render effects installed";

    // Fills the port, after which the same call reaches the shared material; TearDown empties it
    // again.
    InstallScenesServices();
    UITools::UseOverlayMat(&icon);
    ASSERT_TRUE(icon.HasOwnMaterial());
    EXPECT_EQ(icon.GetMaterial(), AddGUIOverlayShader::MatOverlay());
    // There is nothing to check afterwards: the call only has to return when it gets no image.
    UITools::UseOverlayMat(nullptr);
}

}  // namespace
