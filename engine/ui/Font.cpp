/*
 * Builds fonts with a one by one placeholder page and shares the named ones through a map that
 * lives as long as the process.
 */
#include "engine/ui/Font.h"

#include <map>

#include "engine/assets/Texture.h"

namespace engine {

// The page is named here, before the body moves the string away.
Font::Font(std::string name) : page_(std::make_shared<Texture>(name + " Page", 1, 1, TextureFormat::R8)) {
    name_ = std::move(name);
}

std::shared_ptr<Font> Font::Named(const std::string& name) {
    static std::map<std::string, std::shared_ptr<Font>> fonts;
    auto& f = fonts[name];
    if (!f) f = std::make_shared<Font>(name);
    return f;
}

const std::shared_ptr<Font>& Font::Default() {
    static const std::shared_ptr<Font> font = Named("Default");
    return font;
}

bool Font::HasCharacter(char16_t unit) const {
    if (filter_) return filter_(unit);
    return unit >= 0x20 || unit == '\t' || unit == '\n';
}

}  // namespace engine
