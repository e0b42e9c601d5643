#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/Application.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/Texture.h"
#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/input/GestureKit.h"
#include "engine/input/InputSystem.h"
#include "engine/io/Files.h"
#include "engine/render/Camera.h"
#include "engine/render/GlyphFace.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "shell/Port.h"
#include "shell/ShellPorts.h"
#include "support/TempFolder.h"
#include "support/UiFixture.h"
#include "ui/UiPorts.h"
#include "ui/root/UIManager.h"
#include "ui/tools/UITools.h"

using namespace engine;

namespace {

class UIToolsCaptureTest : public testing_support::UiFixture {
  protected:
    void SetUp() override {
        SetScreen(160, 90);
        Application::Get().dataPath = folder.Path();
        canvas = &MakeCanvas("Canvas");
    }
    RectTransform& Place(const std::string& name, Transform& parent, Vector2 position, Vector2 size) {
        RectTransform& r = MakeRect(name, &parent);
        r.SetPlacement({0.5f, 0.5f}, {0.5f, 0.5f}, position, size, {0.5f, 0.5f});
        return r;
    }
    // A small panel: a gradient backdrop, a framed badge, a half-clear veil, a clipped strip and
    // a label.
    void MakePanel() {
        auto gradient = std::make_shared<Texture>("Gradient", 2, 2);
        gradient->SetPixel(0, 0, {40, 60, 160, 255});
        gradient->SetPixel(1, 0, {200, 60, 40, 255});
        gradient->SetPixel(0, 1, {20, 120, 60, 255});
        gradient->SetPixel(1, 1, {240, 220, 80, 255});
        gradient->wrapMode = WrapMode::Clamp;
        SpriteShape shape;
        shape.rect = Rect(0, 0, 2, 2);
        Transform& root = *canvas->GetRectTransform();
        RectTransform& panel = Place("Panel", root, {0, 0}, {140, 70});
        panel.Owner().Add<Image>()->SetSprite(std::make_shared<Sprite>("Gradient", gradient, shape));
        RectTransform& frame = Place("Frame", panel, {-45, 15}, {30, 24});
        frame.Owner().Add<Image>()->SetColor(Color(1, 1, 1, 1));
        Place("Badge", frame, {0, 0}, {22, 16}).Owner().Add<Image>()->SetColor(Color(0.8f, 0.1f, 0.1f, 1));
        Place("Veil", panel, {30, 10}, {50, 30}).Owner().Add<Image>()->SetColor(Color(0, 0, 0, 0.5f));
        RectTransform& mask = Place("Mask", panel, {0, -22}, {100, 10});
        mask.Owner().Add<RectMask>();
        Place("Strip", mask, {0, 0}, {200, 40}).Owner().Add<Image>()->SetColor(Color(0.1f, 0.9f, 0.9f, 1));
        auto* label = Place("Label", panel, {10, 12}, {90, 24}).Owner().Add<Text>();
        label->SetFont(Font::Default());
        label->SetFontSize(16);
        label->SetColor(Color(1, 1, 1, 1));
        label->SetText("OK \xE7\xA1\xAE\xE5\xAE\x9A");
    }
    static std::shared_ptr<Texture> ReadFile(const std::string& path) {
        auto bytes = files::ReadBytes(path);
        return bytes ? Texture::FromPng("File", *bytes) : nullptr;
    }

    TempFolder folder;
    Canvas* canvas = nullptr;
};

}  // namespace

