#pragma once
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

namespace engine {

// A member of an asset record or document that names one of a few choices ("filter": "point"):
// absent leaves out as it is; false, with the reason naming the choices, for any other value.
template <class E>
bool ReadChoice(const nlohmann::json& record, const char* key,
                std::initializer_list<std::pair<const char*, E>> choices, E& out, std::string* why) {
    auto it = record.find(key);
    if (it == record.end()) return true;
    if (it->is_string())
        for (const auto& [name, value] : choices)
            if (*it == name) {
                out = value;
                return true;
            }
    if (why) {
        std::string list;
        size_t i = 0;
        for (const auto& choice : choices) {
            list += (i == 0                    ? "\""
                     : i + 1 == choices.size() ? " or \""
                                               : ", \"") +
                    std::string(choice.first) + "\"";
            ++i;
        }
        *why = "\"" + std::string(key) + "\" must be " + list + " (not " + it->dump() + ")";
    }
    return false;
}

}  // namespace engine
