/*
 * Turns a JSON description into a store of named shader properties and keeps that store for the
 * material's life. The constructor sorts each JSON value by shape into a float, vector, matrix or
 * texture, and the setters replace values later. Both go through Fresh, which keeps the change
 * counters, while the typed getters go through Find. Loading builds the material first, then
 * applies its render settings, then binds referenced textures, since binding replaces entries the
 * constructor made. CheckDocument and the loader's check run the same settings reader on a
 * throwaway material.
 */
#include "engine/assets/Material.h"

#include "engine/assets/AssetKinds.h"
#include "engine/assets/AssetReference.h"
#include "engine/assets/RecordChoice.h"
#include "engine/assets/Texture.h"
#include "engine/base/Log.h"

namespace engine {

Material::Material(std::string name, std::string shader, const nlohmann::json& properties)
    : Asset(AssetKind::Material, std::move(name)), shader_(std::move(shader)) {
    // Anything but an object leaves the material with no properties, which is no error here.
    if (!properties.is_object()) return;
    for (auto& [key, value] : properties.items()) {
        if (value.is_number() || value.is_boolean()) {
            SetFloat(key, value.is_boolean() ? (value.get<bool>() ? 1.0f : 0.0f) : value.get<float>());
        } else if (value.is_string()) {
            // Only the name is stored, so GetTexture gives null until a texture is set, while
            // TextureName already answers.
            Fresh(key, Kind::Texture).textureName = value.get<std::string>();
        } else if (IsAssetReference(value) && value["$asset"].is_object()) {
            // The name is kept so that TextureName can tell what was meant even if
            // BindTextureReferences later fails for this key.
            Fresh(key, Kind::Texture).textureName = value["$asset"].value("name", "");
        } else if (value.is_array() &&
                   std::all_of(value.begin(), value.end(), [](auto& x) { return x.is_number(); })) {
            // Missing components stay 0: [1, 0.5, 0] is stored as (1, 0.5, 0, 0), so a colour
            // given as three numbers gets a fourth component of 0. An empty array, or one of any
            // other length but 16, adds no property.
            if (value.size() >= 2 && value.size() <= 4) {
                float v[4] = {0, 0, 0, 0};
                for (size_t i = 0; i < value.size(); ++i)
                    v[i] = value[i].get<float>();
                SetVector(key, Vector4(v[0], v[1], v[2], v[3]));
            } else if (value.size() == 16) {
                Matrix4x4 m;
                // Row by row: element 6 goes to row 1, column 2.
                for (int i = 0; i < 16; ++i)
                    m(i / 4, i % 4) = value[static_cast<size_t>(i)].get<float>();
                SetMatrix(key, m);
            }
        }
    }
}

// The maps are assigned whole rather than through Fresh, so the copy's own change count starts at
// 0 whatever the source's was.
std::shared_ptr<Material> Material::CopyOf(const Material& source, std::string name) {
    auto copy = std::make_shared<Material>(name.empty() ? source.GetName() : std::move(name), source.shader_);
    copy->properties_ = source.properties_;
    copy->keywords_ = source.keywords_;
    copy->pass_ = source.pass_;
    copy->renderQueue = source.renderQueue;
    copy->blend = source.blend;
    copy->cull = source.cull;
    return copy;
}

// A name held under another kind counts as absent here, though HasProperty, which looks at the
// name alone, still says true for it.
const Material::Property* Material::Find(std::string_view name, Kind kind) const {
    auto it = properties_.find(name);
    return it != properties_.end() && it->second.kind == kind ? &it->second : nullptr;
}

uint64_t Material::surfaceChanges_ = 0;
Material::ShaderCheck Material::shaderCheck_ = nullptr;

// Each setter writes through here, so a change is counted even when the new value equals the old.
// Emptying the entry first means a name that turns from texture to float lets go of its texture.
// The reference stays valid while other names are added, because a std::map does not move its
// entries.
Material::Property& Material::Fresh(const std::string& name, Kind kind) {
    if (name == "_Color" || name == "_MainTex") ++surfaceChanges_;
    ++changes_;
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

// An absent matrix reads as all zeros, not as identity.
Matrix4x4 Material::GetMatrix(std::string_view name) const {
    const Property* p = Find(name, Kind::Matrix);
    return p ? p->matrix : Matrix4x4::zero;
}

void Material::SetTexture(const std::string& name, std::shared_ptr<Texture> texture) {
    const Property* old = Find(name, Kind::Texture);
    // Copied out before Fresh, which empties the very entry that old points to.
    std::string keptName = old ? old->textureName : std::string();
    Property& p = Fresh(name, Kind::Texture);
    // Setting none keeps the earlier name: a property named "bark" still reports "bark" from
    // TextureName while GetTexture gives null. The name is read before the pointer is moved away
    // below.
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

bool Material::ApplyRenderSettings(const nlohmann::json& record, std::string* why) {
    auto fail = [&](const std::string& text) {
        if (why) *why = text;
        return false;
    };
    // Values are read into locals and assigned only once all three have passed, so a bad "cull"
    // cannot leave a new queue behind. A key that is absent keeps the current queue.
    int queue = renderQueue;
    MaterialBlend b = blend;
    MaterialCull c = cull;
    if (auto it = record.find("renderQueue"); it != record.end()) {
        // The range is tested at 64 bits before narrowing, so 3000000000 is refused instead of
        // wrapping. A value of -1 is refused too; leaving the key out is how a record keeps the
        // shader's own queue.
        if (!it->is_number_integer() || it->get<int64_t>() < 0 || it->get<int64_t>() > 5000)
            return fail("\"renderQueue\" must be an integer from 0 to 5000 (not " + it->dump() + ")");
        queue = it->get<int>();
    }
    if (!ReadChoice(record, "blend",
                    {{"queue", MaterialBlend::ByQueue},
                     {"off", MaterialBlend::Off},
                     {"alpha", MaterialBlend::Alpha},
                     {"additive", MaterialBlend::Additive}},
                    b, why) ||
        !ReadChoice(
            record, "cull",
            {{"back", MaterialCull::Back}, {"front", MaterialCull::Front}, {"off", MaterialCull::Off}}, c,
            why))
        return false;
    renderQueue = queue;
    blend = b;
    cull = c;
    return true;
}

// An empty list means either a failure or a document without texture references. Only why tells
// them apart, so a caller that needs the difference must pass it.
std::vector<std::string> Material::CheckDocument(const nlohmann::json& doc, std::string* why) {
    auto fail = [&](const std::string& text) {
        if (why) *why = text;
        return std::vector<std::string>{};
    };
    if (!doc.is_object() || !doc.contains("shader") || !doc["shader"].is_string())
        return fail("a material needs a \"shader\" name");
    // Unknown keys are refused, so a misspelt "cul" is reported rather than silently ignored.
    for (auto& [key, value] : doc.items())
        if (key != "shader" && key != "properties" && key != "renderQueue" && key != "blend" && key != "cull")
            return fail("\"" + key +
                        "\" is none of a material's keys (shader, properties, renderQueue, blend, cull)");
    Material probe("probe", "");
    if (!probe.ApplyRenderSettings(doc, why)) return {};
    std::vector<std::string> textures;
    if (doc.contains("properties")) {
        if (!doc["properties"].is_object()) return fail("\"properties\" must be an object");
        // Textures given as plain string names are not listed, only references.
        for (auto& [key, value] : doc["properties"].items())
            if (IsAssetReference(value)) textures.push_back(key);
    }
    if (why) why->clear();
    return textures;
}

void Material::BindTextureReferences(const nlohmann::json& properties) {
    if (!properties.is_object()) return;
    for (auto& [key, value] : properties.items()) {
        if (!IsAssetReference(value)) continue;
        // Caught per key, so one reference that fails does not stop the rest from binding. Resolve
        // throws before SetTexture runs, which leaves the entry as the constructor made it: a name
        // without a texture.
        try {
            SetTexture(key, AssetReferences::Resolve<Texture>(value));
        } catch (const AssetReferenceError& e) {
            Log::Error("[Material] " + GetName() + ": the texture " + key + " is left none: " + e.what());
        }
    }
}

void RegisterMaterialKind() {
    AssetLoader loader;
    // A material is its index record alone; its render settings must read.
    loader.check = [](const nlohmann::json& meta, bool, const AssetLoader::RefersTo&) {
        Material probe("probe", "");
        return probe.ApplyRenderSettings(meta, nullptr);
    };
    loader.build = [](const AssetSource& source, std::string& why) -> std::shared_ptr<Asset> {
        const auto& m = source.meta;
        if (!m.contains("shader") || !m["shader"].is_string()) {
            why = "it names no shader";
            return nullptr;
        }
        // A record without "properties" is read as having an empty set.
        const nlohmann::json properties = m.value("properties", nlohmann::json::object());
        auto material = std::make_shared<Material>(source.name, m["shader"].get<std::string>(), properties);
        // On failure the half-made material is dropped and why carries the reason out of the
        // loader.
        if (!material->ApplyRenderSettings(m, &why)) return nullptr;
        // Taken all the same (drawn with the default program), and said once, as it loads.
        if (!Material::IsKnownShader(material->ShaderName()))
            Log::Warning("[Material] asset \"" + source.name + "\" of bundle \"" +
                         std::string(source.bundle) + "\": its shader \"" + material->ShaderName() +
                         "\" is none this client has; it draws with the default program");
        // Textures named by reference come from their bundles, loaded before this one.
        material->BindTextureReferences(properties);
        return material;
    };
    AssetKinds::Register(AssetKind::Material, std::move(loader));
    AssetReferences::Provide<Material>(AssetKind::Material);
}

}  // namespace engine
