#include "engine/assets/Material.h"

#include "engine/assets/AssetKinds.h"
#include "engine/assets/Texture.h"

namespace engine {

Material::Material(std::string name, std::string shader, const nlohmann::json& properties)
    : Asset(AssetKind::Material, std::move(name)), shader_(std::move(shader)) {
    if (!properties.is_object()) return;
    for (auto& [key, value] : properties.items()) {
        if (value.is_number() || value.is_boolean()) {
            SetFloat(key, value.is_boolean() ? (value.get<bool>() ? 1.0f : 0.0f) : value.get<float>());
        } else if (value.is_string()) {
            Fresh(key, Kind::Texture).textureName = value.get<std::string>();
        } else if (value.is_array() &&
                   std::all_of(value.begin(), value.end(), [](auto& x) { return x.is_number(); })) {
            if (value.size() >= 2 && value.size() <= 4) {
                float v[4] = {0, 0, 0, 0};
                for (size_t i = 0; i < value.size(); ++i)
                    v[i] = value[i].get<float>();
                SetVector(key, Vector4(v[0], v[1], v[2], v[3]));
            } else if (value.size() == 16) {
                Matrix4x4 m;
                for (int i = 0; i < 16; ++i)
                    m(i / 4, i % 4) = value[static_cast<size_t>(i)].get<float>();
                SetMatrix(key, m);
            }
        }
    }
}

std::shared_ptr<Material> Material::CopyOf(const Material& source, std::string name) {
    auto copy = std::make_shared<Material>(name.empty() ? source.GetName() : std::move(name), source.shader_);
    copy->properties_ = source.properties_;
    copy->keywords_ = source.keywords_;
    copy->pass_ = source.pass_;
    copy->renderQueue = source.renderQueue;
    return copy;
}

const Material::Property* Material::Find(std::string_view name, Kind kind) const {
    auto it = properties_.find(name);
    return it != properties_.end() && it->second.kind == kind ? &it->second : nullptr;
}

uint64_t Material::surfaceChanges_ = 0;

Material::Property& Material::Fresh(const std::string& name, Kind kind) {
    if (name == "_Color" || name == "_MainTex") ++surfaceChanges_;
    Property& p = properties_[name];
    p = Property{};
    p.kind = kind;
    return p;
}

void Material::SetFloat(const std::string& name, float value) {
    Fresh(name, Kind::Float).value = value;
}

float Material::GetFloat(std::string_view name) const {
    const Property* p = Find(name, Kind::Float);
    return p ? p->value : 0.0f;
}

void Material::SetVector(const std::string& name, Vector4 value) {
    Fresh(name, Kind::Vector).vector = value;
}

Vector4 Material::GetVector(std::string_view name) const {
    const Property* p = Find(name, Kind::Vector);
    return p ? p->vector : Vector4();
}

void Material::SetMatrix(const std::string& name, const Matrix4x4& value) {
    Fresh(name, Kind::Matrix).matrix = value;
}

Matrix4x4 Material::GetMatrix(std::string_view name) const {
    const Property* p = Find(name, Kind::Matrix);
    return p ? p->matrix : Matrix4x4::zero;
}

void Material::SetTexture(const std::string& name, std::shared_ptr<Texture> texture) {
    const Property* old = Find(name, Kind::Texture);
    std::string keptName = old ? old->textureName : std::string();
    Property& p = Fresh(name, Kind::Texture);
    p.textureName = texture ? texture->GetName() : keptName;
    p.texture = std::move(texture);
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
    const Property* p = Find(name, Kind::Texture);
    return p ? p->texture : nullptr;
}

std::string Material::TextureName(std::string_view name) const {
    const Property* p = Find(name, Kind::Texture);
    return p ? p->textureName : std::string();
}

std::vector<std::string> Material::PropertyNames() const {
    std::vector<std::string> out;
    for (auto& [key, p] : properties_)
        out.push_back(key);
    return out;
}

void RegisterMaterialKind() {
    AssetLoader loader;
    // A material is its index record alone.
    loader.check = [](const nlohmann::json&, bool, const AssetLoader::RefersTo&) { return true; };
    loader.build = [](const AssetSource& source, std::string& why) -> std::shared_ptr<Asset> {
        const auto& m = source.meta;
        if (!m.contains("shader") || !m["shader"].is_string()) {
            why = "it names no shader";
            return nullptr;
        }
        return std::make_shared<Material>(source.name, m["shader"].get<std::string>(),
                                          m.value("properties", nlohmann::json::object()));
    };
    AssetKinds::Register(AssetKind::Material, std::move(loader));
}

}  // namespace engine
