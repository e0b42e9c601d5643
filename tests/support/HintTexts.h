#pragma once
#include <map>
#include <optional>
#include <string>

#include "config/localisation/LanguageService.h"
#include "config/tables/ConfigSource.h"

namespace testing_support {

// The hint and interface tables as the string tables would give them: "hint <id>" for every id from
// 1 to 2000, unless a text is given for the id. Install makes it the configuration source and drops the
// language service's cached tables.
class HintTexts : public IConfigSource {
  public:
    std::map<int, std::string> texts;

    std::optional<std::string> LoadConfigBytes(const std::string& path) override {
        if (path.find("StringConfig_Hint") == std::string::npos &&
            path.find("StringConfig_Interface") == std::string::npos)
            return std::nullopt;
        std::string table = R"([["id","string"])";
        for (int id = 1; id <= 2000; ++id) {
            auto given = texts.find(id);
            table += ",[" + std::to_string(id) + ",\"" +
                     (given == texts.end() ? "hint " + std::to_string(id) : given->second) + "\"]";
        }
        return table + "]";
    }
    static std::shared_ptr<HintTexts> Install(std::map<int, std::string> texts = {}) {
        auto source = std::make_shared<HintTexts>();
        source->texts = std::move(texts);
        SetConfigSource(source);
        LanguageService::Clear();
        return source;
    }
};

}  // namespace testing_support
