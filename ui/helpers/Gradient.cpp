/*
 * Multiplies vertex colours by a gradient colour, chosen in ModifyMesh either from a vertex's
 * place between the two ends of the mesh or from its corner number in a quad. The graphic found in
 * OnCreate supplies the colour that decides which vertices may be tinted.
 */
#include "ui/helpers/Gradient.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "ui/helpers/VertexColors.h"

using vertexcolors::ToColor;
using vertexcolors::ToColor32;

namespace {
engine::Color Times(const engine::Color& a, const engine::Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}
engine::Color Mix(const engine::Color& from, const engine::Color& to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}
// Compares squared distance, so the limit of 1e-10 means colours less than 0.00001 apart.
bool Equal(const engine::Color& a, const engine::Color& b) {
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}
// The tolerance per channel lies just under one step of an 8-bit colour, 1/255 or about 0.0039.
bool Matches(const engine::Color& a, const engine::Color& b) {
    return std::fabs(a.r - b.r) < 0.003f && std::fabs(a.g - b.g) < 0.003f && std::fabs(a.b - b.b) < 0.003f &&
           std::fabs(a.a - b.a) < 0.003f;
}
}  // namespace

void Gradient::OnCreate() {
    targetGraphic.Reset(TargetGraphic());
}

void Gradient::ModifyMesh(engine::VertexList& vertices) {
    engine::Graphic* graphic = targetGraphic.Get();
    if (vertices.Count() == 0 || !IsActiveAndEnabled() || !graphic) return;
    vertexStream = vertices.TriangleStream();
    const engine::Color own = graphic->GetColor();
    const int count = vertices.Count();
    if (gradientMode == GradientMode::WholeMesh) {
        if (gradientDir == GradientDir::DiagonalMain || gradientDir == GradientDir::DiagonalCross)
            gradientDir = GradientDir::Vertical;
        const bool alongY = gradientDir == GradientDir::Vertical;
        auto axis = [alongY](const engine::UiVertex& v) { return alongY ? v.position.y : v.position.x; };
        if (vertexStream.empty()) return;
        const float last = axis(vertexStream.back());
        // The span is signed, so either end may be the higher one. With the front at y = 50 and
        // the back at -50, a vertex at y = 25 gets t = 75 / 100 and so three quarters of vertex1.
        const float span = axis(vertexStream.front()) - last;
        for (int i = 0; i < count; ++i) {
            engine::UiVertex v = vertices.Get(i);
            if (!overwriteAllColor && !Equal(ToColor(v.color), own)) continue;
            // A mesh whose ends lie level on the axis has no blend: it takes the first colour.
            const float t = span != 0 ? (axis(v) - last) / span : 1.0f;
            // Vertices outside the two ends are clamped to the nearer end's colour.
            const engine::Color c = Mix(vertex2, vertex1, engine::Mathf::Clamp01(t));
            v.color = ToColor32(Times(ToColor(v.color), c));
            vertices.Set(i, v);
        }
        return;
    }
    const engine::Color mid = Mix(vertex1, vertex2, 0.5f);
    for (int i = 0; i < count; ++i) {
        engine::UiVertex v = vertices.Get(i);
        if (!overwriteAllColor && !Matches(ToColor(v.color), own)) continue;
        // Relies on four consecutive vertices per quad: vertex 5 is corner 1 of the second quad.
        // Skipped vertices still count, so the numbering holds.
        const int corner = i % 4;
        const engine::Color* c = nullptr;
        switch (gradientDir) {
            case GradientDir::Vertical:
                c = corner < 2 ? &vertex1 : &vertex2;
                break;
            case GradientDir::Horizontal:
                c = corner == 0 || corner == 3 ? &vertex1 : &vertex2;
                break;
            case GradientDir::DiagonalMain:
                c = corner == 0 ? &vertex1 : corner == 2 ? &vertex2 : &mid;
                break;
            case GradientDir::DiagonalCross:
                c = corner == 1 ? &vertex1 : corner == 3 ? &vertex2 : &mid;
                break;
        }
        // A direction outside the enum leaves c null and the colour as it was.
        if (c) v.color = ToColor32(Times(ToColor(v.color), *c));
        vertices.Set(i, v);
    }
}
