// glTF 2.0 binaries read with tinygltf, whose implementation is built here alone. Images are not
// decoded (a model's textures are texture assets of their own; an embedded image is only measured)
// and nothing is read from files: a binary model holds all its data. tinygltf parses the JSON and
// checks the references it follows itself; everything it leaves to its caller (accessors within
// their buffers, index and joint ranges, the node tree) is checked here before it is read.
// JSON comes in first, so that its types keep their visibility (tinygltf hides what it includes
// itself); the writer, which is not used, needs file streams declared even without files.
#include <fstream>
#include <nlohmann/json.hpp>

#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#define TINYGLTF_NO_FS
#include <tiny_gltf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <set>
#include <stdexcept>

#include "engine/anim/Model.h"
#include "engine/assets/ContentLimits.h"
#include "engine/assets/Material.h"
#include "engine/assets/Texture.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/text/StringUtil.h"

namespace engine {
namespace {

using content_limits::kMaxModelMeshParts;
using content_limits::kMaxModelNodes;
using content_limits::kMaxModelTotalVertices;
using content_limits::kMaxModelVertices;
using content_limits::kMaxSkinJoints;

// A refusal; its text is the reason the load gives.
struct Refused {
    std::string why;
};

// Leaves the read from whatever depth it is called at; ReadModel catches the Refused and hands its
// text to the caller. Texts are written as clauses that continue a sentence about the file, so
// they start with "it", "its" or the name of the offending part.
[[noreturn]] void Refuse(std::string why) {
    throw Refused{std::move(why)};
}

// Does no bounds check of its own: the caller must know that four bytes exist at the offset. The
// memcpy lets the offset be unaligned.
uint32_t Le32(std::string_view b, size_t at) {
    uint32_t v;
    std::memcpy(&v, b.data() + at, 4);
    return v;  // every target is little-endian
}

// tinygltf turns "extras" into values of its own by recursion, so JSON nested without end would
// exhaust the stack; no glTF document needs more than a few levels.
constexpr int kMaxJsonDepth = 64;
// A single pass with a counter, so the check itself uses no stack however deep the input goes. It
// only counts openings and closings and leaves mismatched brackets to the parser. Sixty-four open
// levels pass, the sixty-fifth is refused.
void CheckNesting(std::string_view json) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < json.size(); ++i) {
        const char c = json[i];
        if (inString) {
            // An escape hides the character after it, so an escaped quote does not end the string.
            // Brackets inside strings are text and must not count as nesting.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonDepth)
                Refuse("its JSON nests deeper than " + std::to_string(kMaxJsonDepth) + " levels");
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
}

// The container: header, JSON chunk, optional BIN chunk, each within the file's stated length
// (tinygltf trusts the BIN chunk's length eight bytes too far). Gives the stated length.
size_t CheckContainer(std::string_view b) {
    // Twelve bytes of file header and eight of JSON chunk header. The fixed offsets read below, up
    // to 16, all lie within these 20 bytes.
    if (b.size() < 20)
        Refuse("it is " + std::to_string(b.size()) + " bytes long, too short for a glTF binary");
    if (b.substr(0, 4) != "glTF") Refuse("it is no glTF binary (its first bytes are not \"glTF\")");
    if (Le32(b, 4) != 2)
        Refuse("it is glTF binary version " + std::to_string(Le32(b, 4)) + " (this client reads version 2)");
    // Lengths are held in 64 bits so that sums with them cannot wrap: a JSON length of 4294967295
    // plus 20 would come out as 19 in 32 bits and pass the comparison with the file's length.
    const uint64_t length = Le32(b, 8);
    if (length > b.size() || length < 20)
        Refuse("it is truncated: its header gives " + std::to_string(length) + " bytes, the file holds " +
               std::to_string(b.size()));
    const uint64_t json = Le32(b, 12);
    if (Le32(b, 16) != 0x4E4F534Au || json == 0 || 20 + json > length)
        Refuse("its JSON chunk is damaged or truncated");
    // What follows the JSON chunk within the stated length. With a length of 100 and 40 bytes of
    // JSON, 40 remain: the binary chunk's header sits at 60, its kind at 64, and its data may take
    // at most 32 bytes. No remainder at all is accepted, as the chunk is optional.
    const uint64_t rest = length - 20 - json;
    if (rest != 0) {
        if (rest < 8) Refuse("its binary chunk is truncated");
        const uint64_t bin = Le32(b, size_t(20 + json));
        if (Le32(b, size_t(24 + json)) != 0x004E4942u || bin > rest - 8)
            Refuse("its binary chunk is damaged or truncated");
    }
    // Runs only once the JSON's range is known to lie in the file, and before tinygltf sees a byte
    // of it.
    CheckNesting(b.substr(20, size_t(json)));
    return size_t(length);
}

// An embedded image is measured only, from its header as a texture's is: it must be an image the
// client reads, within the size limit.
bool MeasureImage(tinygltf::Image*, const int index, std::string* err, std::string*, int, int,
                  const unsigned char* bytes, int size, void*) {
    int w = 0, h = 0;
    // The negative case is tested first, since the cast to size_t would turn it into a huge
    // length. Returning false makes tinygltf's load fail, and the text added to err becomes the
    // reason ReadModel gives.
    if (size < 0 ||
        !Texture::ReadImageSize(std::string_view(reinterpret_cast<const char*>(bytes), size_t(size)), w, h)) {
        *err += "its image " + std::to_string(index) + " is no image this client reads";
        return false;
    }
    if (std::string large = content_limits::ImageTooLarge(w, h, "a model's image"); !large.empty()) {
        *err += "its image " + std::to_string(index) + " is " + large;
        return false;
    }
    return true;
}

// The file's right-handed space mirrored into the engine's left-handed one: z negated.
Vector3 Point(const float* v) {
    // Serves positions, normals and translations alike, since each is a plain vector under the
    // mirror.
    return {v[0], v[1], -v[2]};
}
// Mirroring z turns the sense of rotations about x and y and keeps those about z, so x and y
// change sign while z and w stay. A quarter turn about y, (0, 0.707, 0, 0.707), becomes (0,
// -0.707, 0, 0.707).
Quaternion Rotation(const float* q) {
    return {-q[0], -q[1], q[2], q[3]};
}
Matrix4x4 Mirrored(const float* columnMajor) {
    Matrix4x4 m;
    for (int i = 0; i < 16; ++i)
        m.m[i] = columnMajor[i];
    // S * M * S with S = diag(1, 1, -1, 1): row 2 and column 2 change sign (their crossing twice).
    for (int k = 0; k < 4; ++k) {
        // Both lines run for k = 2 as well, so element (2, 2) is negated twice and keeps its
        // value. The translation's z, at (2, 3), is negated once, in agreement with Point.
        m(2, k) = -m(2, k);
        m(k, 2) = -m(k, 2);
    }
    return m;
}

// The file's front faces wind counter-clockwise on the screen, the engine's clockwise, and the
// mirror does not change how a face appears: each triangle's last two corners swap.
template <class Index>
void Triangles(size_t count, Index index, Mesh& mesh) {
    // Corners 5, 6, 7 are stored as 5, 7, 6. The loop drops an incomplete last triangle without a
    // word, so callers refuse counts that are not multiples of three beforehand.
    mesh.triangles.reserve(count);
    for (size_t t = 0; t + 2 < count; t += 3)
        for (size_t k : {size_t(0), size_t(2), size_t(1)})
            mesh.triangles.push_back(index(t + k));
}

// Turns one parsed glTF document into a Model, for a single call of Read. File indices and model
// indices differ for nodes, so anything taken from the file that names a node goes through order_
// before it is stored in the model. Problems leave by Refuse, which may abandon the output half
// filled. Both references must outlive the reader.
class Reader {
  public:
    Reader(const tinygltf::Model& g, Model& out) : g_(g), out_(out) {}

    // The order matters. Skins need the node order from CheckNodes, mesh parts need the materials,
    // PlaceNodes hands out parts and bind poses and so needs meshes and skins, and ReadClips asks
    // the placed nodes for their paths.
    void Read() {
        CheckNodes();
        ReadMaterials();
        ReadMeshes();
        ReadSkins();
        PlaceNodes();
        ReadClips();
    }

  private:
    // Accessors: the components of each element as floats (normalised integers scaled), after
    // checking the whole range lies in its buffer.
    std::vector<float> Floats(int index, int type, const std::string& what, bool allowInts = false) {
        if (index < 0 || size_t(index) >= g_.accessors.size()) Refuse(what + " names no accessor");
        const tinygltf::Accessor& a = g_.accessors[size_t(index)];
        if (a.type != type) Refuse(what + ": accessor " + std::to_string(index) + " has the wrong type");
        if (a.sparse.isSparse)
            Refuse(what + ": accessor " + std::to_string(index) +
                   " is sparse, which this client does not read");
        const int components = tinygltf::GetNumComponentsInType(uint32_t(a.type));
        const int size = tinygltf::GetComponentSizeInBytes(uint32_t(a.componentType));
        const bool isFloat = a.componentType == TINYGLTF_COMPONENT_TYPE_FLOAT;
        // Plain integers pass only where the caller allows them, as for joints and indices;
        // elsewhere integers must be marked normalised. Doubles and signed 32-bit integers are
        // refused in every case, so the switch below needs no branch for them.
        if (components <= 0 || size <= 0 || (!isFloat && !allowInts && !a.normalized) ||
            a.componentType == TINYGLTF_COMPONENT_TYPE_DOUBLE ||
            a.componentType == TINYGLTF_COMPONENT_TYPE_INT)
            Refuse(what + ": accessor " + std::to_string(index) +
                   " has components of a kind this client does not read");
        const size_t count = a.count;
        std::vector<float> out;
        // An accessor without a view would be all zeros: a few bytes of file for as many elements as
        // it claims, so it is refused, and every element read is one the file holds.
        if (a.bufferView < 0)
            Refuse(what + ": accessor " + std::to_string(index) +
                   " has no buffer view (its data would be all zeros)");
        if (size_t(a.bufferView) >= g_.bufferViews.size()) Refuse(what + " names no buffer view");
        const tinygltf::BufferView& v = g_.bufferViews[size_t(a.bufferView)];
        if (v.buffer < 0 || size_t(v.buffer) >= g_.buffers.size()) Refuse(what + " names no buffer");
        const std::vector<unsigned char>& data = g_.buffers[size_t(v.buffer)].data;
        const uint64_t element = uint64_t(components) * uint64_t(size);
        // A stride of 0 means the elements are packed, so the distance between them is one
        // element's size.
        const uint64_t stride = v.byteStride ? uint64_t(v.byteStride) : element;
        if (stride < element)
            Refuse(what + ": accessor " + std::to_string(index) + " overlaps its own elements");
        const uint64_t begin = uint64_t(v.byteOffset) + uint64_t(a.byteOffset);
        // The view must lie in the buffer and the accessor in the view. The last element needs
        // only its own size, not a whole stride: ten 12-byte elements at offset 12 with a stride
        // of 32 end at 12 + 32 * 9 + 12 = 312. The cap on the count is tested before the product,
        // to keep the multiplication from wrapping.
        if (uint64_t(v.byteOffset) + uint64_t(v.byteLength) > data.size() ||
            uint64_t(a.byteOffset) > v.byteLength ||
            (count && (uint64_t(count) > (uint64_t(1) << 40) ||
                       uint64_t(a.byteOffset) + stride * (count - 1) + element > v.byteLength)))
            Refuse(what + ": accessor " + std::to_string(index) + " reaches beyond its buffer");
        // Allocated only after the range check. Elements do not overlap and a component takes at
        // least one byte in the file, so the floats need at most four times the bytes the view
        // holds.
        out.resize(count * size_t(components), 0.0f);
        for (size_t i = 0; i < count; ++i) {
            const unsigned char* e = data.data() + begin + stride * i;
            for (int c = 0; c < components; ++c) {
                // The bytes may have any alignment, which is why the wider kinds are copied out
                // with memcpy instead of being read through a cast pointer.
                const unsigned char* p = e + c * size;
                float value = 0;
                switch (a.componentType) {
                    case TINYGLTF_COMPONENT_TYPE_FLOAT:
                        std::memcpy(&value, p, 4);
                        break;
                    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                        value = float(*p);
                        if (a.normalized) value /= 255.0f;
                        break;
                    case TINYGLTF_COMPONENT_TYPE_BYTE:
                        value = float(int8_t(*p));
                        // The signed range has one more value below zero than above: -128 / 127 is
                        // about -1.008, which the clamp brings back to -1. The 16-bit case does
                        // the same with -32768.
                        if (a.normalized) value = std::max(value / 127.0f, -1.0f);
                        break;
                    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                        uint16_t u;
                        std::memcpy(&u, p, 2);
                        value = float(u);
                        if (a.normalized) value /= 65535.0f;
                        break;
                    }
                    case TINYGLTF_COMPONENT_TYPE_SHORT: {
                        int16_t s;
                        std::memcpy(&s, p, 2);
                        value = float(s);
                        if (a.normalized) value = std::max(value / 32767.0f, -1.0f);
                        break;
                    }
                    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
                        uint32_t u;
                        std::memcpy(&u, p, 4);
                        value = float(u);
                        break;
                    }
                    default:
                        break;
                }
                // Stops NaN and infinity here, so callers can compare and floor the values without
                // testing for them again.
                if (!std::isfinite(value))
                    Refuse(what + ": accessor " + std::to_string(index) +
                           " holds a number that is not finite");
                out[i * size_t(components) + size_t(c)] = value;
            }
        }
        return out;
    }

