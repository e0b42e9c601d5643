/*
 * Draws the camera's rendered picture again through the fog material on one quad. For each image
 * the resources are checked first; then the far-plane corners are built from the camera's pose,
 * the water height and the scene's fog are packed into shader vectors, and DrawFrustumQuad sends
 * it all to the target. The row order of the corner matrix and the z values of the quad's vertices
 * depend on each other and must change together.
 */
#include "scenes/effects/UnderWaterFog.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Material.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector4.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/GraphicsSupport.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"

using engine::Vector3;
using engine::Vector4;

bool UnderWaterFog::CheckResources() {
    // The shared pointer is built over an empty owner, so it points at the found shader without
    // ever deleting it. A failed search leaves it null and is repeated at the next call.
    if (!fogShader)
        fogShader =
            std::shared_ptr<engine::Shader>(std::shared_ptr<void>(), engine::Shader::Find(kShaderName));
    if (!fogMaterial)
        fogMaterial =
            std::make_shared<engine::Material>(kShaderName, fogShader ? fogShader->GetName() : kShaderName);
    const engine::GraphicsSupport& device = engine::GraphicsSupport::Current();
    if (!device.imageEffects || !device.renderTextures || !device.depthRenderTextures) return false;
    // Depth is asked for only after the device test, so a device that cannot run the effect keeps
    // its camera's mode.
    if (auto* camera = Owner().Get<engine::Camera>())
        camera->depthTextureMode = engine::DepthTextureMode::Depth;
    return true;
}

void UnderWaterFog::OnEnable() {
    CheckResources();
}

void UnderWaterFog::OnRenderImage(const std::shared_ptr<engine::RenderTexture>& source,
                                  const std::shared_ptr<engine::RenderTexture>& destination) {
    auto* camera = Owner().Get<engine::Camera>();
    // The picture must reach the destination even when the effect cannot run, so it is copied over
    // unchanged.
    if (!CheckResources() || !camera) {
        engine::Graphics::Blit(source, destination);
        return;
    }
    const float n = camera->nearClipPlane, f = camera->farClipPlane, a = camera->Aspect();
    const engine::Transform& t = GetTransform();
    const Vector3 right = t.Right(), up = t.Up(), forward = t.Forward(), p = t.Position();

    const float halfTan = std::tan(camera->fieldOfView * 0.5f * 0.017453292f);
    const Vector3 toRight = right * n * halfTan * a;
    const Vector3 toTop = up * n * halfTan;
    Vector3 topLeft = forward * n - toRight + toTop;
    // The four corner rays are equally long by symmetry, so one length serves them all. With near
    // 1, far 100, a 90 degree field and aspect 1 the top left is (-1, 1, 1) along right, up and
    // forward, 1.732 long; scaled to 173.2 it becomes (-100, 100, 100), on the far plane.
    const float scale = topLeft.magnitude() * f / n;
    topLeft = topLeft.normalized() * scale;
    const Vector3 topRight = (forward * n + toRight + toTop).normalized() * scale;
    const Vector3 bottomRight = (forward * n + toRight - toTop).normalized() * scale;
    const Vector3 bottomLeft = (forward * n - toRight - toTop).normalized() * scale;
    engine::Matrix4x4 corners = engine::Matrix4x4::identity;
    int row = 0;
    for (const Vector3& c : {topLeft, topRight, bottomRight, bottomLeft})
        corners.SetRow(row++, Vector4(c.x, c.y, c.z, 0.0f));

    const float d = p.y - height;
    // A camera exactly at the surface counts as under water; a height that is not a number counts
    // as above.
    const float below = d > 0.0f ? 0.0f : (std::isnan(d) ? 0.0f : 1.0f);
    const engine::RenderSettings& scene = engine::RenderSettings::Current();
    const bool linear = scene.fogMode == engine::FogMode::Linear;
    const float diff = linear ? scene.fogEndDistance - scene.fogStartDistance : 0.0f;
    // Start 10 and end 60 give 0.02, so the last two values of "_SceneFogParams" are -0.02 and
    // 1.2: distance times the first plus the second is 1 at 10 and 0 at 60. Nearly equal distances
    // give 0 instead of a huge or infinite factor.
    const float inv = std::fabs(diff) > 0.0001f ? 1.0f / diff : 0.0f;

    engine::Material& m = *fogMaterial;
    m.SetColor("_Color", fogColor);
    m.SetMatrix("_FrustumCornersWS", corners);
    m.SetVector("_CameraWS", Vector4(p.x, p.y, p.z, 0.0f));
    m.SetVector("_HeightParams", Vector4(height, d, below, heightDensity * 0.5f));
    m.SetVector("_DistanceParams", Vector4(-std::max(startDistance, 0.0f), 1.0f, 0.0f, 0.0f));
    m.SetVector("_SceneFogParams", Vector4(heightDensity * 1.2011224f, heightDensity * 1.442695f,
                                           linear ? -inv : 0.0f, linear ? scene.fogEndDistance * inv : 0.0f));
    m.SetVector("_SceneFogMode", Vector4(float(int(scene.fogMode)), 0.0f, 0.0f, 0.0f));
    DrawFrustumQuad(source, destination, fogMaterial, 0);
    // The picture drawn on the GPU takes the same fog while the camera is under water.
    if (below > 0.0f) {
        engine::CameraFog fog;
        fog.mode = scene.fogMode;
        fog.color = fogColor;
        fog.start = scene.fogStartDistance;
        fog.end = scene.fogEndDistance;
        fog.density = heightDensity;
        // Positive here, while "_DistanceParams" takes the same clamped value negated.
        fog.offset = std::max(startDistance, 0.0f);
        fog.strength = std::clamp(fogColor.a, 0.0f, 1.0f);
        engine::RenderSystem::Current().SetCameraFog(fog);
    }
}

void UnderWaterFog::DrawFrustumQuad(std::shared_ptr<engine::Texture> source,
                                    std::shared_ptr<engine::RenderTexture> destination,
                                    const std::shared_ptr<engine::Material>& material, int pass) {
    engine::RenderTexture::SetActive(std::move(destination));
    // Set before SetPass, so that the pass is drawn with this texture.
    material->SetMainTexture(std::move(source));
    engine::Graphics::PushMatrix();
    engine::Graphics::LoadOrtho();
    material->SetPass(pass);
    engine::Graphics::BeginQuads();
    const struct {
        engine::Vector2 uv;
        Vector3 position;
    } quad[] = {{{0, 0}, {0, 0, 3}}, {{1, 0}, {1, 0, 2}}, {{1, 1}, {1, 1, 1}}, {{0, 1}, {0, 1, 0}}};
    for (const auto& v : quad) {
        engine::Graphics::TexCoord(v.uv);
        engine::Graphics::Vertex(v.position);
    }
    engine::Graphics::End();
    engine::Graphics::PopMatrix();
}
