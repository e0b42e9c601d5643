#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectUtility.h"
#include "support/UiFixture.h"

using namespace engine;

namespace {

// A raycast tests only the graphics whose bounds hold the point: it must find exactly what testing
// every graphic of the canvas finds, after any change to where graphics lie.
class CanvasHitIndexTest : public testing_support::UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        SceneObject* es = SceneObject::Create("EventSystem");
        system = es->Add<EventSystem>();
    }

    // Images over the canvas: scattered, of many sizes, some turned in the canvas's plane, some
    // turned out of it or moved along its normal, some nested, some with a padding, and a few
    // large ones behind the rest.
    void Scatter(Canvas& canvas, int count) {
        std::uniform_real_distribution<float> x(-600, 600), y(-330, 330), size(4, 160), angle(0, 360);
        Transform* parent = canvas.GetRectTransform();
        for (int i = 0; i < count; ++i) {
            RectTransform& r =
                MakeRect("Image" + std::to_string(i), i % 7 == 3 && !rects.empty() ? rects.back() : parent);
            r.SetSizeDelta({size(random), i % 25 == 0 ? 700.0f : size(random)});
            r.SetAnchoredPosition({x(random), y(random)});
            if (i % 5 == 1) r.SetLocalEulerAngles({0, 0, angle(random)});
            if (i % 11 == 2) r.SetLocalEulerAngles({35, 0, 0});
            if (i % 13 == 4) r.SetLocalPosition({r.LocalPosition().x, r.LocalPosition().y, 20});
            if (i % 9 == 5) r.SetLocalScale({0.5f, 2, 1});
            Image* image = r.Owner().Add<Image>();
            if (i % 6 == 0) image->raycastPadding = Vector4(3, -2, 1, 0);
            rects.push_back(&r);
            images.push_back(image);
        }
    }

    // The names hit at the point, front first, and the same found by every graphic's own test.
    std::vector<std::string> Hits(Vector2 point) {
        std::vector<RaycastResult> hits;
        PointerEventData data(system);
        data.position = point;
        system->RaycastAll(data, hits);
        std::vector<std::string> out;
        for (auto& h : hits)
            out.push_back(h.Object()->GetName());
        return out;
    }
    std::vector<std::string> EveryGraphic(Canvas& canvas, const Camera* camera, Vector2 point) {
        std::vector<std::string> out;
        const std::vector<Graphic*>& order = canvas.DrawOrder();
        const Vector3 view = camera ? camera->GetTransform().Forward() : Vector3(0, 0, 1);
        for (auto it = order.rbegin(); it != order.rend(); ++it) {
            Graphic* g = *it;
            if (!g->raycastTarget || !g->IsActive() || g->Culled() || !g->HitTest(point, camera)) continue;
            if (Vector3::Dot(g->GetTransform().Forward(), view) <= 0.0f) continue;
            Vector3 world;
            if (!RectUtility::ScreenPointToWorldPointInRectangle(*g->GetRectTransform(), point, camera,
                                                                 world))
                continue;
            if (camera &&
                Vector3::Dot(world - camera->GetTransform().Position(), camera->GetTransform().Forward()) < 0)
                continue;
            out.push_back(g->Owner().GetName());
        }
        return out;
    }
    void ExpectSameEverywhere(Canvas& canvas, const Camera* camera, const char* when) {
        int hitPoints = 0;
        for (float px = 2; px < 1334; px += 61)
            for (float py = 3; py < 750; py += 47) {
                const std::vector<std::string> expected = EveryGraphic(canvas, camera, {px, py});
                ASSERT_EQ(Hits({px, py}), expected) << when << " at " << px << ", " << py;
                hitPoints += !expected.empty();
            }
        EXPECT_GT(hitPoints, 40) << when;
    }
    // Moves, turns and resizes a share of the images (what the index follows one by one); with
    // `more`, also pads, reorders and hides some (which make it again).
    void Shake(bool more) {
        std::uniform_real_distribution<float> shift(-80, 80), angle(0, 360);
        for (size_t i = 0; i < rects.size(); ++i) {
            if (i % 9 == 0)
                rects[i]->SetAnchoredPosition(rects[i]->AnchoredPosition() +
                                              Vector2(shift(random), shift(random)));
            if (i % 20 == 1) rects[i]->SetSizeDelta(rects[i]->SizeDelta() * 1.5f);
            if (i % 24 == 2) rects[i]->SetLocalEulerAngles({0, 0, angle(random)});
            if (i % 23 == 6) images[i]->raycastTarget = false;
            if (!more) continue;
            if (i % 15 == 3) images[i]->raycastPadding = Vector4(-6, -6, -6, -6);
            if (i % 17 == 4) rects[i]->SetAsFirstSibling();
            if (i % 19 == 5) rects[i]->Owner().SetActive(false);
        }
    }

    EventSystem* system = nullptr;
    std::mt19937 random{17};
    std::vector<RectTransform*> rects;
    std::vector<Image*> images;
};

}  // namespace

TEST_F(CanvasHitIndexTest, AnOverlayFindsWhatEveryGraphicFinds) {
    Canvas& canvas = MakeCanvas("Overlay");
    canvas.Owner().Add<GraphicRaycaster>();
    CanvasPass();
    Scatter(canvas, 160);
    CanvasPass();
    ExpectSameEverywhere(canvas, nullptr, "as made");
    Shake(false);
    CanvasPass();
    ExpectSameEverywhere(canvas, nullptr, "after moves");
    Shake(true);
    CanvasPass();
    ExpectSameEverywhere(canvas, nullptr, "after more changes");
    Shake(false);
    CanvasPass();
    ExpectSameEverywhere(canvas, nullptr, "after moves again");
    // The whole canvas moves (a scale factor) and a group stops raycasts below it.
    canvas.SetScaleFactor(1.25f);
    rects[3]->Owner().Add<CanvasGroup>()->SetBlocksRaycasts(false);
    CanvasPass();
    ExpectSameEverywhere(canvas, nullptr, "scaled");
}

// Through a perspective camera the canvas's plane is met along each pixel's ray.
TEST_F(CanvasHitIndexTest, AScreenCameraCanvasFindsWhatEveryGraphicFinds) {
    SceneObject* camObject = SceneObject::Create("UICamera");
    Camera* camera = camObject->Add<Camera>();
    camera->orthographic = false;
    camera->fieldOfView = 60;
    Canvas& canvas = MakeCanvas("Screen", RenderMode::ScreenSpaceCamera);
    canvas.worldCamera.Reset(camera);
    canvas.planeDistance = 50;
    canvas.Owner().Add<GraphicRaycaster>();
    CanvasPass();
    Scatter(canvas, 100);
    CanvasPass();
    ExpectSameEverywhere(canvas, camera, "as made");
    Shake(false);
    CanvasPass();
    ExpectSameEverywhere(canvas, camera, "after moves");
    Shake(true);
    camObject->GetTransform().SetPosition({3, -2, 0});  // the canvas follows its camera
    CanvasPass();
    ExpectSameEverywhere(canvas, camera, "after the changes");
}
