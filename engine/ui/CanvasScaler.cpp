/*
 * Works out a canvas's scale factor and writes it, with the reference pixels per unit, to the
 * canvas on the same object. Enabling only registers the scaler with the UI system; Apply does the
 * writing and reads the public settings afresh, so a changed field takes effect at the next Apply.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/SceneObject.h"

namespace engine {
namespace {

float UnitDpi(CanvasScaler::Unit unit) {
    switch (unit) {
        case CanvasScaler::Unit::Centimeters:
            return 2.54f;
        case CanvasScaler::Unit::Millimeters:
            return 25.4f;
        case CanvasScaler::Unit::Inches:
            return 1.0f;
        case CanvasScaler::Unit::Points:
            return 72.0f;
        case CanvasScaler::Unit::Picas:
            return 6.0f;
    }
    return 1.0f;
}

}  // namespace

float CanvasScaler::ScreenSizeFactor(Vector2 screen, Vector2 reference, ScreenMatchMode mode, float match) {
    // A reference without area has no ratio to offer, so the scale stays 1 and nothing is divided
    // by zero.
    if (reference.x <= 0 || reference.y <= 0) return 1.0f;
    const float wr = screen.x / reference.x, hr = screen.y / reference.y;
    switch (mode) {
        case ScreenMatchMode::Expand:
            return std::min(wr, hr);
        case ScreenMatchMode::Shrink:
            return std::max(wr, hr);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    // The ends are exact ratios, not a logarithm's round trip.
    if (match <= 0) return wr;
    if (match >= 1) return hr;
    // A 1600 by 600 screen against 800 by 600 has the ratios 2 and 1. A match of 0.5 lands midway
    // between their logarithms 1 and 0, giving about 1.41 where a plain average gives 1.5.
    const float logW = std::log2(wr), logH = std::log2(hr);
    return std::exp2(logW + (logH - logW) * match);
}

Canvas* CanvasScaler::TargetCanvas() const {
    return Owner().Get<Canvas>();
}

float CanvasScaler::ComputeScaleFactor() const {
    Canvas* canvas = TargetCanvas();
    const engine::Rect pixels = canvas ? canvas->PixelRect() : engine::Rect();
    switch (uiScaleMode) {
        case ScaleMode::ConstantPixelSize:
            return scaleFactor;
        case ScaleMode::ScaleWithScreenSize:
            return ScreenSizeFactor(pixels.size(), referenceResolution, screenMatchMode, matchWidthOrHeight);
        case ScaleMode::ConstantPhysicalSize: {
            const float dpi = Application::Get().device.dpi;
            // At 144 dots per inch a point covers 144 / 72 = 2 pixels.
            return (dpi > 0 ? dpi : fallbackScreenDPI) / UnitDpi(physicalUnit);
        }
    }
    return 1.0f;
}

void CanvasScaler::Apply() {
    Canvas* canvas = TargetCanvas();
    if (!canvas || !canvas->IsRootCanvas()) return;
    // The scale mode plays no part in the factor of a world canvas, hence the early return.
    if (canvas->renderMode == RenderMode::WorldSpace) {
        canvas->SetScaleFactor(dynamicPixelsPerUnit);
        canvas->SetReferencePixelsPerUnit(referencePixelsPerUnit);
        return;
    }
    canvas->SetScaleFactor(ComputeScaleFactor());
    // With points and the default settings this is 100 * 72 / 96 = 75.
    canvas->SetReferencePixelsPerUnit(uiScaleMode == ScaleMode::ConstantPhysicalSize
                                          ? referencePixelsPerUnit * UnitDpi(physicalUnit) / defaultSpriteDPI
                                          : referencePixelsPerUnit);
}

void CanvasScaler::OnCreate() {
    UiBehaviour::OnCreate();
    if (!TargetCanvas()) Owner().Add<Canvas>();
}

void CanvasScaler::OnEnable() {
    UiSystem::Current().AddScaler(*this);
}

void CanvasScaler::OnDisable() {
    if (UiSystem* ui = UiSystem::Find()) ui->RemoveScaler(*this);
    // The last computed factor would otherwise stay on the canvas; 1 and 100 are also the values
    // this class's own fields start with.
    if (Canvas* canvas = TargetCanvas()) {
        canvas->SetScaleFactor(1.0f);
        canvas->SetReferencePixelsPerUnit(100.0f);
    }
}

}  // namespace engine
