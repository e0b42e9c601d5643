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
    static constexpr int kDefaultFontSize = 14;
    int fontSize = 0;
    Color textColor = Color::white;
};

// One label of a GUI pass; the rect is in screen pixels measured from the top left. It is drawn
// over everything else on the screen, from the rect's top left, its lines wrapped at words to the
// rect's width and cut off at its edges.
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
    // A button: drawn (recorded) with its text, true when a click was queued for a button of that
    // text (each queued click is taken by the first such button of the next pass).
    static bool Button(const Rect& rect, std::string text, const GuiStyle& style = {});
    // Queues a click on the button of that text for the next GUI pass (tests, tools).
    void Click(std::string text) { clicks_.push_back(std::move(text)); }

    const std::vector<GuiLabel>& Labels() const { return labels_; }
    const std::vector<GuiLabel>& Buttons() const { return buttons_; }
    // The frame whose pass the record holds (0 before the first).
    int64_t Frame() const { return frame_; }
    Runtime& Owner() const { return runtime_; }

  private:
    Runtime& runtime_;
    GuiPass* previous_;
    static GuiPass* Drawing(const std::string& what);
    std::vector<GuiLabel> labels_;
    std::vector<GuiLabel> buttons_;
    std::vector<std::string> clicks_;
    int64_t frame_ = 0;
    int hook_ = 0;
};

}  // namespace engine
