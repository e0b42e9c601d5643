#include "engine/base/StaticState.h"

#include <utility>

namespace engine {
namespace {

struct Entry {
    std::string name;
    std::function<void()> reset;
};

std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}

}  // namespace

bool StaticState::Register(std::string name, std::function<void()> reset) {
    Entries().push_back({std::move(name), std::move(reset)});
    return true;
}

void StaticState::ResetAll() {
    // A reset may touch state that registers for the first time: walk by index, newest first.
    auto& entries = Entries();
    for (size_t i = entries.size(); i-- > 0;) {
        auto reset = entries[i].reset;
        if (reset) reset();
    }
}

std::vector<std::string> StaticState::Names() {
    std::vector<std::string> names;
    for (const Entry& e : Entries())
        names.push_back(e.name);
    return names;
}

}  // namespace engine