// The fractions of the size are dropped: a 100 x 50 texture and PNG of the screen's pixels there.
TEST_F(UIToolsCaptureTest, CaptureScreenDropsTheFractionsAndWritesThePng) {
    Place("Block", *canvas->GetRectTransform(), {0, 0}, {20, 10}).Owner().Add<Image>();
    rt.Frame();
    auto texture = UITools::CaptureScreen(Rect(30, 20, 100.9f, 50.2f));
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Width(), 100);
    EXPECT_EQ(texture->Height(), 50);
    EXPECT_EQ(texture->Format(), TextureFormat::RGB24);
    EXPECT_EQ(texture->ApplyCount(), 1);
    auto file = ReadFile(folder / "ScreenShot.png");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->Width(), 100);
    EXPECT_EQ(file->Height(), 50);
    EXPECT_EQ(file->Format(), TextureFormat::RGB24);
    // The block covers screen x 70..90, y 40..50 from the bottom: texture x 40..60, y 20..30 from
    // its bottom, rows 20 to 29 from its top.
    EXPECT_EQ(file->GetPixel(40, 20), Color32(255, 255, 255, 255));
    EXPECT_EQ(file->GetPixel(59, 29), Color32(255, 255, 255, 255));
    EXPECT_EQ(file->GetPixel(39, 25), Color32(0, 0, 0, 255));
    EXPECT_EQ(file->GetPixel(50, 19), Color32(0, 0, 0, 255));
    EXPECT_EQ(file->GetPixel(50, 30), Color32(0, 0, 0, 255));
    EXPECT_EQ(file->Pixels(), texture->Pixels());

    // A second capture replaces the file.
    auto second = UITools::CaptureScreen(Rect(0, 0, 8, 4));
    auto replaced = ReadFile(folder / "ScreenShot.png");
    ASSERT_TRUE(replaced);
    EXPECT_EQ(replaced->Width(), 8);
    EXPECT_EQ(replaced->Height(), 4);
}

// A capture of a small panel matches the kept reference image within a tolerance (the glyphs'
// edges may differ a little between versions of the font and its rasteriser).
TEST_F(UIToolsCaptureTest, PanelCaptureMatchesTheReferenceImage) {
    std::string error;
    if (!GlyphFace::Shared(&error)) GTEST_SKIP() << error;
    MakePanel();
    rt.Frame();
    auto shot = UITools::CaptureScreen(Rect(0, 0, 160, 90));
    const std::string reference = std::string(CLIENT_SOURCE_DIR) + "/tests/ui/data/panel-capture.png";
    if (std::getenv("CLIENT_WRITE_CAPTURE_REFERENCE")) {
        ASSERT_TRUE(files::WriteAtomic(reference, shot->EncodePng()));
        GTEST_SKIP() << "reference written";
    }
    auto expected = ReadFile(reference);
    ASSERT_TRUE(expected) << reference;
    ASSERT_EQ(expected->Width(), shot->Width());
    ASSERT_EQ(expected->Height(), shot->Height());
    int far = 0;
    double total = 0;
    for (int y = 0; y < shot->Height(); ++y)
        for (int x = 0; x < shot->Width(); ++x) {
            const Color32 a = shot->GetPixel(x, y), b = expected->GetPixel(x, y);
            const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            total += d;
            if (d > 64) ++far;
        }
    const int pixels = shot->Width() * shot->Height();
    EXPECT_LE(far, pixels / 100) << "pixels far from the reference";
    EXPECT_LE(total / pixels, 2.0) << "mean difference per pixel";
}

// The camera is rendered once into a render texture of the rect's size and read from it; it is
// left with no target, no render texture is active, and a missing camera is an error.
TEST_F(UIToolsCaptureTest, CameraCaptureRendersIntoItsOwnTexture) {
    SceneObject* co = SceneObject::Create("Camera");
    auto* camera = co->Add<Camera>();
    camera->orthographic = true;
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color(0, 1, 0, 1);
    camera->SetEnabled(false);  // drawn only by the capture
    canvas->renderMode = RenderMode::ScreenSpaceCamera;
    canvas->worldCamera.Reset(camera);
    rt.Frame();
    UITools tools;
    auto texture = tools.CaptureScreen(camera, Rect(0, 0, 64.7f, 32.1f));
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Width(), 64);
    EXPECT_EQ(texture->Height(), 32);
    EXPECT_EQ(texture->GetPixel(10, 10), Color32(0, 255, 0, 255));
    EXPECT_FALSE(camera->targetTexture);
    EXPECT_FALSE(RenderSystem::Current().ActiveTarget());
    auto file = ReadFile(folder / "ScreenShot.png");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->Width(), 64);
    EXPECT_THROW(tools.CaptureScreen(nullptr, Rect(0, 0, 4, 4)), Error);
}