    // Gives 0 for an index that names no accessor instead of refusing. The refusal then comes from
    // Floats, which gets the same index, or from a comparison with the expected count.
    size_t CountOf(int accessor) const {
        return accessor >= 0 && size_t(accessor) < g_.accessors.size() ? g_.accessors[size_t(accessor)].count
                                                                       : 0;
    }

    // Every node has at most one parent and the tree has no loop; parents come first in the
    // model's order (roots by their index, then depth first).
    void CheckNodes() {
        const size_t n = g_.nodes.size();
        if (n > kMaxModelNodes)
            Refuse("it has " + std::to_string(n) + " nodes, more than the " + std::to_string(kMaxModelNodes) +
                   " a model may have");
        std::vector<int> parent(n, -1);
        for (size_t i = 0; i < n; ++i)
            for (int c : g_.nodes[i].children) {
                if (c < 0 || size_t(c) >= n)
                    Refuse("node " + std::to_string(i) + " has a child that does not exist");
                // Also catches a child listed twice by the same node, since its parent is already
                // set by then.
                if (parent[size_t(c)] != -1 || size_t(c) == i)
                    Refuse("node " + std::to_string(c) + " has two parents or is its own");
                parent[size_t(c)] = int(i);
            }
        // Roots and children are pushed in reverse so that the first one is popped first. With
        // roots 0 and 1, and node 2 a child of 0, the model's order is 0, 2, 1: byOrder_ holds {0,
        // 2, 1} and order_ holds {0, 2, 1} read the other way, file node 1 becoming model node 2.
        order_.assign(n, -1);
        std::vector<size_t> stack;
        for (size_t i = n; i-- > 0;)
            if (parent[i] == -1) stack.push_back(i);
        while (!stack.empty()) {
            const size_t i = stack.back();
            stack.pop_back();
            order_[i] = int(byOrder_.size());
            byOrder_.push_back(i);
            const auto& children = g_.nodes[i].children;
            for (size_t k = children.size(); k-- > 0;)
                stack.push_back(size_t(children[k]));
        }
        // Nodes on a loop all have a parent, so none of them is pushed as a root and the walk
        // never reaches them: two nodes that are each other's child leave byOrder_ two short. With
        // at most one parent each, no node is visited twice, so the walk itself ends.
        if (byOrder_.size() != n) Refuse("its nodes form a loop");
        parents_ = parent;
    }

