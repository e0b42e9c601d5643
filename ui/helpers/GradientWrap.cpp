/*
 * Gives Lua the gradient's settings and a ModifyMesh that works on a whole mesh, and registers the
 * same five settings as component fields. The mesh form copies the data into a vertex list, lets
 * the component tint it and copies only the colours back.
 */
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/render/Mesh.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "shell/ClassOffer.h"
#include "ui/helpers/Gradient.h"
#include "ui/helpers/VertexColors.h"

using namespace engine::lua;

namespace gradient_wrap {

// The mesh form: the mesh's triangles, positions, colours and first uvs as a vertex list, its
// colours written back.
constexpr auto kModifyMesh = +[](Gradient& g, engine::Mesh* mesh) {
    if (!mesh) return;
    engine::VertexList list;
    const size_t n = mesh->vertices.size();
    for (size_t i = 0; i < n; ++i) {
        // Colour and uv arrays may be shorter than the vertex array; missing colours count as
        // white, which multiplication leaves neutral.
        const engine::Color c = i < mesh->colors.size() ? mesh->colors[i] : engine::Color::white;
        list.AddVertex(mesh->vertices[i], vertexcolors::ToColor32(c),
                       i < mesh->uv.size() ? mesh->uv[i] : engine::Vector2());
    }
    // The indices must be in place before the call, because the whole-mesh blend takes its two
    // ends from the triangle stream.
    list.MutableIndices() = mesh->triangles;
    g.ModifyMesh(list);
    // Every vertex gets an entry, even if the mesh came without colours or ModifyMesh returned
    // early and tinted nothing.
    mesh->colors.resize(n);
    for (size_t i = 0; i < n; ++i)
        mesh->colors[i] = vertexcolors::ToColor(list.Get(static_cast<int>(i)).color);
};

void GradientWrap(Registrar& r) {
    // Scripts see UiBehaviour as the base, although the C++ class derives from MeshModifier.
    r.BeginClass<Gradient, engine::UiBehaviour>("Gradient");
    r.Function("ModifyMesh", Function<kModifyMesh>);
    r.Variable("gradientMode", Getter<&Gradient::gradientMode>, Setter<&Gradient::gradientMode>);
    r.Variable("gradientDir", Getter<&Gradient::gradientDir>, Setter<&Gradient::gradientDir>);
    r.Variable("overwriteAllColor", Getter<&Gradient::overwriteAllColor>,
               Setter<&Gradient::overwriteAllColor>);
    r.Variable("vertex1", Getter<&Gradient::vertex1>, Setter<&Gradient::vertex1>);
    r.Variable("vertex2", Getter<&Gradient::vertex2>, Setter<&Gradient::vertex2>);
    r.EndClass();
}

void RegisterGradientComponents(engine::ComponentRegistry& registry) {
    using engine::fields::Member;
    registry.Register<Gradient>("Gradient")
        .Field(Member("gradientMode", &Gradient::gradientMode))
        .Field(Member("gradientDir", &Gradient::gradientDir))
        .Field(Member("overwriteAllColor", &Gradient::overwriteAllColor))
        .Field(Member("vertex1", &Gradient::vertex1))
        .Field(Member("vertex2", &Gradient::vertex2));
}

const shell::ClassOffer kGradientOffer{"ui", "Gradient", GradientWrap, RegisterGradientComponents};

}  // namespace gradient_wrap
