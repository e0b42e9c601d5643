#pragma once
#include <string>
#include <string_view>

namespace engine {

// A model file (".glb") as the packer takes it: read with the reader the client loads models with
// (the animation module's loader of the kind "model"), so a file the client would refuse, or one
// beyond the content limits, fails the pack. Gives why it is refused, or "" when it reads.
std::string CheckModelFile(const std::string& name, std::string_view bytes);

}  // namespace engine
