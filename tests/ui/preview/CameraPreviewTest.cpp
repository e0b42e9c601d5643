/*
 * Walks one preview component through its life. A camera set early is only stored; the first frame
 * makes the texture and hands it to the camera and the image; a later switch moves it to the new
 * camera; and destroying the component clears both users and releases the texture.
 */
#include "ui/preview/CameraPreview.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Image.h"
#include "engine/world/SceneObject.h"
#include "support/TestRuntime.h"

using namespace engine;

TEST(CameraPreview, TheTextureFollowsThePreviewedCameraAndGoesWithTheComponent) {
    testing_support::TestRuntime rt;
    auto* a = SceneObject::Create("A")->Add<Camera>();
    auto* b = SceneObject::Create("B")->Add<Camera>();
    SceneObject* panel = SceneObject::Create("Preview");
    auto* image = panel->Add<RawImage>();
    auto* preview = panel->Add<CameraPreview>();
    preview->SetCamera(a);
    EXPECT_EQ(preview->ObjectCamera.Get(), a) << "stored before the texture exists";
    EXPECT_EQ(a->targetTexture, nullptr);
    rt.Frame();
    // This shared pointer outlives the component, so the texture's state and its use count can
    // still be read after the component is destroyed.
    const std::shared_ptr<RenderTexture> texture = preview->Texture();
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Width(), 1920);
    EXPECT_EQ(texture->Height(), 1080);
    EXPECT_EQ(texture->DepthBits(), 0);
    EXPECT_EQ(texture->filterMode, FilterMode::Point);
    EXPECT_EQ(a->targetTexture, texture) << "made before the first frame, it goes to the stored camera";
    EXPECT_EQ(image->GetTexture(), texture);

    preview->SetCamera(b);
    EXPECT_EQ(b->targetTexture, texture);
    EXPECT_EQ(a->targetTexture, nullptr) << "the camera no longer previewed draws into it no more";
    // A null camera is ignored: b stays the previewed one.
    preview->SetCamera(nullptr);
    EXPECT_EQ(preview->ObjectCamera.Get(), b);

    Runtime::Current().DestroyNow(preview);
    EXPECT_EQ(b->targetTexture, nullptr);
    EXPECT_EQ(image->GetTexture(), nullptr);
    EXPECT_FALSE(texture->IsCreated());
    rt.Frame();  // the last frame's rendering record lets go of its target
    EXPECT_EQ(texture.use_count(), 1) << "nothing but the test holds the texture";
}
