/*
 * Renders a mirrored view of the scene just before the mirror's object is drawn and gives the
 * texture to its material. OnWillRenderObject gets the texture and the viewer's hidden camera from
 * PrepareMirrorCamera, copies the viewer's settings, sets the mirrored matrices and clip plane,
 * and renders. Texture and cameras are kept between frames; OnDisable frees them, and the next
 * draw makes new ones.
 */
#include "scenes/effects/Mirror.h"

#include <string>

#include "engine/assets/Material.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraEffects.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/world/Runtime.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"

// Shared by all mirrors, so a mirror met during another's reflection pass does not start a pass of
// its own.
bool Mirror::isRenderingMirror = false;

// Builds the identity minus twice the outer product of the normal, with -2d times the normal as
// translation. For the plane y = 1 (normal 0, 1, 0 and d = -1), the y row becomes -y + 2, so a
// point at y = 3 lands at y = -1.
engine::Matrix4x4 Mirror::BuildReflectionMatrix(float a, float b, float c, float d) {
    engine::Matrix4x4 m = engine::Matrix4x4::identity;
    const float n[3] = {a, b, c};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j)
            m(i, j) = (i == j ? 1.0f : 0.0f) - 2.0f * n[i] * n[j];
        m(i, 3) = -2.0f * d * n[i];
    }
    return m;
}

void Mirror::OnWillRenderObject() {
    if (engine::Shader::GlobalMaximumLOD() < 200 || !Enabled()) return;
    auto* renderer = Owner().Get<engine::Renderer>();
    if (!renderer) return;
    const std::shared_ptr<engine::Material> material = renderer->SharedMaterial();
    if (!material || !renderer->Enabled()) return;
    engine::Camera* viewer = engine::Camera::Current();
    if (!viewer || isRenderingMirror) return;
    // Set only after all the early returns above, so that none of them can leave the flag on.
    isRenderingMirror = true;
    engine::Camera* r = PrepareMirrorCamera(*viewer);
    const engine::Vector3 pos = GetTransform().Position(), normal = GetTransform().Forward();
    CopyCameraSettings(*viewer, r);
    // The offset moves the plane along the normal: with the normal straight up, the mirror at y =
    // 2 and an offset of 0.07, d is -2.07 and the plane lies at y = 2.07.
    const float d = -engine::Vector3::Dot(normal, pos) - clipPlaneOffset;
    const engine::Matrix4x4 reflection = BuildReflectionMatrix(normal.x, normal.y, normal.z, d);
    const engine::Vector3 oldPos = viewer->GetTransform().Position();
    const engine::Vector3 newPos = reflection.MultiplyPoint(oldPos);
    // The reflection is the right-hand factor, so a world point is mirrored first and then taken
    // into the viewer's camera space.
    r->SetWorldToCameraMatrix(viewer->WorldToCameraMatrix() * reflection);
    r->SetProjectionMatrix(viewer->ProjectionMatrix());
    r->SetCullingMatrix(viewer->ProjectionMatrix() * viewer->WorldToCameraMatrix());
    // The reflection camera clips at the glass, on purpose: its projection is the viewer's, whose
    // near plane lies at the viewer, so without a clip plane an object behind the mirror would show
    // in the reflection at its mirror image, in front of the glass. A mirror should not show what
    // lies behind it, so the plane (turned so that the viewer's side is kept) leaves that out.
    const float side =
        engine::Vector3::Dot(normal, viewer->GetTransform().Position()) + d < 0.0f ? -1.0f : 1.0f;
    // With the normal up and d = -2.07, a viewer at y = 5 gives 2.93 and keeps the plane's sign;
    // one at y = 0 gives -2.07 and flips it.
    r->clipToPlane = true;
    r->clipPlane = engine::Vector4(normal.x, normal.y, normal.z, d) * side;
    r->cullingMask = reflectLayers;
    r->targetTexture = mirrorTexture;
    engine::RenderSystem& rs = engine::RenderSystem::Current();
    const bool oldInvert = rs.invertCulling;
    // Mirroring reverses the winding of triangles, so without this the front faces would be
    // culled. The old value is flipped rather than set to true, and put back after the render.
    rs.invertCulling = !oldInvert;
    r->GetTransform().SetPosition(newPos);
    const engine::Vector3 e = viewer->GetTransform().EulerAngles();
    r->GetTransform().SetRotation(engine::Quaternion::Euler(-e.x, e.y, e.z));
    rs.RenderCamera(*r);
    r->GetTransform().SetPosition(oldPos);
    rs.invertCulling = oldInvert;
    // This is the renderer's shared material, so other renderers using it get the same reflection
    // texture.
    material->SetTexture("_ReflectionTex", mirrorTexture);
    isRenderingMirror = false;
}

