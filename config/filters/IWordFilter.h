#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace Quorin {

// The common shape of a word filter. Texts are UTF-16; a character is one code unit.
class IWordFilter {
  public:
    virtual ~IWordFilter() = default;
    virtual void AddKey(std::u16string_view key) = 0;
    virtual bool HasBadWord(std::u16string_view text) const = 0;
    virtual std::u16string FindOne(std::u16string_view text) const = 0;
    virtual std::vector<std::u16string> FindAll(std::u16string_view text) const = 0;
    // The argument itself, untouched, when nothing is found.
    virtual std::u16string Replace(std::u16string text, char16_t mask) const = 0;
};

}  // namespace Quorin
