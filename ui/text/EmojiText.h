#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RaycastFilter.h"
#include "engine/ui/Text.h"
#include "shell/ScriptValue.h"

// A text that mixes words with emoji: a tag "[name]" that the emoji table knows is drawn as one
// square quad of its "[" glyph, the atlas cell in uv1 (inset by Size / 64 on every side), and the
// rest of the line closes up behind it. With IsHandleHref its link markup "<a href=N>label</a>" is
// shown as the label and clicking the label calls HrefClickAction with N. The display text
// (markup removed) is what is laid out and measured; the text keeps what was set. Indices count
// UTF-16 units, four generator vertices each.
class EmojiText : public engine::Text, public engine::PointerClickHandler, public engine::RaycastFilter {
  public:
    // One link of the display text: its first and last generator vertex, its name, and one box per
    // line it takes (local space), measured at each mesh build.
    struct HrefInfo {
        int32_t StartIndex = 0;
        int32_t EndIndex = 0;
        std::string Name;
        std::vector<engine::Rect> Boxes;
    };

    std::shared_ptr<shell::ScriptFunction> HrefClickAction;
    bool IsHandleHref = false;

    // The base marking, then the display text anew.
    void MarkVerticesDirty() override;
    // The display text: the text without its link markup while IsHandleHref, else the text.
    std::string GetOutputText();

    float PreferredWidth() const override { return PreferredWidthOf(OutputText()); }
    float PreferredHeight() const override { return PreferredHeightOf(OutputText()); }

    // The first link box holding the click calls HrefClickAction with the link's name.
    void OnPointerClick(engine::PointerEventData& data) override;
    // Hits count only while links are handled; otherwise clicks reach what lies behind.
    bool IsRaycastLocationValid(engine::Vector2, const engine::Camera*) const override {
        return IsHandleHref;
    }

    const std::string& OutputText() const { return outputText ? *outputText : GetText(); }
    const std::vector<HrefInfo>& HrefInfos() const { return hrefInfos; }

  protected:
    void BuildMesh(engine::VertexList& vertices) override;

  private:
    void EmojiPass(engine::VertexList& vertices, const std::vector<engine::UiVertex>& verts,
                   float unitsPerPixel, engine::Vector2 roundingOffset);
    void MeasureLinks(const engine::VertexList& vertices);

    engine::UiVertex quadVerts[4] = {};
    std::vector<HrefInfo> hrefInfos;
    std::optional<std::string> outputText;
    // The mesh vertex each generator vertex became (-1: not drawn), from the last build.
    std::vector<int32_t> meshIndexOf_;
};