    void ReadMaterials() {
        for (size_t i = 0; i < g_.materials.size(); ++i) {
            const tinygltf::Material& m = g_.materials[i];
            // Keeps the file's indices: materials_ gets one entry per file material, which
            // ReadPrimitive relies on. Of the surface only the base colour factor and the blend
            // mode are taken over.
            auto material = std::make_shared<Material>(
                m.name.empty() ? "material" + std::to_string(i) : m.name, MeshRenderer::kColorShader);
            const std::vector<double>& c = m.pbrMetallicRoughness.baseColorFactor;
            if (c.size() == 4)
                material->SetColor("_Color", Color(float(c[0]), float(c[1]), float(c[2]), float(c[3])));
            if (m.alphaMode == "BLEND") material->renderQueue = 3000;
            materials_.push_back(std::move(material));
        }
    }

    // The parts and vertices of the whole model, from the accessors' counts before anything is read.
    void CheckTotals() {
        size_t parts = 0, vertices = 0;
        for (const tinygltf::Mesh& gm : g_.meshes) {
            parts += gm.primitives.size();
            for (const tinygltf::Primitive& p : gm.primitives) {
                auto it = p.attributes.find("POSITION");
                // Each count is capped just above the limit, so that one absurd count still
                // exceeds it while the sum over many primitives cannot wrap around to a small
                // number. Once the check has passed, no count was capped and the total is exact.
                vertices +=
                    std::min(it == p.attributes.end() ? 0 : CountOf(it->second), kMaxModelTotalVertices + 1);
            }
        }
        CountParts(parts, vertices);
        vertices_ = vertices;
    }

