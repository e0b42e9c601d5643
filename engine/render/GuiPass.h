#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace engine {

class Runtime;

// How a label is drawn. A font size of 0 is the skin's default size.
struct GuiStyle {
    int fontSize = 0;
    Color textColor = Color::white;
};

// One label of a GUI pass; the rect is in screen pixels measured from the top left.
struct GuiLabel {
    Rect rect;
    std::string text;
    int fontSize = 0;
    Color color;
};

// The record of the immediate-mode GUI of one runtime, which it must not outlive. Components draw
// during their GUI pass hook (Component::OnGuiPass, the render phase's own work); each pass starts
// a new record, so Labels() holds what the last frame drew. Drawing outside the render phase is an
// error (logged, dropped); with no recorder alive nothing is kept.
class GuiPass {
  public:
    // Render-phase hook order of the clearing: after the canvas and camera hooks.
    static constexpr int kClearOrder = 1000;

    explicit GuiPass(Runtime& runtime);
    ~GuiPass();
    GuiPass(const GuiPass&) = delete;
    GuiPass& operator=(const GuiPass&) = delete;

    // The newest recorder alive, or none.
    static GuiPass* CurrentOrNull();

    static void Label(const Rect& rect, std::string text, const GuiStyle& style = {});

    const std::vector<GuiLabel>& Labels() const { return labels_; }
    // The frame whose pass the record holds (0 before the first).
    int64_t Frame() const { return frame_; }

  private:
    Runtime& runtime_;
    GuiPass* previous_;
    std::vector<GuiLabel> labels_;
    int64_t frame_ = 0;
    int hook_ = 0;
};

}  // namespace engine
