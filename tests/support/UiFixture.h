#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/app/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/InputModule.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/SceneObject.h"
#include "support/TestRuntime.h"

namespace testing_support {

// A screen of 1334 x 750, a UI root tagged "GUIRoot" with an overlay canvas that takes raycasts,
// and an event system with its input module: what a panel needs to answer injected taps.
inline engine::Canvas* MakeTappableUiRoot() {
    engine::Application::Get().device.screenWidth = 1334;
    engine::Application::Get().device.screenHeight = 750;
    engine::SceneObject* root = engine::SceneObject::Create("UIRoot");
    root->SetTag("GUIRoot");
    auto* canvas = root->Add<engine::Canvas>();
    root->Add<engine::GraphicRaycaster>();
    engine::SceneObject* es = engine::SceneObject::Create("EventSystem");
    es->Add<engine::EventSystem>();
    es->Add<engine::InputModule>();
    return canvas;
}

// A runtime with a screen of a chosen size and helpers that make UI objects.
class UiFixture : public ::testing::Test {
  protected:
    void SetUp() override { SetScreen(1334, 750); }
    void TearDown() override { engine::Application::Get().Reset(); }

    static void SetScreen(int width, int height) {
        engine::Application::Get().device.screenWidth = width;
        engine::Application::Get().device.screenHeight = height;
    }

    // An object with a rect transform, under a parent when one is given (keeping local values).
    static engine::RectTransform& MakeRect(const std::string& name, engine::Transform* parent = nullptr) {
        engine::SceneObject* o = engine::SceneObject::Create(name);
        engine::RectTransform* r = o->Add<engine::RectTransform>();
        if (parent) r->SetParent(parent, false);
        return *r;
    }

    // A root canvas (overlay unless told otherwise).
    static engine::Canvas& MakeCanvas(const std::string& name,
                                      engine::RenderMode mode = engine::RenderMode::ScreenSpaceOverlay) {
        engine::SceneObject* o = engine::SceneObject::Create(name);
        auto* canvas = o->Add<engine::Canvas>();
        canvas->renderMode = mode;
        return *canvas;
    }

    // A rect that fills its parent.
    static engine::RectTransform& MakeStretched(const std::string& name, engine::Transform& parent) {
        engine::RectTransform& r = MakeRect(name, &parent);
        r.SetPlacement({0, 0}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 0.5f});
        return r;
    }

    static void CanvasPass() { engine::UiSystem::Current().RunCanvasPass(); }

    TestRuntime rt;
};

}  // namespace testing_support