    // Called for the file's own totals and again for each copy SkinPart is about to make, so both
    // are held to the same limits.
    static void CountParts(size_t parts, size_t vertices) {
        if (parts > kMaxModelMeshParts)
            Refuse("it has " + std::to_string(parts) + " mesh parts, more than the " +
                   std::to_string(kMaxModelMeshParts) + " a model may have");
        if (vertices > kMaxModelTotalVertices)
            Refuse("its mesh parts have " + std::to_string(vertices) + " vertices in all, more than the " +
                   std::to_string(kMaxModelTotalVertices) + " a model may have");
    }

    void ReadMeshes() {
        CheckTotals();
        // Names are compared in lower case because parts are looked up with case ignored; "Body"
        // and "body" in one model would leave the second out of reach.
        std::set<std::string> names;
        for (size_t mi = 0; mi < g_.meshes.size(); ++mi) {
            const tinygltf::Mesh& gm = g_.meshes[mi];
            const std::string base = gm.name.empty() ? "mesh" + std::to_string(mi) : gm.name;
            std::vector<int> parts;
            for (size_t pi = 0; pi < gm.primitives.size(); ++pi) {
                // The first primitive keeps the mesh's name and later ones are numbered from 2:
                // "Body", "Body#2", "Body#3". A mesh whose own name is "Body#2" can clash with one
                // of these, and is refused by the same test.
                const std::string name = pi == 0 ? base : base + "#" + std::to_string(pi + 1);
                if (!names.insert(ToLowerAscii(name)).second) Refuse("two meshes are named \"" + name + "\"");
                parts.push_back(int(out_.meshes.size()));
                out_.meshes.push_back(ReadPrimitive(gm.primitives[pi], name));
            }
            meshParts_.push_back(std::move(parts));
        }
    }

