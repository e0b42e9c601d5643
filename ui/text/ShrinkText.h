#pragma once
#include <cstdint>

#include "engine/render/UiVertex.h"
#include "engine/ui/Text.h"

// A text whose best fit takes the largest size at which every character is visible: from the
// best-fit maximum down by one until the generator keeps the whole string or the minimum has been
// tried. It reports the lines of its last layout.
class ShrinkText : public engine::Text {
  public:
    int32_t VisibleLines() const { return visibleLines_; }
    // Layouts made by the generator so far (for measuring the search).
    int LayoutCount() { return CachedTextGenerator().LayoutCount(); }

  protected:
    void BuildMesh(engine::VertexList& vertices) override;

  private:
    void Layout(engine::Vector2 extents);

    int32_t visibleLines_ = 0;
    engine::UiVertex quad_[4]{};
};
