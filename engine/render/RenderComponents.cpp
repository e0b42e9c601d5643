#include "engine/render/RenderComponents.h"

#include "engine/render/Camera.h"
#include "engine/render/CameraEffects.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/world/ComponentFields.h"
#include "engine/render/Renderer.h"

namespace engine {

void RegisterRenderComponents(ComponentRegistry& registry) {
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
        .Field(Member("lightmapScaleOffset", &Renderer::lightmapScaleOffset));
    registry.Register<MeshRenderer>("MeshRenderer").Base("Renderer");
    registry.Register<SkinnedMeshRenderer>("SkinnedMeshRenderer")
        .Base("Renderer")
        .Field(Member("updateWhenOffscreen", &SkinnedMeshRenderer::updateWhenOffscreen));
    registry.Register<MeshFilter>("MeshFilter");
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
    registry.Register<Bloom>("Bloom").Field(Member("intensity", &Bloom::intensity)).Field(Member("threshold", &Bloom::threshold));
    registry.Register<PostProcessLayer>("PostProcessLayer");
    registry.Register<LensFlare>("LensFlare").Field(Member("brightness", &LensFlare::brightness));
    registry.Register<Skybox>("Skybox");
    registry.Register<FlareLayer>("FlareLayer");
    registry.Register<SpriteRenderer>("SpriteRenderer")
        .Base("Renderer")
        .Field(Member("color", &SpriteRenderer::color))
        .Field(Member("flipX", &SpriteRenderer::flipX))
        .Field(Member("flipY", &SpriteRenderer::flipY));
}

}  // namespace engine