    ModelMesh ReadPrimitive(const tinygltf::Primitive& p, const std::string& name) {
        const std::string what = "mesh \"" + name + "\"";
        if (p.mode != TINYGLTF_MODE_TRIANGLES && p.mode != -1) Refuse(what + " is not made of triangles");
        auto attribute = [&](const char* key) {
            auto it = p.attributes.find(key);
            return it == p.attributes.end() ? -1 : it->second;
        };
        const int position = attribute("POSITION");
        if (position < 0) Refuse(what + " has no positions");
        // Every other attribute must have this many elements, which sized checks before the data
        // is read; the loops below index by it without further tests. A position index that names
        // no accessor gives 0 here and is refused by Floats.
        const size_t n = CountOf(position);
        if (n > kMaxModelVertices)
            Refuse(what + " has " + std::to_string(n) + " vertices, more than the " +
                   std::to_string(kMaxModelVertices) + " a mesh may have");
        auto mesh = std::make_shared<Mesh>(name);
        auto sized = [&](int accessor, const char* key) {
            if (CountOf(accessor) != n) Refuse(what + ": its " + key + " are not one per vertex");
        };
        const std::vector<float> pos = Floats(position, TINYGLTF_TYPE_VEC3, what + " positions");
        mesh->vertices.reserve(n);
        for (size_t i = 0; i < n; ++i)
            mesh->vertices.push_back(Point(&pos[i * 3]));
        if (const int a = attribute("NORMAL"); a >= 0) {
            sized(a, "normals");
            const std::vector<float> v = Floats(a, TINYGLTF_TYPE_VEC3, what + " normals");
            for (size_t i = 0; i < n; ++i)
                mesh->normals.push_back(Point(&v[i * 3]));
        }
        if (const int a = attribute("TANGENT"); a >= 0) {
            sized(a, "tangents");
            const std::vector<float> v = Floats(a, TINYGLTF_TYPE_VEC4, what + " tangents");
            // Mirrored, the bitangent's sign turns too.
            for (size_t i = 0; i < n; ++i)
                mesh->tangents.emplace_back(v[i * 4], v[i * 4 + 1], -v[i * 4 + 2], -v[i * 4 + 3]);
        }
        if (const int a = attribute("TEXCOORD_0"); a >= 0) {
            sized(a, "texture coordinates");
            const std::vector<float> v = Floats(a, TINYGLTF_TYPE_VEC2, what + " texture coordinates");
            // The file's v runs down from the image's top; the engine's up from its bottom.
            for (size_t i = 0; i < n; ++i)
                mesh->uv.emplace_back(v[i * 2], 1.0f - v[i * 2 + 1]);
        }
        if (const int a = attribute("COLOR_0"); a >= 0) {
            sized(a, "colours");
            // The type is looked at before Floats validates the index, hence the range test.
            // Colours may have three or four components; with three, alpha becomes 1. An index out
            // of range falls to the three-component case, where Floats refuses it.
            const bool rgba =
                a < int(g_.accessors.size()) && g_.accessors[size_t(a)].type == TINYGLTF_TYPE_VEC4;
            const std::vector<float> v =
                Floats(a, rgba ? TINYGLTF_TYPE_VEC4 : TINYGLTF_TYPE_VEC3, what + " colours");
            const size_t k = rgba ? 4 : 3;
            for (size_t i = 0; i < n; ++i)
                mesh->colors.emplace_back(v[i * k], v[i * k + 1], v[i * k + 2], rgba ? v[i * k + 3] : 1.0f);
        }
        const int joints = attribute("JOINTS_0"), weights = attribute("WEIGHTS_0");
        if ((joints >= 0) != (weights >= 0))
            Refuse(what + " has joints without weights or weights without joints");
        if (joints >= 0) {
            sized(joints, "joints");
            sized(weights, "weights");
            const std::vector<float> j = Floats(joints, TINYGLTF_TYPE_VEC4, what + " joints", true);
            const std::vector<float> w = Floats(weights, TINYGLTF_TYPE_VEC4, what + " weights");
            mesh->boneWeights.resize(n);
            for (size_t i = 0; i < n; ++i) {
                BoneWeight& b = mesh->boneWeights[i];
                float sum = 0;
                for (int k = 0; k < 4; ++k) {
                    // Joints arrive as floats, so they must be shown to be whole and in range
                    // before the cast to int. Only the general limit can be tested here, because
                    // the skin is not known until a node draws the mesh; SkinPart compares with
                    // the actual joint count.
                    const float jk = j[i * 4 + size_t(k)];
                    if (jk < 0 || jk >= float(kMaxSkinJoints) || jk != std::floor(jk))
                        Refuse(what + ": vertex " + std::to_string(i) + " names a joint beyond the " +
                               std::to_string(kMaxSkinJoints) + " a skin may have");
                    b.boneIndex[k] = int(jk);
                    // Negative weights count as 0, and the rest are divided by their sum: 0.5,
                    // 0.25, 0.25, 0.25 add up to 1.25 and become 0.4, 0.2, 0.2, 0.2. A vertex
                    // whose weights are all 0 keeps them, which avoids a division by zero.
                    b.weight[k] = std::max(0.0f, w[i * 4 + size_t(k)]);
                    sum += b.weight[k];
                }
                // Weights are meant to sum to 1; rounded ones are set right.
                if (sum > 0)
                    for (float& x : b.weight)
                        x /= sum;
            }
        }
        if (p.indices >= 0) {
            // Indices pass through floats, which hold whole numbers exactly only up to 16777216,
            // so the vertex limit must not be raised beyond that. Each index is tested against the
            // vertex count before the triangles are built.
            const std::vector<float> ix = Floats(p.indices, TINYGLTF_TYPE_SCALAR, what + " indices", true);
            if (ix.size() % 3) Refuse(what + ": its indices are not whole triangles");
            for (float f : ix)
                if (f < 0 || f >= float(n)) Refuse(what + ": an index names no vertex");
            Triangles(
                ix.size(), [&](size_t i) { return int(ix[i]); }, *mesh);
        } else {
            if (n % 3) Refuse(what + ": its vertices are not whole triangles");
            Triangles(
                n, [](size_t i) { return int(i); }, *mesh);
        }
        // Has to follow the triangles and vertices, from which the normals are worked out. Normals
        // the file gives are kept.
        if (mesh->normals.empty()) mesh->RecalculateNormals();
        mesh->RecalculateBounds();
        ModelMesh part{name, std::move(mesh), nullptr};
        if (p.material >= 0) {
            if (size_t(p.material) >= materials_.size()) Refuse(what + " names no material");
            part.material = materials_[size_t(p.material)];
        } else {
            // A part without a material draws lit white, as the file format's default material.
            if (!plain_) plain_ = std::make_shared<Material>("Default", MeshRenderer::kColorShader);
            part.material = plain_;
        }
        return part;
    }

    void ReadSkins() {
        for (size_t si = 0; si < g_.skins.size(); ++si) {
            const tinygltf::Skin& s = g_.skins[si];
            const std::string what = "skin " + std::to_string(si);
            if (s.joints.size() > kMaxSkinJoints)
                Refuse(what + " has " + std::to_string(s.joints.size()) + " joints, more than the " +
                       std::to_string(kMaxSkinJoints) + " a skin may have");
            ModelSkin skin;
            skin.name = s.name.empty() ? what : s.name;
            for (int j : s.joints) {
                if (j < 0 || size_t(j) >= g_.nodes.size()) Refuse(what + " names a joint that is no node");
                // Stored as model nodes, in the file's order: bone indices in the vertices and the
                // bind matrices both count by position in this list, so it must not be sorted or
                // thinned.
                skin.joints.push_back(order_[size_t(j)]);
            }
            if (s.skeleton >= 0 && size_t(s.skeleton) >= g_.nodes.size())
                Refuse(what + " names a skeleton that is no node");
            skin.root = s.skeleton >= 0       ? order_[size_t(s.skeleton)]
                        : skin.joints.empty() ? -1
                                              : skin.joints.front();
            // Identity stands for each joint when the file gives no matrices. More matrices than
            // joints are accepted and the surplus is ignored; fewer are refused, as the loop reads
            // one for every joint.
            std::vector<Matrix4x4> binds(s.joints.size(), Matrix4x4::identity);
            if (s.inverseBindMatrices >= 0) {
                if (CountOf(s.inverseBindMatrices) < s.joints.size())
                    Refuse(what + " has fewer bind matrices than joints");
                const std::vector<float> m =
                    Floats(s.inverseBindMatrices, TINYGLTF_TYPE_MAT4, what + " bind matrices");
                for (size_t j = 0; j < binds.size(); ++j)
                    binds[j] = Mirrored(&m[j * 16]);
            }
            // Pushed together with the skin, so that bindposes_ and the model's skins share one
            // index. SkinPart depends on it.
            bindposes_.push_back(std::move(binds));
            out_.skins.push_back(std::move(skin));
        }
    }

