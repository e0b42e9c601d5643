#pragma once
#include "engine/world/Component.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

// Sizes its own rect from a text every frame: the text's rect plus (m_Offset, m_High), or, in the
// preferred-width mode (m_IsMutil), the width the text's content needs plus m_Offset at height
// m_High (or the text's rect as it is, with m_SetHeight). The text is the first one on the object
// or below it, looked up once before the first frame.
class ResetWidth : public engine::Component {
  public:
    float m_Offset = 0;
    float m_High = 30;
    bool m_SetHeight = false;
    bool m_IsMutil = false;

    void UpdateSize();
    void OnStart() override;
    void OnUpdate() override { UpdateSize(); }

  private:
    engine::Handle<engine::RectTransform> m_Rect;
    engine::Handle<engine::Text> m_Text;
    engine::Handle<engine::Text> m_FirstText;
};
