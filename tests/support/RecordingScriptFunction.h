#pragma once
#include <memory>
#include <string>
#include <vector>

#include "shell/ScriptValue.h"

namespace testing_support {

// A script function that writes each call into a shared log as "name(a,b,...)" (numbers as
// integers, objects as "obj", nil as "nil"), for widgets that call back into the scripts.
class RecordingScriptFunction : public shell::ScriptFunction {
  public:
    RecordingScriptFunction(std::string name, std::vector<std::string>& log)
        : name_(std::move(name)), log_(log) {}
    static std::shared_ptr<shell::ScriptFunction> Make(std::string name, std::vector<std::string>& log) {
        return std::make_shared<RecordingScriptFunction>(std::move(name), log);
    }
    bool IsAlive() const override { return alive_; }
    void Dispose() override { alive_ = false; }
    void Call(const shell::ScriptValues& args) override {
        std::string line = name_ + "(";
        for (size_t i = 0; i < args.size(); ++i) {
            if (i) line += ",";
            line += Text(args[i]);
        }
        log_.push_back(line + ")");
        calls.push_back(args);
    }
    std::vector<shell::ScriptValues> calls;

  private:
    static std::string Text(const shell::ScriptValue& v) {
        if (const double* d = std::get_if<double>(&v)) return std::to_string(static_cast<long long>(*d));
        if (const bool* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
        if (const std::string* s = std::get_if<std::string>(&v)) return *s;
        if (std::holds_alternative<std::monostate>(v)) return "nil";
        return "obj";
    }
    std::string name_;
    std::vector<std::string>& log_;
    bool alive_ = true;
};

}  // namespace testing_support
