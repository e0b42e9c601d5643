#include "engine/render/RenderComponents.h"

#include "engine/render/Camera.h"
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
    registry.Register<SpriteRenderer>("SpriteRenderer")
        .Base("Renderer")
        .Field(Member("color", &SpriteRenderer::color))
        .Field(Member("flipX", &SpriteRenderer::flipX))
        .Field(Member("flipY", &SpriteRenderer::flipY));
}

}  // namespace engine
