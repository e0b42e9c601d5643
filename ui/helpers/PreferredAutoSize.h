#pragma once
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/world/Component.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

// Sizes its own rect to the sum of the sizes of the images and texts gathered below it (or to its
// first child's size when it gathers neither), plus Offset, on the axes it applies; the other axes
// take DefaultSize. It recomputes when enabled (and once more a moment later with DelayUpdate),
// and every frame with NeedUpdate. Hidden elements stop counting until shown again.
class PreferredAutoSize : public engine::Component {
  public:
    bool FindImage = false;
    bool FindText = false;
    engine::Vector2 DefaultSize;
    engine::Vector2 Offset;
    bool ApplyWidth = false;
    bool ApplyHeight = false;
    bool NeedUpdate = false;
    bool DelayUpdate = true;

    void UpdateSize();
    // Gathers again, then does what enabling does.
    void ForceUpdate();

    void OnCreate() override { Gather(); }
    void OnEnable() override;
    void OnUpdate() override;

  private:
    void Gather();

    engine::Handle<engine::RectTransform> _rectTrans;
    std::vector<engine::Handle<engine::Image>> _imgs;
    std::vector<engine::Handle<engine::Text>> _txts;
};
