#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/base/Object.h"

namespace engine {

class Texture;

// A font of the text generator. Its metrics are fixed (see TextGenerator); what a font adds is its
// name (which the record hands to the renderer), the set of code units it has glyphs for (every
// unit but the C0 controls unless a filter is set) and its glyph page (a placeholder texture the
// record names; glyph quads address it through their uv0 cells). Fonts are kept by name for the
// process.
class Font : public Object {
  public:
    explicit Font(std::string name);

    // The font of that name, made on first use.
    static std::shared_ptr<Font> Named(const std::string& name);
    // The font texts get when none is set: "Default".
    static const std::shared_ptr<Font>& Default();

    bool HasCharacter(char16_t unit) const;
    // Replaces the glyph set (none: back to the default).
    void SetCharacterFilter(std::function<bool(char16_t)> filter) { filter_ = std::move(filter); }

    const std::shared_ptr<Texture>& Page() const { return page_; }

  private:
    std::function<bool(char16_t)> filter_;
    std::shared_ptr<Texture> page_;
};

}  // namespace engine
