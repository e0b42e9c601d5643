#pragma once
#include "engine/math/Vector2.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

class Canvas;

// Sets its canvas's scale factor and reference pixels per unit in the canvas pass (root canvases
// in screen modes; a world canvas gets the dynamic pixels per unit).
//   constant pixel size:      the scale factor given;
//   scale with screen size:   match width or height: 2 ^ lerp(log2(W / rx), log2(H / ry), match),
//                             exactly W / rx at match 0 and H / ry at match 1; expand: the smaller
//                             of the two ratios; shrink: the larger;
//   constant physical size:   the screen's dots per inch (the fallback when unknown) over the
//                             unit's dots per inch (cm 2.54, mm 25.4, in 1, pt 72, pc 6); the
//                             reference pixels per unit is scaled by unit dpi / default sprite dpi.
// W and H are the canvas's pixel rect (the screen, or the camera's).
class CanvasScaler : public UiBehaviour {
  public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };
    enum class Unit { Centimeters, Millimeters, Inches, Points, Picas };

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1.0f;
    Vector2 referenceResolution{800, 600};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.0f;
    float referencePixelsPerUnit = 100.0f;
    Unit physicalUnit = Unit::Points;
    float fallbackScreenDPI = 96.0f;
    float defaultSpriteDPI = 96.0f;
    float dynamicPixelsPerUnit = 1.0f;

    // The factor of scale-with-screen-size for a pixel size.
    static float ScreenSizeFactor(Vector2 screen, Vector2 reference, ScreenMatchMode mode, float match);
    // The factor this scaler gives its canvas now.
    float ComputeScaleFactor() const;
    // Applies the factor and the reference pixels per unit to the canvas (the canvas pass).
    void Apply();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    Canvas* TargetCanvas() const;
};

}  // namespace engine
