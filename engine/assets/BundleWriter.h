#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/BundleManifest.h"
#include "engine/assets/Sprite.h"

namespace engine {

// The bundle file format (docs/bundle-format.md): a zip archive whose entry "index.json" lists
// the assets in order; payloads sit in entries "a/<n>".
namespace bundle_format {
constexpr const char* kIndexEntry = "index.json";
constexpr const char* kFormatTag = "gcbundle";
constexpr int kIndexVersion = 1;
}  // namespace bundle_format

// Builds one bundle file in memory. Asset records are written in the order they are added.
class BundleWriter {
  public:
    explicit BundleWriter(std::string bundleName, bool sceneBundle = false)
        : name_(std::move(bundleName)), scenes_(sceneBundle) {}

    void SetSceneBundle(bool scenes) { scenes_ = scenes; }
    void AddText(const std::string& name, std::string bytes);
    // Template, scene or configuration record.
    void AddJson(AssetKind kind, const std::string& name, const nlohmann::json& doc);
    // Returns the record's position, which sprites and atlases name as their page.
    // With import settings ("filter", "wrap", "mipmaps") taken from the settings object.
    size_t AddTexture(const std::string& name, std::string png,
                      const nlohmann::json& settings = nlohmann::json::object());
    void AddSprite(const std::string& name, size_t texture, const SpriteShape& shape);
    // The page's sprites, then the atlas record listing them.
    void AddAtlas(const std::string& name, size_t texture,
                  const std::vector<std::pair<std::string, SpriteShape>>& sprites);
    void AddAudio(const std::string& name, float length, int channels, int frequency,
                  const std::vector<float>& samples = {});
    // An Ogg Vorbis or WAV file, checked with the clip reader first: false (reason in why) when
    // the clip loader would refuse it.
    bool AddAudioFile(const std::string& name, std::string_view fileName, std::string bytes,
                      std::string& why);
    void AddMaterial(const std::string& name, const std::string& shader, const nlohmann::json& properties);
    // A material document as a ".mat.json" file holds it (its render settings too).
    void AddMaterial(const std::string& name, const nlohmann::json& doc);
    // Whether a record of the name (ASCII case ignored) and kind was added.
    bool HasRecord(const std::string& name, AssetKind kind) const;
    // The kind of the first record of the name (ASCII case ignored), if any.
    std::optional<AssetKind> KindOf(const std::string& name) const;
    void AddManifest(const BundleManifest& manifest);
    // A model: the glTF binary's bytes.
    void AddModel(const std::string& name, std::string glb);
    // A scene's baked navigation mesh (Detour tile bytes).
    void AddNavMesh(const std::string& name, std::string data);

    size_t AssetCount() const { return records_.size(); }
    // The archive's bytes; none (reason in error) when libzip fails. Entries carry a fixed time,
    // so the same content always gives the same bytes.
    std::optional<std::string> Build(std::string* error = nullptr) const;

  private:
    size_t Add(nlohmann::json record, std::optional<std::string> payload);
    std::string name_;
    bool scenes_;
    std::vector<nlohmann::json> records_;
    std::vector<std::pair<std::string, std::string>> payloads_;  // entry name, bytes
};

}  // namespace engine
