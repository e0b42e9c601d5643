#pragma once
#include <optional>
#include <string_view>

namespace boot {
// The binding layer's base script library (engine/lua/lib), built into the program: the bytes of
// the file of that name ("Engine/Init.lua"), or none.
std::optional<std::string_view> BaseLibraryFile(std::string_view name);
}  // namespace boot