engine::Camera* Mirror::PrepareMirrorCamera(engine::Camera& viewer) {
    // A change of textureSize is noticed here at the next draw, and the old texture is released
    // before its replacement is made.
    if (!mirrorTexture || mirrorTextureSize != textureSize) {
        if (mirrorTexture) mirrorTexture->Release();
        mirrorTexture = std::make_shared<engine::RenderTexture>(
            textureSize, textureSize, 16, engine::RenderTextureFormat::Default,
            "__MirrorReflection" + std::to_string(GetInstanceID()));
        mirrorTexture->isPowerOfTwo = true;
        mirrorTextureSize = textureSize;
    }
    Entry* entry = nullptr;
    for (Entry& e : mirrorCameras)
        if (e.viewer.Get() == &viewer) entry = &e;
    // An entry whose reflection camera is gone falls through and is refilled below, so a viewer
    // does not get a second entry.
    if (entry && entry->reflection) return entry->reflection.Get();
    auto* o = engine::SceneObject::Create("Mirror Refl Camera id" + std::to_string(GetInstanceID()) +
                                          " for " + std::to_string(viewer.GetInstanceID()));
    auto* camera = o->Add<engine::Camera>();
    o->Add<engine::Skybox>();
    // Disabled so that it does not draw by itself each frame; OnWillRenderObject renders it
    // explicitly.
    camera->SetEnabled(false);
    o->GetTransform().SetPosition(GetTransform().Position());
    o->GetTransform().SetRotation(GetTransform().Rotation());
    o->Add<engine::FlareLayer>();
    // Applied only when the camera is created, so a replaceShader set later reaches only cameras
    // made after that.
    if (replaceShader) camera->SetReplacementShader(replaceShader, "RenderType");
    if (entry)
        entry->reflection.Reset(camera);
    else
        mirrorCameras.push_back(
            {engine::Handle<engine::Camera>(&viewer), engine::Handle<engine::Camera>(camera)});
    return camera;
}

engine::Camera* Mirror::ReflectionCameraOf(const engine::Camera& viewer) const {
    for (const Entry& e : mirrorCameras)
        if (e.viewer.Get() == &viewer) return e.reflection.Get();
    return nullptr;
}

// Called on each reflection pass, so changes to the viewer's field of view, clip distances or
// background carry over to the hidden camera.
void Mirror::CopyCameraSettings(const engine::Camera& source, engine::Camera* target) {
    if (!target) return;
    target->clearFlags = source.clearFlags;
    target->backgroundColor = source.backgroundColor;
    target->farClipPlane = source.farClipPlane;
    target->nearClipPlane = source.nearClipPlane;
    target->orthographic = source.orthographic;
    target->fieldOfView = source.fieldOfView;
    target->SetAspect(source.Aspect());
    target->orthographicSize = source.orthographicSize;
}

void Mirror::OnDisable() {
    if (mirrorTexture) {
        mirrorTexture->Release();
        mirrorTexture.reset();
    }
    // The cameras sit on objects made by this mirror, so the whole owner object is destroyed, not
    // just the camera component.
    for (const Entry& e : mirrorCameras)
        if (engine::Camera* c = e.reflection.Get()) engine::Runtime::Current().DestroyNow(&c->Owner());
    mirrorCameras.clear();
}