// A file that cannot be written is an error after the texture is made; without a data path
// nothing is written at the file-system root.
TEST_F(UIToolsCaptureTest, UnwritableCaptureFilesAreErrors) {
    rt.Frame();
    Application::Get().dataPath = folder / "missing";
    EXPECT_THROW(UITools::CaptureScreen(Rect(0, 0, 4, 4)), Error);
    Application::Get().dataPath.clear();
    EXPECT_THROW(UITools::CaptureScreen(Rect(0, 0, 4, 4)), Error);
}

// The used-sprite file in the current folder: a missing one is logged and not created; names it
// does not hold are appended with "<br>", names it holds are not, no names leave it unchanged.
TEST_F(UIToolsCaptureTest, OutputUsedSpritesAppendsOnlyNewNames) {
    const auto before = std::filesystem::current_path();
    std::filesystem::current_path(folder.Path());
    const std::string path = (std::filesystem::path(folder.Path()) / "usedSprites.html").string();
    {
        LogCapture logs;
        UITools::OutputUsedSprites();
        EXPECT_TRUE(logs.Contains("OutputUsedSprites " + path + " do not exist!"));
        EXPECT_FALSE(files::Exists(path));
    }
    folder.Write("usedSprites.html", "icon_a<br>");
    UITools::usedSpriteNames.clear();
    UITools::OutputUsedSprites();
    EXPECT_EQ(files::ReadBytes(path).value_or(""), "icon_a<br>");
    UITools::usedSpriteNames = {"icon_a", "icon_b", "icon_c"};
    UITools::OutputUsedSprites();
    EXPECT_EQ(files::ReadBytes(path).value_or(""), "icon_a<br>icon_b<br>icon_c<br>");
    UITools::usedSpriteNames.clear();
    std::filesystem::current_path(before);
}

// Hiding stops the UI root's camera and showing starts it again. The gesture switch reaches the
// input system's gesture kit.
TEST_F(UIToolsCaptureTest, HideAllUIAndTheGestureSwitch) {
    UIManager::ResetClassState();
    UITools::HideAllUI(true);
    Camera* camera = UIManager::GetInst()->UICamera();
    ASSERT_NE(camera, nullptr);
    EXPECT_FALSE(camera->Enabled());
    UITools::HideAllUI(false);
    EXPECT_TRUE(camera->Enabled());

    InputSystem input{rt};
    UITools::EnableTouchGestures(false);
    EXPECT_FALSE(input.Gestures().Enabled());
    UITools::EnableTouchGestures(true);
    EXPECT_TRUE(input.Gestures().Enabled());
}

namespace {
struct NoBubbles : BubbleCanvasPort {
    void SetUICanvas3DObjShow(bool) override {}
};
}  // namespace

// The UI input switch reaches the UI root's event system, or the one the scene supplied when the
// root has none of its own; hiding the UI switches it too.
TEST_F(UIToolsCaptureTest, EnableUIEventSwitchesTheRootsEventSystem) {
    UIManager::ResetClassState();
    shell::Port<BubbleCanvasPort>::Set(std::make_shared<NoBubbles>());
    ASSERT_NE(UIManager::GetInst(), nullptr);
    EventSystem* rootEvents = UIManager::UIEventSystem();
    ASSERT_NE(rootEvents, nullptr);
    UITools::EnableUIEvent(false);
    EXPECT_FALSE(rootEvents->Enabled());
    UITools::EnableUIEvent(true);
    EXPECT_TRUE(rootEvents->Enabled());

    UITools::HideAllUI(true);
    EXPECT_FALSE(rootEvents->Enabled());
    UITools::HideAllUI(false);
    EXPECT_TRUE(rootEvents->Enabled());

    // A root without its own event system: the scene's is switched, and can be switched back on.
    UIManager::ResetClassState();
    ASSERT_EQ(UIManager::UIEventSystem(), nullptr);
    UITools::EnableUIEvent(false);
    EXPECT_FALSE(rootEvents->Enabled());
    UITools::EnableUIEvent(true);
    EXPECT_TRUE(rootEvents->Enabled());
    shell::Port<BubbleCanvasPort>::Set(nullptr);
}