    // The nodes in the model's order, with unique names, their placement and parts.
    void PlaceNodes() {
        std::set<std::pair<int, std::string>> taken;        // (parent, lower-case name)
        std::vector<int> meshSkin(out_.meshes.size(), -2);  // the skin a part's bind poses are of
        for (size_t k = 0; k < byOrder_.size(); ++k) {
            const size_t i = byOrder_[k];
            const tinygltf::Node& gn = g_.nodes[i];
            ModelNode node;
            // The parent's number is already final and smaller than k, because the order puts
            // parents first.
            node.parent = parents_[i] < 0 ? -1 : order_[size_t(parents_[i])];
            std::string base = gn.name.empty() ? "node" + std::to_string(i) : gn.name;
            // The slash separates the names in a path, so one inside a name would read as an extra
            // level.
            std::replace(base.begin(), base.end(), '/', '_');
            // A second child of the same name gets a number, so every path names one object.
            std::string name = base;
            // Names are unique per parent with case ignored, and roots share the parent -1.
            // Siblings "Arm", "arm" and "ARM" become "Arm", "arm 2" and "ARM 3". The loop goes on
            // until the numbered name is free as well, so a node really called "Arm 2" is not
            // doubled.
            for (int n = 2; !taken.insert({node.parent, ToLowerAscii(name)}).second; ++n)
                name = base + " " + std::to_string(n);
            node.name = name;
            Place(gn, node);
            // Must come before the meshes, because SkinPart chooses the part by the node's skin.
            if (gn.skin >= 0) {
                if (size_t(gn.skin) >= out_.skins.size())
                    Refuse("node " + std::to_string(i) + " names no skin");
                node.skin = gn.skin;
            }
            if (gn.mesh >= 0) {
                if (size_t(gn.mesh) >= meshParts_.size())
                    Refuse("node " + std::to_string(i) + " names no mesh");
                for (int part : meshParts_[size_t(gn.mesh)])
                    node.meshes.push_back(SkinPart(part, node.skin, meshSkin));
            }
            out_.nodes.push_back(std::move(node));
        }
    }

    // A part drawn with a skin carries that skin's bind poses; a part two skins deform is copied,
    // once per further skin, and the copies count towards the model's parts and vertices.
    int SkinPart(int part, int skin, std::vector<int>& meshSkin) {
        if (skin < 0) return part;
        // A pair of part and skin met before gets the same part again, so many nodes drawing one
        // mesh with one skin add no copies. Pairs in the map have already passed the joint test
        // below.
        if (auto it = skinned_.find({part, skin}); it != skinned_.end()) return it->second;
        Mesh& mesh = *out_.meshes[size_t(part)].mesh;
        // Only slots with a weight above 0 are compared with the skin's joint count, as unused
        // slots may hold any index.
        for (const BoneWeight& b : mesh.boneWeights)
            for (int k = 0; k < 4; ++k)
                if (b.weight[k] > 0 && size_t(b.boneIndex[k]) >= out_.skins[size_t(skin)].joints.size())
                    Refuse("mesh \"" + mesh.GetName() + "\" names a joint its skin does not have");
        // The first skin to use a part takes the original, and -2 marks a part no skin has taken
        // yet. If skins 0 and 1 both draw part 3 of a model with five parts, skin 0 keeps part 3
        // and skin 1 gets a copy as part 5.
        if (meshSkin[size_t(part)] == -2) {
            meshSkin[size_t(part)] = skin;
            mesh.bindposes = bindposes_[size_t(skin)];
            skinned_[{part, skin}] = part;
            return part;
        }
        vertices_ += mesh.vertices.size();
        // Counted before the copy is made, so a model that would pass the limit is refused without
        // the memory being spent.
        CountParts(out_.meshes.size() + 1, vertices_);
        // Taken by value, which shares the material; the mesh is then replaced by its own copy,
        // since the bind poses belong to the mesh and differ per skin. The reference to the
        // original mesh stays valid when the list grows, as it points at the mesh object and not
        // into the list.
        ModelMesh copy = out_.meshes[size_t(part)];
        copy.mesh = mesh.Copy();
        copy.mesh->SetName(mesh.GetName());
        copy.mesh->bindposes = bindposes_[size_t(skin)];
        out_.meshes.push_back(std::move(copy));
        // Keeps meshSkin as long as the model's list of parts, with one entry for each.
        meshSkin.push_back(skin);
        const int made = int(out_.meshes.size() - 1);
        skinned_[{part, skin}] = made;
        return made;
    }

