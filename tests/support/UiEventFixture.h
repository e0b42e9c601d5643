#pragma once
#include <string>
#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputModule.h"
#include "support/UiFixture.h"

namespace testing_support {

// A screen of 1334 x 750 with an overlay canvas that has a raycaster, an event system with its
// input module and an input system, and helpers that make hit targets and inject taps and drags.
// Overlay world units are pixels: a rect at anchored position p (centred anchors) is centred on
// the screen point (667, 375) + p. Over a UI fixture (UiFixture, or one derived from it).
template <class Base>
class UiEventFixtureOn : public Base {
  protected:
    void SetUp() override {
        Base::SetUp();
        canvas = &this->MakeCanvas("Canvas");
        canvas->Owner().Add<engine::GraphicRaycaster>();
        this->CanvasPass();  // the canvas takes its place on the screen before targets are placed on it
        engine::SceneObject* es = engine::SceneObject::Create("EventSystem");
        system = es->Add<engine::EventSystem>();
        system->pixelDragThreshold = 10;
        module = es->Add<engine::InputModule>();
    }

    static constexpr float kCenterX = 667.0f;
    static constexpr float kCenterY = 375.0f;

    // An image (a raycast target) of that size centred at the screen point.
    engine::Image& MakeTarget(const std::string& name, engine::Vector2 screenCenter, engine::Vector2 size,
                              engine::Transform* parent = nullptr) {
        engine::RectTransform& r = this->MakeRect(name, parent ? parent : &canvas->GetTransform());
        // Placed by world position so nesting does not change where it lies on the screen.
        r.SetSizeDelta(size);
        r.SetPosition(engine::Vector3(screenCenter.x, screenCenter.y, 0));
        return *r.Owner().Add<engine::Image>();
    }

    void Tap(engine::Vector2 at, int finger = 0) {
        input.TouchDown(finger, at);
        this->rt.Frame();
        input.TouchUp(finger);
        this->rt.Frame();
    }
    // Presses, moves by each step in its own frame, then lifts in the next.
    void Drag(engine::Vector2 from, const std::vector<engine::Vector2>& steps, int finger = 0) {
        input.TouchDown(finger, from);
        this->rt.Frame();
        engine::Vector2 at = from;
        for (engine::Vector2 s : steps) {
            at = at + s;
            input.TouchMove(finger, at);
            this->rt.Frame();
        }
        input.TouchUp(finger);
        this->rt.Frame();
    }

    // Pointer data at a screen point, for calling handlers directly.
    engine::PointerEventData Pointer(engine::Vector2 at) {
        engine::PointerEventData d(system);
        d.position = at;
        d.pressPosition = at;
        return d;
    }

    engine::InputSystem input{this->rt};
    engine::Canvas* canvas = nullptr;
    engine::EventSystem* system = nullptr;
    engine::InputModule* module = nullptr;
};

class UiEventFixture : public UiEventFixtureOn<UiFixture> {};

}  // namespace testing_support
