// fuzz-libs: device config engine
// fuzz-options: -max_len=16384 -dict=fuzz/dicts/json.dict
// The sensitive-word filter's two tables from outside bytes ("normal/BadWords", a 0x1E byte,
// "normal/CodeRanges", a 0x1E byte, then a name as UTF-16 code units, two bytes each, low byte
// first), loaded as the client loads them, then asked about the name. The range check must answer
// as a plain search of the loaded ranges does, whatever the units (surrogates included); a mask
// keeps the name's length and leaves a clean name alone; a valid name is one with neither; the
// folding tables map each unit to one unit.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "config/filters/WordHelper.h"
#include "config/tables/ConfigSource.h"
#include "device/filter/SensitiveWordFilter.h"
#include "support/ConfigTables.h"

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    const std::vector<std::string> parts = fuzz::Parts(fuzz::Text(data, size), 3);
    std::u16string name;
    for (size_t i = 0; i + 1 < parts[2].size(); i += 2)
        name.push_back(static_cast<char16_t>(static_cast<uint8_t>(parts[2][i]) |
                                             static_cast<uint8_t>(parts[2][i + 1]) << 8));

    auto tables = std::make_shared<testing_support::ConfigTables>();
    tables->files[SensitiveWordFilter::badWordsPath] = parts[0];
    tables->files[SensitiveWordFilter::codeRangesPath] = parts[1];
    SetConfigSource(tables);
    SensitiveWordFilter::ResetClassState();
    SensitiveWordFilter& filter = SensitiveWordFilter::GetInst();
    filter.Init();
    Check(filter.Loaded());

    const std::vector<CodeRange>& ranges = filter.CodeRanges();
    const bool outside = std::any_of(name.begin(), name.end(), [&](char16_t u) {
        return std::none_of(ranges.begin(), ranges.end(),
                            [u](const CodeRange& r) { return r.from <= u && u <= r.to; });
    });
    Check(filter.HasInvalidChar(name) == outside);
    const bool bad = filter.HasBadWord(name);
    const std::u16string masked = filter.Replace(name, u'*');
    Check(masked.size() == name.size());
    if (!bad) Check(masked == name);
    Check(filter.IsValidName(name) == (!outside && !bad));
    // The character tables behind the filters, over the same units: one unit for one unit.
    for (const std::u16string& folded :
         {Quorin::WordHelper::ToSenseIllegalWords(name), Quorin::WordHelper::RemoveNontext(name),
          Quorin::WordHelper::ToSBC(name), Quorin::WordHelper::ToDBC(name),
          Quorin::WordHelper::ToTraditionalChinese(name), Quorin::WordHelper::ToSimplifiedChinese(name),
          Quorin::WordHelper::TransitionToNumberString(name)})
        Check(folded.size() == name.size());

    SetConfigSource(nullptr);
    SensitiveWordFilter::ResetClassState();
    return 0;
}
