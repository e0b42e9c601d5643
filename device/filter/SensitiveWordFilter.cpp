/*
 * Decides whether a text holds a listed word and whether its UTF-16 units all lie in allowed
 * ranges. Init() feeds the words to the word filter and the ranges to SetCodeRanges(), which
 * derives the bitmap that HasInvalidChar() reads. The two halves are independent: Release() drops
 * only the words, and the character check goes on with the last ranges. The single instance is
 * created on first use and dropped by the registered reset.
 */
#include "device/filter/SensitiveWordFilter.h"

#include <charconv>

#include "config/tables/ConfigRow.h"
#include "config/tables/ConfigSource.h"
#include "config/tables/ConfigTableLoader.h"
#include "engine/base/Log.h"
#include "engine/base/StaticState.h"
#include "engine/text/Utf.h"

namespace {

std::unique_ptr<SensitiveWordFilter>& Instance() {
    static std::unique_ptr<SensitiveWordFilter> instance;
    return instance;
}

// A missing configuration source and a missing table end alike: one log line and none.
std::optional<std::string> LoadTable(const char* path) {
    IConfigSource* source = GetConfigSource();
    std::optional<std::string> bytes = source ? source->LoadConfigBytes(path) : std::nullopt;
    if (!bytes) engine::Log::Error(std::string("[SensitiveWordFilter]the table ") + path + " is missing");
    return bytes;
}

void SkipRow(const char* path, int row, const std::string& why) {
    engine::Log::Error(std::string("[SensitiveWordFilter]") + path + " row " + std::to_string(row) +
                       " skipped: " + why);
}

}  // namespace

// "0x4E00" and "4E00" both give 19968. A bare "0x" keeps its prefix, parsing stops at the "x", and
// the result is none. Nine digits such as "100000000" overflow and give none too.
std::optional<uint32_t> ParseHexBound(std::string_view text) {
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) text.remove_prefix(2);
    if (text.empty()) return std::nullopt;
    uint32_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    // The end check refuses trailing characters, which from_chars alone would accept after a valid
    // start.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The reference lasts until ResetClassState(), so callers should fetch it anew instead of storing
// it.
SensitiveWordFilter& SensitiveWordFilter::GetInst() {
    auto& instance = Instance();
    if (!instance) instance = std::make_unique<SensitiveWordFilter>();
    return *instance;
}

bool SensitiveWordFilter::Init() {
    // From here on Loaded() is true, even if neither table can be had; only the return value and
    // the log tell of an incomplete load.
    filter = std::make_unique<Quorin::FastFilter>();
    bool complete = true;

    if (std::optional<std::string> bytes = LoadTable(badWordsPath)) {
        ConfigRowSequence rows = ConfigTableLoader::ReadRows(std::move(*bytes));
        int index = 0;
        for (const ConfigRow& row : rows) {
            // Raised before any check, so logged row numbers start at 1 and count skipped rows
            // too.
            ++index;
            std::optional<std::string> word = row.Get<std::string>("string");
            if (!word || word->empty()) {
                SkipRow(badWordsPath, index, "no word in its \"string\" cell");
                complete = false;
                continue;
            }
            // The texts to be checked are UTF-16, so each word is converted once here.
            filter->AddKey(engine::Utf8ToUtf16(*word));
        }
        // Words added before a read failure stay in the filter; only the result changes.
        if (rows.Failed()) complete = false;
    } else {
        complete = false;
    }

    if (std::optional<std::string> bytes = LoadTable(codeRangesPath)) {
        // A bad bound ends the range table there: the rows before it stay in effect, and a name
        // with a character of a later row fails rather than passes.
        std::vector<CodeRange> ranges;
        ConfigRowSequence rows = ConfigTableLoader::ReadRows(std::move(*bytes));
        int index = 0;
        for (const ConfigRow& row : rows) {
            ++index;
            CodeRange range;
            bool good = true;
            // The pairs point into the local range, so one loop body parses both bounds and stores
            // each in its field.
            for (auto [column, bound] : {std::pair{"from", &range.from}, std::pair{"to", &range.to}}) {
                std::optional<std::string> cell = row.Get<std::string>(column);
                if (!cell) continue;  // an absent bound counts as 0
                std::optional<uint32_t> value = ParseHexBound(*cell);
                if (!value) {
                    engine::Log::Error(std::string("[SensitiveWordFilter]") + codeRangesPath + " row " +
                                       std::to_string(index) + ": \"" + column +
                                       "\" is no hexadecimal number of 32 bits: " + *cell +
                                       "; the rows after it are not read");
                    good = false;
                    break;
                }
                *bound = *value;
            }
            // The break above leaves only the column loop; the flag carries the failure out here,
            // before the half-filled range could be added.
            if (!good) {
                complete = false;
                break;
            }
            ranges.push_back(range);
        }
        if (rows.Failed()) complete = false;
        SetCodeRanges(std::move(ranges));
    } else {
        complete = false;
    }
    if (!complete) engine::Log::Error("[SensitiveWordFilter]the word filter loaded with errors (see above)");
    return complete;
}

