#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/math/Rect.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/ScriptValue.h"

// A text with its own inline markup: links "<a href=target>label</a>", shown as their label and
// clickable, and picture placeholders "<quad name=N size=S width=W />", over which small child
// images show the icon table's sprite named N at S x S. The markup the owner set stays the text;
// layout and measures see the rewritten text (links stripped, placeholders kept, the layout
// engine reserving each placeholder's box). Indices count UTF-16 units, four vertices each.
class TextPic : public engine::Text, public engine::PointerClickHandler {
  public:
    // One link of the laid-out text: its label's first and last vertex, its target as written,
    // and one rect per line the label takes (local space), measured at each mesh build.
    struct HrefSpan {
        int32_t firstVertex = 0;
        int32_t lastVertex = 0;
        std::string target;
        std::vector<engine::Rect> lineRects;
    };
    using HrefClickEvent = engine::Event<std::string>;

    // The base marking first, then the laid-out text, the links and the pictures anew.
    void MarkVerticesDirty() override;
    void SetVerticesDirty() { MarkVerticesDirty(); }
    // The first link line rect holding the point gets the event and the script function.
    void OnPointerClick(engine::PointerEventData& data) override;

    float PreferredWidth() const override { return PreferredWidthOf(m_LaidOutText); }
    float PreferredHeight() const override { return PreferredHeightOf(m_LaidOutText); }

    HrefClickEvent& onHrefClick() { return m_OnHrefClick; }
    void SetOnHrefClick(HrefClickEvent event) { m_OnHrefClick = std::move(event); }
    // Called on a link click with the target, the hit rect's centre, the world point and the
    // centre of this text's rect. Only stored: replacing it does not release the old one.
    std::shared_ptr<shell::ScriptFunction> luaFunction;

    const std::string& LaidOutText() const { return m_LaidOutText; }
    const std::vector<HrefSpan>& Hrefs() const { return m_Hrefs; }
    const std::vector<engine::Handle<engine::Image>>& Pictures() const { return m_Pictures; }
    const std::vector<int32_t>& QuadVertexIndices() const { return m_QuadVertexIndices; }

  protected:
    void BuildMesh(engine::VertexList& vertices) override;

  private:
    std::string BuildLaidOutText();
    void RebuildPictures();
    engine::Image* MakePicture();
    void RequestSprite(engine::Image& picture, const std::string& name);

    std::vector<engine::Handle<engine::Image>> m_Pictures;
    std::vector<int32_t> m_QuadVertexIndices;
    std::string m_LaidOutText;
    std::vector<HrefSpan> m_Hrefs;
    HrefClickEvent m_OnHrefClick;
    bool rebuilding_ = false;
};
