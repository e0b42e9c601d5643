#include "engine/render/RenderComponents.h"

#include "engine/assets/AssetFields.h"
#include "engine/assets/Material.h"
#include "engine/assets/Sprite.h"
#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraEffects.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderAsset.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/SceneObject.h"

namespace engine {
namespace {

// A mesh filter's "mesh": the name of a built-in shape, a mesh by asset reference, or null for none.
// A mesh that code set writes as null; a copy of a live object shares it.
ComponentField MeshField() {
    ComponentField f;
    f.name = "mesh";
    f.read = [](Component& c, const nlohmann::json& j) {
        auto& filter = static_cast<MeshFilter&>(c);
        if (j.is_null() || IsAssetReference(j)) {
            filter.SetSharedMesh(fields::ReadAsset<Mesh>(j, "mesh"));
            return;
        }
        std::string name;
        fields::Read(j, name);
        std::shared_ptr<Mesh> mesh = PrimitiveMesh::Find(name);
        if (!mesh) {
            std::string known;
            for (const std::string& n : PrimitiveMesh::Names())
                known += (known.empty() ? "" : ", ") + n;
            filter.SetSharedMesh(nullptr);
            Log::Error("[MeshFilter] " + c.Owner().GetName() + ": there is no built-in mesh \"" + name +
                       "\" (the built-in meshes: " + known + "); it draws nothing");
            throw std::invalid_argument("no built-in mesh \"" + name + "\"");
        }
        filter.SetSharedMesh(std::move(mesh));
    };
    f.write = [](const Component& c) -> nlohmann::json {
        const std::shared_ptr<Mesh>& mesh = static_cast<const MeshFilter&>(c).SharedMesh();
        const std::string name = PrimitiveMesh::NameOf(mesh.get());
        return name.empty() ? fields::WriteAsset(mesh) : nlohmann::json(name);
    };
    return f;
}

// A mesh renderer's "color": a material of the renderer's own, lit, of that colour (its "_Color").
// Null leaves the materials as they are; a renderer whose first material is no such colour
// writes as null, so a copy keeps to what code gives it.
ComponentField ColorField() {
    ComponentField f;
    f.name = "color";
    f.read = [](Component& c, const nlohmann::json& j) {
        if (j.is_null()) return;
        Color color;
        fields::Read(j, color);
        auto material = std::make_shared<Material>("Color", MeshRenderer::kColorShader);
        material->SetColor("_Color", color);
        static_cast<MeshRenderer&>(c).SetMaterials({std::move(material)});
    };
    f.write = [](const Component& c) -> nlohmann::json {
        const std::shared_ptr<Material> m = static_cast<const MeshRenderer&>(c).SharedMaterial();
        if (!m || m->ShaderName() != MeshRenderer::kColorShader) return nullptr;
        return fields::Write(m->Tint());
    };
    return f;
}

// A renderer's "materials": its shared materials, each named by asset reference; null leaves them
// as they are. Materials that code set (or a "color" material) write as null; a copy of a live
// object shares them (but for a "color" material, which the copy makes anew).
ComponentField MaterialsField() {
    ComponentField f;
    f.name = "materials";
    f.read = [](Component& c, const nlohmann::json& j) {
        if (!j.is_null())
            static_cast<Renderer&>(c).SetSharedMaterials(fields::ReadAssetList<Material>(j, "materials"));
    };
    f.write = [](const Component& c) -> nlohmann::json {
        const std::vector<std::shared_ptr<Material>>& materials =
            static_cast<const Renderer&>(c).SharedMaterials();
        // The material a mesh renderer's "color" made is its own: a copy makes its own from "color".
        if (materials.size() == 1 && materials[0] &&
            materials[0]->ShaderName() == MeshRenderer::kColorShader &&
            AssetReferences::ReferenceOf(materials[0].get()).is_null())
            return nullptr;
        return fields::WriteAssetList(materials);
    };
    return f;
}

// A skinned renderer's "mesh" (by reference); its local bounds become the mesh's, as a model's
// instantiation gives them.
ComponentField SkinMeshField() {
    ComponentField f = fields::AssetMember("mesh", &SkinnedMeshRenderer::sharedMesh);
    f.read = [read = std::move(f.read)](Component& c, const nlohmann::json& j) {
        read(c, j);
        auto& r = static_cast<SkinnedMeshRenderer&>(c);
        if (r.sharedMesh) r.localBounds = r.sharedMesh->bounds;
    };
    return f;
}

}  // namespace

void RegisterRenderComponents(ComponentRegistry& registry) {
    // A bundle's material naming a shader the client lacks is logged as it loads.
    Material::SetShaderCheck(&Shader::Known);
    RegisterShaderKind();
    RenderSettings::RegisterSceneReader();
    using fields::Member;
    using fields::Property;
    registry.Register<Camera>("Camera")
        .Field(Member("orthographic", &Camera::orthographic))
        .Field(Member("orthographicSize", &Camera::orthographicSize))
        .Field(Member("fieldOfView", &Camera::fieldOfView))
        .Field(Member("nearClipPlane", &Camera::nearClipPlane))
        .Field(Member("farClipPlane", &Camera::farClipPlane))
        .Field(Member("depth", &Camera::depth))
        .Field(Member("cullingMask", &Camera::cullingMask))
        .Field(Member("clearFlags", &Camera::clearFlags))
        .Field(Member("backgroundColor", &Camera::backgroundColor))
        .Field(Member("rect", &Camera::rect));
    registry.Register<Renderer>("Renderer")
        .Field(Member("sortingLayerID", &Renderer::sortingLayerID))
        .Field(Property("sortingLayerName", &Renderer::SortingLayerName, &Renderer::SetSortingLayerName))
        .Field(Member("sortingOrder", &Renderer::sortingOrder))
        .Field(Member("lightmapIndex", &Renderer::lightmapIndex))
        .Field(Member("lightmapScaleOffset", &Renderer::lightmapScaleOffset))
        .Field(MaterialsField());
    registry.Register<MeshRenderer>("MeshRenderer").Base("Renderer").Field(ColorField());
    registry.Register<SkinnedMeshRenderer>("SkinnedMeshRenderer")
        .Base("Renderer")
        .Field(Member("updateWhenOffscreen", &SkinnedMeshRenderer::updateWhenOffscreen))
        .Field(SkinMeshField())
        // The joints' transforms, in the order of the mesh's bone indices and bind poses.
        .Field(fields::RefList("bones", &SkinnedMeshRenderer::bones))
        .Field(Member("rootBone", &SkinnedMeshRenderer::rootBone));
    registry.Register<MeshFilter>("MeshFilter").Field(MeshField());
    registry.Register<Light>("Light")
        .Field(Member("type", &Light::type))
        .Field(Member("color", &Light::color))
        .Field(Member("intensity", &Light::intensity))
        .Field(Member("bounceIntensity", &Light::bounceIntensity))
        .Field(Member("range", &Light::range))
        .Field(Member("spotAngle", &Light::spotAngle))
        .Field(Member("cullingMask", &Light::cullingMask));
    registry.Register<Projector>("Projector")
        .Field(Member("nearClipPlane", &Projector::nearClipPlane))
        .Field(Member("farClipPlane", &Projector::farClipPlane))
        .Field(Member("fieldOfView", &Projector::fieldOfView))
        .Field(Member("aspectRatio", &Projector::aspectRatio))
        .Field(Member("orthographic", &Projector::orthographic))
        .Field(Member("orthographicSize", &Projector::orthographicSize))
        .Field(Member("ignoreLayers", &Projector::ignoreLayers));
    registry.Register<Bloom>("Bloom")
        .Field(Member("intensity", &Bloom::intensity))
        .Field(Member("threshold", &Bloom::threshold));
    registry.Register<PostProcessLayer>("PostProcessLayer");
    registry.Register<LensFlare>("LensFlare").Field(Member("brightness", &LensFlare::brightness));
    registry.Register<Skybox>("Skybox").Field(fields::AssetMember("material", &Skybox::material));
    registry.Register<FlareLayer>("FlareLayer");
    registry.Register<SpriteRenderer>("SpriteRenderer")
        .Base("Renderer")
        .Field(Member("color", &SpriteRenderer::color))
        .Field(Member("flipX", &SpriteRenderer::flipX))
        .Field(Member("flipY", &SpriteRenderer::flipY))
        .Field(fields::AssetProperty("sprite", &SpriteRenderer::GetSprite, &SpriteRenderer::SetSprite));
}

}  // namespace engine