void SensitiveWordFilter::Release() {
    filter.reset();
}

// Without a filter this answers false and Replace() returns the text unchanged, whereas
// IsValidName() refuses every text.
bool SensitiveWordFilter::HasBadWord(std::u16string_view text) const {
    return filter && filter->HasBadWord(text);
}

std::u16string SensitiveWordFilter::Replace(std::u16string text, char16_t mask) const {
    if (!filter) return text;
    return filter->Replace(std::move(text), mask);
}

// The ranges and the bitmap must change together, so any new way to set the ranges has to rebuild
// the bitmap too.
void SensitiveWordFilter::SetCodeRanges(std::vector<CodeRange> ranges) {
    codeRanges = std::move(ranges);
    BuildAllowedUnits();
}

void SensitiveWordFilter::BuildAllowedUnits() {
    // Each range adds one at its first unit and takes one away past its last; a unit is allowed
    // where the running count is above zero. One pass over the ranges and one over the 65,536
    // units, however wide or many the ranges are (a unit at a time per range would cost their
    // summed widths: seconds for a table of 100,000 wide rows).
    std::vector<int32_t> edges(65536 + 1, 0);
    for (const CodeRange& r : codeRanges) {
        // Ranges that are reversed or start above 0xFFFF add nothing; skipping them also keeps the
        // index below within bounds.
        if (r.from > r.to || r.from > 0xFFFF) continue;
        // Cut to the last 16-bit unit: 0x10FFFF becomes 0xFFFF, and its closing edge lands in the
        // extra slot 65536.
        const uint32_t last = r.to > 0xFFFF ? 0xFFFF : r.to;
        ++edges[r.from];
        --edges[last + 1];
    }
    // 1024 words of 64 bits, all cleared, so no bit of the former ranges survives.
    allowedUnits.assign(65536 / 64, 0);
    int64_t open = 0;
    for (uint32_t u = 0; u <= 0xFFFF; ++u) {
        // For 0x41-0x5A and 0x50-0x60 the count is 1 from 0x41, 2 from 0x50, 1 from 0x5B and 0
        // from 0x61, so overlapping ranges merge.
        open += edges[u];
        // Unit 65 is bit 1 of word 1.
        if (open > 0) allowedUnits[u >> 6] |= uint64_t{1} << (u & 63);
    }
}

bool SensitiveWordFilter::HasInvalidChar(std::u16string_view text) const {
    // Before any ranges are set there is no bitmap to index, and every unit counts as not allowed.
    if (allowedUnits.empty()) return !text.empty();
    for (char16_t u : text)
        if (!(allowedUnits[u >> 6] >> (u & 63) & 1)) return true;
    return false;
}

// The cheap bitmap check comes first, so the word search runs only on texts made of allowed units.
bool SensitiveWordFilter::IsValidName(std::u16string_view text) const {
    if (!filter) return false;
    if (HasInvalidChar(text)) return false;
    return !filter->HasBadWord(text);
}

void SensitiveWordFilter::ResetClassState() {
    Instance().reset();
}

namespace {
// Exists for its initializer, which registers the reset during static initialization.
const bool kSensitiveWordFilterRegistered =
    engine::StaticState::Register("SensitiveWordFilter", [] { SensitiveWordFilter::ResetClassState(); });
}  // namespace