    static void Place(const tinygltf::Node& gn, ModelNode& node) {
        // The bound keeps every double well inside the range of a float, about 3.4e38, so the
        // casts below cannot give infinity.
        auto finite = [](const std::vector<double>& v) {
            return std::all_of(v.begin(), v.end(),
                               [](double d) { return std::isfinite(d) && std::fabs(d) < 1e30; });
        };
        if (!finite(gn.matrix) || !finite(gn.translation) || !finite(gn.rotation) || !finite(gn.scale))
            Refuse("node \"" + gn.name + "\" has a placement that is not finite");
        // A matrix, when given, wins over separate translation, rotation and scale. It is mirrored
        // first and taken apart afterwards, so the results are already in the engine's space.
        if (gn.matrix.size() == 16) {
            float f[16];
            for (int k = 0; k < 16; ++k)
                f[k] = float(gn.matrix[size_t(k)]);
            const Matrix4x4 m = Mirrored(f);
            node.position = Vector3(m(0, 3), m(1, 3), m(2, 3));
            const Vector3 x(m(0, 0), m(1, 0), m(2, 0)), y(m(0, 1), m(1, 1), m(2, 1)),
                z(m(0, 2), m(1, 2), m(2, 2));
            // Scale is the length of each of the first three columns, which drops their signs. A
            // negative determinant means the matrix mirrors, and the flip is put on x because the
            // rotation is built from z and y alone. Columns (-2, 0, 0), (0, 3, 0), (0, 0, 1) give
            // lengths 2, 3, 1 and determinant -6, hence scale (-2, 3, 1) and no rotation.
            node.scale = Vector3(x.magnitude(), y.magnitude(), z.magnitude());
            if (m.determinant() < 0) node.scale.x = -node.scale.x;
            // With a y or z axis of length 0 there is no direction to divide out, and the node
            // keeps its default rotation.
            if (node.scale.y > 0 && node.scale.z > 0)
                node.rotation = Quaternion::LookRotation(z / node.scale.z, y / node.scale.y);
            return;
        }
        if (gn.translation.size() == 3) {
            const float t[3] = {float(gn.translation[0]), float(gn.translation[1]), float(gn.translation[2])};
            node.position = Point(t);
        }
        if (gn.rotation.size() == 4) {
            const float q[4] = {float(gn.rotation[0]), float(gn.rotation[1]), float(gn.rotation[2]),
                                float(gn.rotation[3])};
            node.rotation = Rotation(q).normalized();
        }
        // Scale is taken over unchanged: it lies along the axes, and mirroring z twice, before and
        // after, cancels out.
        if (gn.scale.size() == 3)
            node.scale = Vector3(float(gn.scale[0]), float(gn.scale[1]), float(gn.scale[2]));
    }

    // Each channel as a curve per component on the node's path: linear keys with the segments'
    // slopes as tangents, step keys with infinite ones, cubic splines with the file's tangents
    // (the curve's Hermite form is the file's).
    void ReadClips() {
        std::set<std::string> names;
        for (size_t ai = 0; ai < g_.animations.size(); ++ai) {
            const tinygltf::Animation& ga = g_.animations[ai];
            const std::string name = ga.name.empty() ? "animation" + std::to_string(ai) : ga.name;
            const std::string what = "animation \"" + name + "\"";
            if (!names.insert(ToLowerAscii(name)).second) Refuse("two animations are named \"" + name + "\"");
            std::vector<ClipCurve> curves;
            // Counts over all channels of the clip, in keys per component: ten rotation keys add
            // 40.
            size_t keys = 0;
            for (const tinygltf::AnimationChannel& ch : ga.channels) {
                // Skipped before any check, so such a channel's sampler is not looked at. A clip
                // made of these channels alone still appears, with no curves.
                if (ch.target_path == "weights") continue;  // morph targets are not read
                const bool rotation = ch.target_path == "rotation";
                const char* property = ch.target_path == "translation" ? "localPosition"
                                       : ch.target_path == "scale"     ? "localScale"
                                       : rotation                      ? "localRotation"
                                                                       : nullptr;
                if (!property)
                    Refuse(what + " animates \"" + ch.target_path + "\", which this client does not");
                if (ch.target_node < 0 || size_t(ch.target_node) >= g_.nodes.size())
                    Refuse(what + " animates no node");
                if (ch.sampler < 0 || size_t(ch.sampler) >= ga.samplers.size())
                    Refuse(what + " names no sampler");
                const tinygltf::AnimationSampler& s = ga.samplers[size_t(ch.sampler)];
                // Any other interpolation, including none given, is treated as linear.
                const bool cubic = s.interpolation == "CUBICSPLINE", step = s.interpolation == "STEP";
                const std::vector<float> times = Floats(s.input, TINYGLTF_TYPE_SCALAR, what + " times");
                const int components = rotation ? 4 : 3;
                const std::vector<float> values = Floats(
                    s.output, rotation ? TINYGLTF_TYPE_VEC4 : TINYGLTF_TYPE_VEC3, what + " values", false);
                const size_t n = times.size();
                // A cubic sampler holds three elements per key: ten keys of a translation need 10
                // * 3 * 3 = 90 floats, against 30 for a linear or step one. AddCurves indexes by
                // this layout without checking again.
                if (n == 0 || values.size() != n * size_t(components) * (cubic ? 3 : 1))
                    Refuse(what + ": a channel's values do not match its times");
                // Equal neighbouring times are allowed, and AddCurves gives such a segment a slope
                // of 0.
                for (size_t k = 1; k < n; ++k)
                    if (!(times[k] >= times[k - 1])) Refuse(what + ": a channel's times do not rise");
                keys += n * size_t(components);
                using content_limits::kMaxClipCurves;
                using content_limits::kMaxCurveKeys;
                if (keys > kMaxCurveKeys)
                    Refuse(what + ": a clip holds at most " + std::to_string(kMaxCurveKeys) +
                           " keys in all its curves");
                if (curves.size() + size_t(components) > kMaxClipCurves)
                    Refuse(what + ": a clip holds at most " + std::to_string(kMaxClipCurves) + " curves");
                AddCurves(curves, ch, property, times, values, components, cubic, step);
            }
            out_.clips.push_back(std::make_shared<AnimationClip>(name, std::move(curves)));
        }
    }

