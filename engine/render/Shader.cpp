#include "engine/render/Shader.h"

#include <map>

#include "engine/base/Log.h"

namespace engine {
namespace {

std::map<std::string, std::unique_ptr<Shader>, std::less<>>& Table() {
    static std::map<std::string, std::unique_ptr<Shader>, std::less<>> table = [] {
        std::map<std::string, std::unique_ptr<Shader>, std::less<>> t;
        for (const char* name : {"UI/Default", "UI/Default Font", "Sprites/Default", "Unlit/Transparent"})
            t.emplace(name, std::make_unique<Shader>(name));
        t.emplace("Unlit/Texture", std::make_unique<Shader>("Unlit/Texture", "Opaque"));
        return t;
    }();
    return table;
}

}  // namespace

Shader::Shader(std::string name, std::string renderType) : renderType_(std::move(renderType)) {
    name_ = std::move(name);
}

Shader* Shader::Find(std::string_view name) {
    auto& t = Table();
    auto it = t.find(name);
    if (it != t.end()) return it->second.get();
    Log::Warning("Shader.Find: shader " + std::string(name) + " is not defined");
    return nullptr;
}

Shader* Shader::Define(const std::string& name, const std::string& renderType) {
    auto& t = Table();
    auto it = t.find(name);
    if (it == t.end()) it = t.emplace(name, std::make_unique<Shader>(name, renderType)).first;
    return it->second.get();
}

std::vector<std::string> Shader::Names() {
    std::vector<std::string> out;
    for (auto& [name, s] : Table())
        out.push_back(name);
    return out;
}

}  // namespace engine
