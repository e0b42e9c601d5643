#pragma once
// What the GL renderer's capture tests share: the screen's pixels, a square facing a camera, a
// camera that clears to black and a 100 x 100 screen with one canvas.
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/SceneObject.h"
#include "support/UiFixture.h"

namespace gl_scene {

inline engine::Color32 At(int x, int yFromTop) {
    return engine::RenderSystem::Current().ScreenPixels()->GetPixel(x, yFromTop);
}

inline const engine::Color32 kBlack(0, 0, 0, 255);
inline const engine::Color32 kWhite(255, 255, 255, 255);
inline const engine::Color32 kRed(255, 0, 0, 255);

// A square of a side facing a camera that looks down +z, centred on the origin.
inline std::shared_ptr<engine::Mesh> FacingSquare(float side) {
    const float h = side / 2;
    auto mesh = std::make_shared<engine::Mesh>("Square");
    mesh->vertices = {{-h, -h, 0}, {-h, h, 0}, {h, h, 0}, {h, -h, 0}};
    mesh->triangles = {0, 1, 2, 0, 2, 3};
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

// A camera at the origin looking down +z that clears to black.
inline engine::Camera* BlackCamera() {
    auto* camera = engine::SceneObject::Create("Camera")->Add<engine::Camera>();
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = engine::Color::black;
    return camera;
}

// A 100 x 100 screen with one canvas; graphics are placed from the screen's centre.
class ScreenFixture : public testing_support::UiFixture {
  protected:
    void SetUp() override {
        SetScreen(100, 100);
        canvas = &MakeCanvas("Canvas");
    }
    void TearDown() override {
        engine::RenderSystem::drawEveryFrame = false;
        UiFixture::TearDown();
    }
    template <class G>
    G& Place(const std::string& name, engine::Vector2 position, engine::Vector2 size) {
        engine::RectTransform& r = MakeRect(name, canvas->GetRectTransform());
        r.SetPlacement({0.5f, 0.5f}, {0.5f, 0.5f}, position, size, {0.5f, 0.5f});
        return *r.Owner().Add<G>();
    }
    engine::Canvas* canvas = nullptr;
};

}  // namespace gl_scene
