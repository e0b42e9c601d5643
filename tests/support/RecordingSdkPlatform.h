#pragma once
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "net/sdk/SDKPlatform.h"

// A channel SDK that records every call and answers string calls from a table; the test injects
// the platform's events with Inject (delivered on the next frame, like the phone's).
class RecordingSdkPlatform : public SDKPlatform {
  public:
    struct CallRecord {
        std::string method;
        std::optional<std::string> json;
    };
    void Call(const std::string& method, const std::optional<std::string>& json) override {
        calls.push_back({method, json});
    }
    std::string CallForString(const std::string& method) override {
        calls.push_back({method, std::nullopt});
        auto it = strings.find(method);
        return it == strings.end() ? std::string() : it->second;
    }
    void Inject(const std::string& operation, const std::string& json) { Post(operation, json); }

    int Count(const std::string& method) const {
        int n = 0;
        for (const auto& c : calls)
            n += c.method == method;
        return n;
    }
    // The JSON of the last call of the method.
    std::optional<std::string> Last(const std::string& method) const {
        for (auto it = calls.rbegin(); it != calls.rend(); ++it)
            if (it->method == method) return it->json;
        return std::nullopt;
    }

    std::vector<CallRecord> calls;
    std::map<std::string, std::string> strings{{"GetVersion", "v9"}, {"GetChannel", "chan"}};
};
