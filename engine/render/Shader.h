#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Object.h"

namespace engine {

// A shader as the rendering record knows it: a name and the tag a replacement pass selects by
// ("RenderType"). There is no code behind it; materials name their shader and the record keeps the
// name. The table is process-wide: the built-in shaders ("UI/Default", "UI/Default Font",
// "Sprites/Default", "Unlit/Texture", "Unlit/Transparent") and those defined since.
class Shader : public Object {
  public:
    explicit Shader(std::string name, std::string renderType = "Transparent");

    // None, with a warning, for a name that is not defined.
    static Shader* Find(std::string_view name);
    // The shader of that name, defined when it is new.
    static Shader* Define(const std::string& name, const std::string& renderType = "Transparent");
    static std::vector<std::string> Names();

    // The value of a tag ("" when the shader has none); "RenderType" is the only tag kept.
    std::string GetTag(std::string_view tag) const { return tag == "RenderType" ? renderType_ : std::string(); }

  private:
    std::string renderType_;
};

}  // namespace engine
