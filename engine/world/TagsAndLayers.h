#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The project's tag table. Setting a tag that is not in the table is an error.
class Tags {
  public:
    static bool IsDefined(std::string_view tag);
    static void Define(const std::string& tag);
    static const std::vector<std::string>& All();
};

// The 32 named layers of the project.
class Layers {
  public:
    static constexpr int kCount = 32;
    // -1 for a name that is not defined.
    static int IndexOf(std::string_view name);
    // "" for an unnamed or out-of-range layer.
    static std::string NameOf(int index);
    static void Define(int index, const std::string& name);
    // Bits of the named layers; an unknown or unnamed name adds nothing.
    static uint32_t MaskOf(std::initializer_list<std::string_view> names);
    // 1 << (index mod 32): an undefined name's -1 gives bit 31, never a negative shift.
    static uint32_t Bit(int index) { return 1u << (static_cast<uint32_t>(index) & 31u); }
};

}  // namespace engine
