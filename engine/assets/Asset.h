#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/base/Object.h"

namespace engine {

// The kinds of asset a bundle or the built-in package can hold.
enum class AssetKind {
    Template,
    Sprite,
    SpriteAtlas,
    Texture,
    AudioClip,
    Text,
    Material,
    Config,
    Scene,
    Manifest,
    NavMesh,
    // Animation assets (their loaders come from the animation module).
    Curve,
    AnimationClip,
    AnimatorController,
    // A glTF 2.0 binary model (its loader comes from the animation module).
    Model,
    // A shader of the client named for a field that holds one (its loader comes from the rendering
    // module).
    Shader
};

const char* AssetKindName(AssetKind kind);                       // "template", "sprite", ...
bool AssetKindFromName(std::string_view name, AssetKind& kind);  // false for an unknown name

// The kind of a typed asset class (AssetKindOf<Texture>::value); specialised beside each class.
template <class T>
struct AssetKindOf;

// A loaded asset: an engine object (instance id, name, handles) owned by its bundle or by the
// built-in resource cache.
class Asset : public Object {
  public:
    explicit Asset(AssetKind kind, std::string name) : kind_(kind) { name_ = std::move(name); }
    AssetKind Kind() const { return kind_; }

  protected:
    // The asset was destroyed (its bundle unloaded with its assets, or a destroy): what it holds
    // beyond its object may go now, though shared_ptr holders keep its memory.
    virtual void Released() {}

  private:
    friend class AssetRegistry;  // the only one that destroys assets
    void Kill() {
        MarkDestroyed();
        Released();
    }
    AssetKind kind_;
};

// Bytes as they were packed (a ".bytes" or text file).
class TextAsset : public Asset {
  public:
    TextAsset(std::string name, std::string bytes)
        : Asset(AssetKind::Text, std::move(name)), bytes_(std::move(bytes)) {}
    const std::string& Bytes() const { return bytes_; }
    const std::string& Text() const { return bytes_; }

  private:
    std::string bytes_;
};

template <>
struct AssetKindOf<TextAsset> {
    static constexpr AssetKind value = AssetKind::Text;
};

// An asset whose content is the program's own data (a configuration record): read from a document
// or made by code, and owned by whoever holds it.
class DataAsset : public Asset {
  protected:
    explicit DataAsset(std::string name) : Asset(AssetKind::Config, std::move(name)) {}
};

// An asset described by a JSON document: a scene-object template, a scene, a configuration record.
class JsonAsset : public Asset {
  public:
    JsonAsset(AssetKind kind, std::string name, nlohmann::json doc)
        : Asset(kind, std::move(name)), doc_(std::move(doc)) {}
    const nlohmann::json& Document() const { return doc_; }

  private:
    nlohmann::json doc_;
};

}  // namespace engine
