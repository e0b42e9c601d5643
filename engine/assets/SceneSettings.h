#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

// What a scene document carries beside its objects: a member ("renderSettings", the lighting, fog
// and sky) that the module owning it reads, registered by key as component types are. A reader
// throws (std::invalid_argument, AssetReferenceError) on a value it does not take; with apply it
// also puts the value in force in the current runtime. docs/template-format.md, "Scene".
class SceneSettings {
  public:
    using Reader = std::function<void(const nlohmann::json& value, bool apply)>;
    // Registering a key again replaces its reader.
    static void Register(const std::string& key, Reader reader);
    static const Reader* Find(std::string_view key);

    // The members of a scene document that a registered reader takes, as one object (empty when
    // there are none).
    static nlohmann::json Of(const nlohmann::json& doc);
    // Checks them as the packer does: empty, or the first member that does not read and why.
    static std::string Check(const nlohmann::json& doc);
    // Puts a scene's settings (as Of gives them) in force; one that does not read is logged,
    // naming the scene, and the others are applied.
    static void Apply(const std::string& scene, const nlohmann::json& settings);
};

}  // namespace engine
