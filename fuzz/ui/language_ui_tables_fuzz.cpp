// fuzz-libs: ui config
// fuzz-options: -max_len=16384
// fuzz-fixtures: table-wide-header.json
// The language service's string tables and the UI asset tables read from outside bytes through
// the configuration source: the input's first part is every string table, its second (after a
// 0x1E byte) every UI asset table. Texts are then looked up, and formatted, as the screens do.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "FuzzInput.h"
#include "config/localisation/LanguageService.h"
#include "config/tables/ConfigSource.h"
#include "ui/root/UIAssetConfig.h"

namespace {

// The same text for every string table.
class Source : public IConfigSource {
  public:
    std::string text;
    std::optional<std::string> LoadConfigBytes(const std::string&) override { return text; }
};

constexpr TextType kTypes[] = {TextType::Interface, TextType::Hint,   TextType::Dialogue,
                               TextType::Task,      TextType::Item,   TextType::Unit,
                               TextType::Skill,     TextType::Review, TextType::Unused2};
constexpr int32_t kIds[] = {0, 1, 2, 3, 7, 100, 1001, -1, 2147483647};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    static const auto source = [] {
        auto s = std::make_shared<Source>();
        SetConfigSource(s);
        return s;
    }();
    const auto parts = fuzz::Parts(fuzz::Text(data, size), 2);
    source->text = parts[0];
    LanguageService texts;
    for (TextType type : kTypes)
        for (int32_t id : kIds) {
            (void)texts.GetFromFile(type, id);
            (void)texts.GetFromFileWithParam(type, id, {engine::FormatArg(1.5f), engine::FormatArg("x")});
        }

    UIAssetConfig assets;
    (void)assets.LoadUIConfig([&](const std::string&) -> std::optional<std::string> { return parts[1]; });
    for (int32_t kind = -1; kind <= 5; ++kind)
        for (int32_t id : kIds)
            if (auto entry = assets.GetUIConfig(kind, id)) {
                if (assets.GetUIConfig(entry->asset_name()) == nullptr) __builtin_trap();
                (void)assets.GetUIConfigName(kind, id);
            }
    return 0;
}