    void AddCurves(std::vector<ClipCurve>& curves, const tinygltf::AnimationChannel& ch, const char* property,
                   const std::vector<float>& times, const std::vector<float>& values, int components,
                   bool cubic, bool step) {
        const size_t n = times.size();
        const size_t per = size_t(components) * (cubic ? 3 : 1);
        // Each key's value (the middle of a cubic triple) and tangents, mirrored like a placement.
        auto at = [&](size_t k, int part) { return &values[k * per + size_t(part) * size_t(components)]; };
        std::vector<std::array<float, 4>> v(n), in(n), out(n);
        for (size_t k = 0; k < n; ++k) {
            for (int part = 0; part < (cubic ? 3 : 1); ++part) {
                const float* src = at(k, part);
                // The fourth entry is filler for three-component channels and is never written to
                // a curve. Tangents get the same sign changes as values because the mirror is
                // linear; scale gets none, as in Place.
                std::array<float, 4> q{src[0], src[1], src[2], components == 4 ? src[3] : 0.0f};
                if (components == 4)
                    q = {-q[0], -q[1], q[2], q[3]};
                else if (std::string_view(property) == "localPosition")
                    q[2] = -q[2];
                (cubic ? (part == 0 ? in[k] : part == 1 ? v[k] : out[k]) : v[k]) = q;
            }
        }
        // A quaternion and its negative are the same rotation, so a key whose dot product with the
        // one before is below 0 can be negated. Going forward, each key is compared with its
        // already corrected predecessor. It has to come before the slopes are worked out. Cubic
        // keys keep the file's signs, to which their tangents belong.
        if (components == 4 && !cubic)
            // Neighbouring rotations on one side of the sphere, so that blending keys takes the short way.
            for (size_t k = 1; k < n; ++k)
                if (v[k][0] * v[k - 1][0] + v[k][1] * v[k - 1][1] + v[k][2] * v[k - 1][2] +
                        v[k][3] * v[k - 1][3] <
                    0)
                    for (float& x : v[k])
                        x = -x;
        const std::string path = out_.PathOf(order_[size_t(ch.target_node)]);
        static constexpr const char* kAxes[] = {"x", "y", "z", "w"};
        const float inf = std::numeric_limits<float>::infinity();
        for (int c = 0; c < components; ++c) {
            std::vector<Keyframe> keys(n);
            for (size_t k = 0; k < n; ++k) {
                Keyframe& key = keys[k];
                key.time = times[k];
                key.value = v[k][size_t(c)];
                if (cubic) {
                    key.inTangent = in[k][size_t(c)];
                    key.outTangent = out[k][size_t(c)];
                } else if (step) {
                    key.inTangent = key.outTangent = inf;
                } else {
                    // Slope of the straight line between two keys, in value per second: from 1 at
                    // time 0 to 3 at time 0.5 it is 4. Both ends of a segment get the same slope,
                    // which makes the Hermite curve between them a straight line. A segment of no
                    // length gives 0 instead of a division by zero.
                    auto slope = [&](size_t a, size_t b) {
                        const float span = times[b] - times[a];
                        return span > 0 ? (v[b][size_t(c)] - v[a][size_t(c)]) / span : 0.0f;
                    };
                    // The outer sides of the first and last key have no segment and get 0; a
                    // single key has 0 on both.
                    key.inTangent = k > 0 ? slope(k - 1, k) : 0.0f;
                    key.outTangent = k + 1 < n ? slope(k, k + 1) : 0.0f;
                }
            }
            ClipCurve curve;
            curve.path = path;
            curve.propertyName = std::string(property) + "." + kAxes[c];
            // Parsed from the full name with its component, such as "localPosition.x", so the name
            // has to be complete first.
            curve.property = ClipProperty::Parse(curve.propertyName);
            curve.curve = AnimationCurve(std::move(keys));
            curves.push_back(std::move(curve));
        }
    }

    const tinygltf::Model& g_;
    Model& out_;
    std::vector<int> order_;       // file node -> model node
    std::vector<size_t> byOrder_;  // model node -> file node
    std::vector<int> parents_;     // file node -> file parent
    std::vector<std::shared_ptr<Material>> materials_;
    // Made when the first part without a material turns up, then shared by all such parts of this
    // model.
    std::shared_ptr<Material> plain_;
    std::vector<std::vector<int>> meshParts_;  // file mesh -> parts
    // By skin, then by joint in the skin's order.
    std::vector<std::vector<Matrix4x4>> bindposes_;
    std::map<std::pair<int, int>, int> skinned_;  // (part, skin) -> the part drawn with that skin
    size_t vertices_ = 0;                         // of every part, copies included
};

}  // namespace

std::shared_ptr<Model> ReadModel(const std::string& name, std::string_view bytes, std::string& why) {
    try {
        // Comes before the loader on purpose: tinygltf must only see a container whose chunks fit.
        // The returned length, not the size of the bytes, goes to the loader, so anything after
        // the stated end is ignored. It comes from a 32-bit field, so the cast to unsigned int
        // loses nothing.
        const size_t length = CheckContainer(bytes);
        tinygltf::TinyGLTF loader;
        loader.SetImageLoader(&MeasureImage, nullptr);
        loader.SetStoreOriginalJSONForExtrasAndExtensions(false);
        tinygltf::Model g;
        std::string err, warn;
        // The loader's own error text becomes the reason, without its trailing line breaks.
        // Warnings are collected but do not stop the load and are not passed on.
        if (!loader.LoadBinaryFromMemory(&g, &err, &warn,
                                         reinterpret_cast<const unsigned char*>(bytes.data()),
                                         static_cast<unsigned int>(length), "", tinygltf::NO_REQUIRE))
            Refuse(err.empty() ? "it does not parse as glTF" : err.substr(0, err.find_last_not_of("\n") + 1));
        auto model = std::make_shared<Model>(name);
        // Paths are read while clips are built, so the nodes go in first.
        Reader(g, *model).Read();
        return model;
    } catch (const Refused& r) {
        // Refused is not a std::exception, so it needs its own handler; its text is given as it
        // stands. The handler below covers exceptions from libraries and failed allocations. The
        // reason is written only on failure, and the half-built model is released as the exception
        // leaves the block.
        why = r.why;
    } catch (const std::exception& e) {
        why = std::string("it cannot be read (") + e.what() + ")";
    }
    return nullptr;
}

}  // namespace engine
