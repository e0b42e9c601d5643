/*
 * Animates a water surface on the CPU and passes the same wave values to the material. OnStart
 * replaces the filter's mesh with a flat-shaded copy, and OnUpdate then moves that copy's vertices
 * and refreshes the edge-blend keyword. waveMesh_ is the mesh on show and waveVertices_ the
 * working positions; until MakeFlatShaded has set them, UpdateWaves does nothing.
 */
#include "demo/scenes/Water.h"

#include <cmath>

#include "engine/assets/Material.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsSupport.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/world/Clock.h"
#include "engine/world/SceneObject.h"

namespace {

constexpr const char* kEdgeBlend = "WATER_EDGEBLEND_ON";

void WantDepthTexture() {
    if (engine::Camera* camera = engine::Camera::Main())
        camera->depthTextureMode = engine::DepthTextureMode::Depth;
}

// Gives one element per triangle corner, in corner order. A stream whose length differs from the
// vertex count, such as missing texture coordinates, comes back empty, which also keeps the
// lookups inside it.
template <class T>
std::vector<T> Unshared(const std::vector<T>& stream, const std::vector<int>& triangles,
                        std::size_t vertexCount) {
    if (stream.size() != vertexCount) return {};
    std::vector<T> out;
    out.reserve(triangles.size());
    for (int index : triangles)
        out.push_back(stream[static_cast<std::size_t>(index)]);
    return out;
}

}  // namespace

void Water::OnStart() {
    WantDepthTexture();
    MakeFlatShaded(Owner().Get<engine::MeshFilter>());
}

void Water::OnUpdate() {
    const float t = engine::Clock::Now();
    UpdateWaves(t);
    UpdateEdgeBlend();
    // The water program raises the vertices on the GPU by the same waves at the same time, so a
    // surface drawn through it moves as the mesh does.
    if (auto* renderer = Owner().Get<engine::MeshRenderer>())
        if (const std::shared_ptr<engine::Material> m = renderer->SharedMaterial()) {
            m->SetVector("_WaveOrigin", engine::Vector4(waveOrigin_.x, waveOrigin_.y, waveOrigin_.z, 0.0f));
            m->SetFloat("_WaveLength", waveLength);
            m->SetFloat("_WaveHeight", waveHeight);
            m->SetFloat("_WaveFrequency", waveFrequency);
            m->SetFloat("_WaveTime", t);
        }
}

// Flat shading needs corners that share no vertex, so that each takes the normal of its own
// triangle. A quad of 4 vertices and 6 indices becomes 6 vertices with indices 0 to 5. A null
// filter or one without a mesh is returned unchanged.
engine::MeshFilter* Water::MakeFlatShaded(engine::MeshFilter* filter) {
    if (!filter || !filter->SharedMesh()) return filter;
    const engine::Mesh& source = *filter->SharedMesh();
    auto mesh = source.Copy();
    const std::size_t count = source.vertices.size();
    std::vector<int> triangles;
    triangles.reserve(source.triangles.size());
    for (int index : source.triangles) {
        // An index outside the vertices would be read out of bounds; such a corner is left out.
        if (index >= 0 && static_cast<std::size_t>(index) < count) triangles.push_back(index);
    }
    triangles.resize(triangles.size() - triangles.size() % 3);
    mesh->vertices = Unshared(source.vertices, triangles, count);
    mesh->uv = Unshared(source.uv, triangles, count);
    mesh->colors = Unshared(source.colors, triangles, count);
    // The old indices are overwritten only now, because the three streams above are looked up
    // through them.
    for (std::size_t i = 0; i < triangles.size(); ++i)
        triangles[i] = static_cast<int>(i);
    mesh->triangles = std::move(triangles);
    mesh->RecalculateBounds();
    mesh->RecalculateNormals();
    waveMesh_ = mesh;
    waveVertices_ = mesh->vertices;
    filter->SetSharedMesh(mesh);
    return filter;
}

void Water::UpdateWaves(float t) {
    if (!waveMesh_) return;
    constexpr float kPi = 3.1415927f;
    constexpr float kTwoPi = 6.2831855f;
    for (engine::Vector3& v : waveVertices_) {
        // The distance uses the rest height 0 and not v.y, which still holds the last frame's wave
        // and would feed back into the phase.
        const float dx = v.x - waveOrigin_.x, dy = 0.0f - waveOrigin_.y, dz = v.z - waveOrigin_.z;
        const float d = std::sqrt(dx * dx + dy * dy + dz * dz);
        const float r = waveLength != 0.0f ? std::fmod(d, waveLength) : 0.0f;
        // The phase is the part of a wavelength left over plus the turns made by time t. With
        // waveLength 0.71 and d 1.0, r is 0.29, about 0.41 of a turn. A zero waveLength drops the
        // distance part, so the whole surface rises and falls as one.
        const float phase =
            (waveLength != 0.0f ? r / waveLength : 0.0f) * kTwoPi + waveFrequency * (2.0f * (t * kPi));
        v = {v.x, waveHeight * std::sin(phase), v.z};
    }
    waveMesh_->vertices = waveVertices_;
    waveMesh_->RecalculateNormals();
    waveMesh_->MarkDynamic();
    // Puts the wave mesh back if the filter has been given another one since.
    if (auto* filter = Owner().Get<engine::MeshFilter>(); filter && filter->SharedMesh() != waveMesh_)
        filter->SetSharedMesh(waveMesh_);
}

void Water::UpdateEdgeBlend() {
    if (!engine::GraphicsSupport::Current().depthRenderTextures) {
        // Clears the setting itself, so the blend stays off until something sets edgeBlend again.
        edgeBlend = false;
        engine::Shader::DisableKeyword(kEdgeBlend);
        return;
    }
    if (edgeBlend) {
        engine::Shader::EnableKeyword(kEdgeBlend);
        WantDepthTexture();
    } else {
        engine::Shader::DisableKeyword(kEdgeBlend);
    }
}
