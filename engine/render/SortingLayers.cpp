/*
 * Holds the sorting layers in one list whose order is the drawing order. Ids and places are
 * separate notions, and layers are appended and never removed, so both stay fixed once given.
 */
#include "engine/render/SortingLayers.h"

#include <algorithm>

namespace engine {
namespace {

struct Layer {
    int id;
    std::string name;
};

std::vector<Layer>& Table() {
    static std::vector<Layer> layers{{0, "Default"}, {1, "TopLayer"}};
    return layers;
}

}  // namespace

int SortingLayers::Define(const std::string& name) {
    if (int id = IdOf(name); id >= 0) return id;
    auto& t = Table();
    // One past the highest id, so the first layer defined after the two built-in ones gets 2.
    int next = 0;
    for (const Layer& l : t)
        next = std::max(next, l.id + 1);
    t.push_back({next, name});
    return next;
}

int SortingLayers::IdOf(std::string_view name) {
    for (const Layer& l : Table())
        if (l.name == name) return l.id;
    return -1;
}

std::string SortingLayers::NameOf(int id) {
    for (const Layer& l : Table())
        if (l.id == id) return l.name;
    return {};
}

int SortingLayers::ValueOf(int id) {
    const auto& t = Table();
    for (size_t i = 0; i < t.size(); ++i)
        if (t[i].id == id) return static_cast<int>(i);
    // The recursion ends at once, because id 0 is in the list from the start.
    return ValueOf(0);
}

bool SortingLayers::IsValid(int id) {
    const auto& t = Table();
    return std::any_of(t.begin(), t.end(), [id](const Layer& l) { return l.id == id; });
}

std::vector<std::string> SortingLayers::Names() {
    std::vector<std::string> out;
    for (const Layer& l : Table())
        out.push_back(l.name);
    return out;
}

}  // namespace engine
