#include "config/filters/Dict.h"

#include <array>
#include <cstddef>

namespace Quorin {
namespace {

// Each group is a run of consecutive code points standing for consecutive digits.
struct DigitGroup {
    char16_t first;
    int count;
    char16_t firstDigit;
};

constexpr DigitGroup kDigitGroups[] = {
    {0x24EA, 1, u'0'},  // ⓪
    {0x2460, 9, u'1'},  // ① .. ⑨
    {0x2474, 9, u'1'},  // ⑴ .. ⑼
    {0x2488, 9, u'1'},  // ⒈ .. ⒐
    {0x2776, 9, u'1'},  // ❶ .. ❾
    {0x2780, 9, u'1'},  // ➀ .. ➈
    {0x278A, 9, u'1'},  // ➊ .. ➒
    {0x3220, 9, u'1'},  // ㈠ .. ㈨
    {0x3280, 9, u'1'},  // ㊀ .. ㊈: no digit
};
constexpr size_t kGroupsWithDigit = std::size(kDigitGroups) - 1;

template <size_t N>
constexpr std::array<char16_t, N> MakeDigitTable(size_t groups, bool digits) {
    std::array<char16_t, N> table{};
    size_t k = 0;
    for (size_t g = 0; g < groups; ++g) {
        const DigitGroup& group = kDigitGroups[g];
        for (int i = 0; i < group.count; ++i) {
            table[k++] = static_cast<char16_t>((digits ? group.firstDigit : group.first) + i);
        }
    }
    return table;
}

constexpr auto kNums1 = MakeDigitTable<73>(std::size(kDigitGroups), false);
constexpr auto kNums2 = MakeDigitTable<64>(kGroupsWithDigit, true);
static_assert(kNums1[72] == 0x3288 && kNums2[63] == u'9');

}  // namespace

const std::u16string_view Dict::nums1{kNums1.data(), kNums1.size()};
const std::u16string_view Dict::nums2{kNums2.data(), kNums2.size()};

}  // namespace Quorin
