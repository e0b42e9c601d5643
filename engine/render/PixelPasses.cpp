/*
 * Registration fills and lookup searches one shared table keyed by shader name and pass.
 */
#include "engine/render/PixelPasses.h"

#include <map>
#include <utility>

namespace engine {

namespace {
std::map<std::pair<std::string, int>, PixelPass>& Programs() {
    // Built on first use, so registering during static initialisation works.
    static std::map<std::pair<std::string, int>, PixelPass> programs;
    return programs;
}
}  // namespace

void RegisterPixelPass(const std::string& shader, int pass, PixelPass program) {
    Programs()[{shader, pass}] = std::move(program);
}

const PixelPass* FindPixelPass(const std::string& shader, int pass) {
    auto it = Programs().find({shader, pass});
    // Map nodes stay put, so the pointer remains valid after later registrations.
    return it == Programs().end() ? nullptr : &it->second;
}

}  // namespace engine
