#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/app/Application.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/Texture.h"
#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/GlyphFace.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "support/UiFixture.h"

using namespace engine;

// The file's test types and helpers, apart from its unit's other files.
namespace canvas_draw_test {

// A texture of two texels side by side, sampled as drawn.
std::shared_ptr<Sprite> TwoColourSprite(Color32 left, Color32 right) {
    auto t = std::make_shared<Texture>("LeftRight", 2, 1);
    t->SetPixel(0, 0, left);
    t->SetPixel(1, 0, right);
    t->filterMode = FilterMode::Point;
    SpriteShape shape;
    shape.rect = Rect(0, 0, 2, 1);
    return std::make_shared<Sprite>("LeftRight", t, shape);
}

// Screen pixels count from the top row; the record's from the bottom left.
Color32 At(int x, int yFromTop) {
    return RenderSystem::Current().ScreenPixels()->GetPixel(x, yFromTop);
}

class CanvasDrawTest : public testing_support::UiFixture {
  protected:
    void SetUp() override {
        SetScreen(200, 100);
        canvas = &MakeCanvas("Canvas");
    }
    void TearDown() override {
        GlyphFace::UseFile("");
        UiFixture::TearDown();
    }
    template <class G>
    G& MakeGraphic(const std::string& name, Vector2 position, Vector2 size, Transform* parent = nullptr) {
        RectTransform& r = MakeRect(name, parent ? parent : canvas->GetRectTransform());
        r.SetPlacement({0.5f, 0.5f}, {0.5f, 0.5f}, position, size, {0.5f, 0.5f});
        return *r.Owner().Add<G>();
    }
    Canvas* canvas = nullptr;
};

// Texture x vertex colour, alpha blending over what is below, the canvas groups' alpha, and
// clipping by a rect mask, on the screen of an overlay canvas.
TEST_F(CanvasDrawTest, OverlayImagesTintBlendFadeAndClip) {
    auto& image = MakeGraphic<Image>("Image", {-50, 0}, {40, 20});
    image.SetSprite(TwoColourSprite({255, 0, 0, 255}, {0, 0, 255, 255}));
    auto& half = MakeGraphic<Image>("Half", {0, 0}, {10, 10});
    half.SetColor(Color(0, 1, 0, 0.5f));
    auto& faded = MakeGraphic<Image>("Faded", {30, 0}, {10, 10});
    faded.Owner().Add<CanvasGroup>()->SetAlpha(0.5f);
    RectTransform& mask = MakeRect("Mask", canvas->GetRectTransform());
    mask.SetPlacement({0.5f, 0.5f}, {0.5f, 0.5f}, {70, 0}, {10, 10}, {0.5f, 0.5f});
    mask.Owner().Add<RectMask>();
    MakeGraphic<Image>("Clipped", {0, 0}, {40, 40}, &mask);
    rt.Frame();

    // The sprite's two texels over its 40 x 20 rect at x 30..70, rows 40..60.
    EXPECT_EQ(At(35, 50), Color32(255, 0, 0, 255));
    EXPECT_EQ(At(65, 45), Color32(0, 0, 255, 255));
    EXPECT_EQ(At(29, 50), Color32(0, 0, 0, 255));
    EXPECT_EQ(At(35, 39), Color32(0, 0, 0, 255));
    EXPECT_EQ(At(35, 60), Color32(0, 0, 0, 255));
    // Half-transparent green over the black screen; white faded by its group.
    EXPECT_EQ(At(100, 50), Color32(0, 128, 0, 255));
    EXPECT_EQ(At(130, 50), Color32(128, 128, 128, 255));
    // The 40 x 40 image shows only inside its 10 x 10 mask at x 165..175.
    EXPECT_EQ(At(166, 46), Color32(255, 255, 255, 255));
    EXPECT_EQ(At(164, 50), Color32(0, 0, 0, 255));
    EXPECT_EQ(At(176, 50), Color32(0, 0, 0, 255));
    EXPECT_EQ(At(170, 44), Color32(0, 0, 0, 255));
}

// A camera clears its pixel rect with its colour; renderers stay record-only; a screen-camera
// canvas draws through the camera's projection into its viewport.
TEST_F(CanvasDrawTest, CameraClearsItsRectAndDrawsItsCanvas) {
    SceneObject* co = SceneObject::Create("Camera");
    auto* camera = co->Add<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 5;
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color(0, 0, 1, 1);
    camera->rect = Rect(0, 0, 0.5f, 1);
    SceneObject::Create("Cube")->Add<MeshRenderer>();
    canvas->renderMode = RenderMode::ScreenSpaceCamera;
    canvas->worldCamera.Reset(camera);
    canvas->planeDistance = 10;
    MakeGraphic<Image>("Centre", {0, 0}, {10, 10});
    rt.Frame();

    EXPECT_EQ(At(5, 5), Color32(0, 0, 255, 255));
    EXPECT_EQ(At(150, 50), Color32(0, 0, 0, 255));
    // The viewport is 100 x 100 at the left: its centre is (50, 50).
    EXPECT_EQ(At(50, 50), Color32(255, 255, 255, 255));
    EXPECT_EQ(At(44, 50), Color32(0, 0, 255, 255));
    EXPECT_EQ(At(56, 50), Color32(0, 0, 255, 255));
    ASSERT_EQ(RenderSystem::Current().LastFrame().cameras.size(), 1u);
}

// A camera that clears to the default, see-through background leaves black on the screen, which
// shows no transparency: its pixels, and so its captures, stay opaque.
TEST_F(CanvasDrawTest, TheScreenIsOpaqueUnderASeeThroughClear) {
    auto* camera = SceneObject::Create("Camera")->Add<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color(0.2f, 0.4f, 0.6f, 0);
    rt.Frame();
    EXPECT_EQ(At(100, 50), Color32(0, 0, 0, 255));
}

// Draw commands into a render texture: a drawn texture upright at its pixel rect, blended; a
// blit stretching its source over the whole target; nothing drawn into the screen's pixels.
TEST_F(CanvasDrawTest, DrawCommandsIntoRenderTextures) {
    auto target = std::make_shared<RenderTexture>(8, 4);
    auto source = std::make_shared<Texture>("Source", 2, 2);
    source->SetPixel(0, 0, {255, 0, 0, 255});    // top left
    source->SetPixel(1, 0, {0, 255, 0, 255});    // top right
    source->SetPixel(0, 1, {0, 0, 255, 255});    // bottom left
    source->SetPixel(1, 1, {255, 255, 0, 128});  // bottom right, half clear
    source->filterMode = FilterMode::Point;
    RenderTexture::SetActive(target);
    Graphics::Clear(true, true, Color(1, 1, 1, 1));
    Graphics::PushMatrix();
    Graphics::LoadPixelMatrix();
    Graphics::DrawTexture(Rect(2, 0, 4, 4), source);
    Graphics::PopMatrix();
    RenderTexture::SetActive(nullptr);
    EXPECT_EQ(target->GetPixel(2, 0), Color32(255, 0, 0, 255));
    EXPECT_EQ(target->GetPixel(5, 1), Color32(0, 255, 0, 255));
    EXPECT_EQ(target->GetPixel(3, 3), Color32(0, 0, 255, 255));
    EXPECT_EQ(target->GetPixel(4, 2), Color32(255, 255, 127, 255));
    EXPECT_EQ(target->GetPixel(1, 1), Color32(255, 255, 255, 255));
    EXPECT_EQ(target->GetPixel(6, 1), Color32(255, 255, 255, 255));

    // Borders keep the corners: a 2-pixel corner of a 4 x 4 source stays 2 pixels in a 8 x 8 rect.
    auto quadrants = std::make_shared<Texture>("Quadrants", 4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            quadrants->SetPixel(x, y, x < 2 && y < 2 ? Color32(255, 0, 0, 255) : Color32(0, 0, 255, 255));
    quadrants->filterMode = FilterMode::Point;
    auto framed = std::make_shared<RenderTexture>(8, 8);
    RenderTexture::SetActive(framed);
    Graphics::PushMatrix();
    Graphics::LoadPixelMatrix();
    Graphics::DrawTexture(Rect(0, 0, 8, 8), quadrants, Rect(0, 0, 1, 1), 2, 2, 2, 2);
    Graphics::PopMatrix();
    RenderTexture::SetActive(nullptr);
    EXPECT_EQ(framed->GetPixel(1, 1), Color32(255, 0, 0, 255));
    EXPECT_EQ(framed->GetPixel(2, 1), Color32(0, 0, 255, 255));
    EXPECT_EQ(framed->GetPixel(1, 2), Color32(0, 0, 255, 255));
    EXPECT_EQ(framed->GetPixel(6, 6), Color32(0, 0, 255, 255));

    auto copy = std::make_shared<RenderTexture>(4, 4);
    copy->Fill({1, 2, 3, 4});
    Graphics::Blit(nullptr, copy);  // nothing to copy
    EXPECT_EQ(copy->GetPixel(0, 0), Color32(1, 2, 3, 4));
    Graphics::Blit(source, copy);
    EXPECT_EQ(copy->GetPixel(0, 0), Color32(255, 0, 0, 255));
    EXPECT_EQ(copy->GetPixel(3, 3), Color32(255, 255, 0, 128));
}

// Reading pixels counts from the bottom left of the source and of the texture, from the active
// target or the screen.
TEST_F(CanvasDrawTest, ReadPixelsFromTheScreenAndTheActiveTarget) {
    MakeGraphic<Image>("Corner", {-95, -45}, {10, 10});  // the screen's bottom-left 10 x 10
    rt.Frame();
    Texture into("Into", 4, 4, TextureFormat::RGB24);
    Graphics::ReadPixels(Rect(8, 8, 4, 4), into, 0, 0);
    // Screen pixels 8 and 9 are white, 10 and 11 black, on both axes.
    EXPECT_EQ(into.GetPixel(0, 3), Color32(255, 255, 255, 255));
    EXPECT_EQ(into.GetPixel(1, 2), Color32(255, 255, 255, 255));
    EXPECT_EQ(into.GetPixel(2, 3), Color32(0, 0, 0, 255));
    EXPECT_EQ(into.GetPixel(0, 1), Color32(0, 0, 0, 255));

    auto target = std::make_shared<RenderTexture>(2, 2);
    target->SetPixel(0, 1, {9, 8, 7, 255});  // bottom left
    RenderTexture::SetActive(target);
    Texture one("One", 1, 1, TextureFormat::RGB24);
    Graphics::ReadPixels(Rect(0, 0, 1, 1), one, 0, 0);
    RenderTexture::SetActive(nullptr);
    EXPECT_EQ(one.GetPixel(0, 0), Color32(9, 8, 7, 255));
}

// Text is drawn with the monospaced face: ink inside each glyph's cell, none beyond the text's
// advance; without a usable font the error is logged and the images are drawn all the same.
TEST_F(CanvasDrawTest, TextGlyphsAndAMissingFont) {
    std::string error;
    if (!GlyphFace::Shared(&error)) GTEST_SKIP() << error;
    auto& text = MakeGraphic<Text>("Label", {0, 0}, {200, 40});
    text.SetFont(Font::Default());
    text.SetFontSize(20);
    text.SetColor(Color(1, 1, 1, 1));
    text.SetAlignment(TextAnchor::MiddleLeft);
    text.SetText("H\xE4\xB8\xAD");  // 'H' (10 wide) then a CJK ideograph (20 wide)
    rt.Frame();
    auto ink = [](int x0, int x1) {
        int n = 0;
        for (int y = 30; y < 70; ++y)
            for (int x = x0; x < x1; ++x)
                if (At(x, y).r > 128) ++n;
        return n;
    };
    EXPECT_GT(ink(0, 10), 10);
    EXPECT_GT(ink(10, 30), 30);
    EXPECT_EQ(ink(31, 200), 0);

    GlyphFace::UseFile("/nonexistent/font-for-a-test.otf");
    MakeGraphic<Image>("Box", {90, 0}, {10, 10});
    LogCapture logs;
    rt.Frame();
    EXPECT_EQ(ink(0, 30), 0);
    EXPECT_EQ(At(190, 50), Color32(255, 255, 255, 255));
    EXPECT_TRUE(logs.Contains("/nonexistent/font-for-a-test.otf"));
}

}  // namespace canvas_draw_test
