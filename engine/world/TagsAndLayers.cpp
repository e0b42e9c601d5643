/*
 * Holds the tag list and the layer names in two function-local statics, filled on first use and
 * shared by every caller in the process. Lookups search them linearly, and Define changes them in
 * place, so a new name counts from the next lookup on.
 */
#include "engine/world/TagsAndLayers.h"

#include <algorithm>

namespace engine {
namespace {

std::vector<std::string>& TagTable() {
    static std::vector<std::string> tags{"Untagged",   "Respawn", "Finish",         "EditorOnly",
                                         "MainCamera", "Player",  "GameController", "GuiCamera",
                                         "GUIRoot",    "Block_01"};
    return tags;
}

// Slots 3, 6, 7 and 18 to 31 are left as empty strings, which is how an unnamed layer is stored.
std::array<std::string, Layers::kCount>& LayerTable() {
    static std::array<std::string, Layers::kCount> layers = [] {
        std::array<std::string, Layers::kCount> l;
        l[0] = "Default";
        l[1] = "TransparentFX";
        l[2] = "Ignore Raycast";
        l[4] = "Water";
        l[5] = "UI";
        l[8] = "UIModel";
        l[9] = "UIRT";
        l[10] = "UI2";
        l[11] = "Character";
        l[12] = "ShadowCaster";
        l[13] = "ShadowReceive";
        l[14] = "NearWater";
        l[15] = "EffectSkill";
        l[16] = "Bubble3DUI";
        l[17] = "SceneObstacle";
        return l;
    }();
    return layers;
}

}  // namespace

bool Tags::IsDefined(std::string_view tag) {
    auto& t = TagTable();
    return std::find(t.begin(), t.end(), tag) != t.end();
}

void Tags::Define(const std::string& tag) {
    if (!IsDefined(tag)) TagTable().push_back(tag);
}

const std::vector<std::string>& Tags::All() {
    return TagTable();
}

int Layers::IndexOf(std::string_view name) {
    // Without this check an empty name would match the first unnamed slot, 3 in the initial table.
    if (name.empty()) return -1;
    auto& l = LayerTable();
    for (int i = 0; i < kCount; ++i)
        if (l[i] == name) return i;
    return -1;
}

std::string Layers::NameOf(int index) {
    return index >= 0 && index < kCount ? LayerTable()[index] : std::string();
}

void Layers::Define(int index, const std::string& name) {
    if (index >= 0 && index < kCount) LayerTable()[index] = name;
}

uint32_t Layers::MaskOf(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    // {"Water", "UI"} gives bits 4 and 5, 0x30. A -1 has to be skipped, since Bit would turn it
    // into bit 31.
    for (auto n : names)
        if (int i = IndexOf(n); i >= 0) mask |= Bit(i);
    return mask;
}

}  // namespace engine
