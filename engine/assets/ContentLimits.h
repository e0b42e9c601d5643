#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace engine::content_limits {

// How large content may be (docs/bundle-format.md, "Limits"). The packer refuses what is larger,
// and the client's readers refuse it before they read or build it, so a few bytes of content
// cannot make a frame take seconds or the process take gigabytes.

// One bundle entry (a payload, the index) and every file the packer puts into one.
constexpr uint64_t kMaxEntryBytes = 64u << 20;
// The JSON document of a template or a scene (a bundle entry or a file of the package).
constexpr uint64_t kMaxObjectTreeBytes = 8u << 20;
// The keys of one curve, and the keys of all the curves of one clip together.
constexpr size_t kMaxCurveKeys = 100000;
// The curves of one clip.
constexpr size_t kMaxClipCurves = 1000;
// The width and height of an image: a texture's, and one a model carries. Read from the image's
// header before it is decoded.
constexpr int kMaxImageSize = 2048;
// A model (a glTF binary): the vertices of one mesh part, the joints of one skin (what the vertex
// program's joint array holds), its nodes, its mesh parts and the vertices of all its parts
// together (a part that two skins deform counts twice, as it is copied).
constexpr size_t kMaxModelVertices = 65536;
constexpr size_t kMaxSkinJoints = 64;
constexpr size_t kMaxModelNodes = 4096;
constexpr size_t kMaxModelMeshParts = 256;
constexpr size_t kMaxModelTotalVertices = 4 * kMaxModelVertices;

// The line that refuses an image of that size ("W x H pixels, more than the 2048 x 2048 a texture
// may be"); empty when it is within the limit.
inline std::string ImageTooLarge(int width, int height, const char* what) {
    if (width <= kMaxImageSize && height <= kMaxImageSize) return {};
    const std::string limit = std::to_string(kMaxImageSize);
    return std::to_string(width) + " x " + std::to_string(height) + " pixels, more than the " + limit +
           " x " + limit + " " + what + " may be";
}

// "64 MiB" for a number of bytes of whole mebibytes, else the bytes.
inline std::string BytesText(uint64_t bytes) {
    return bytes % (1u << 20) == 0 ? std::to_string(bytes >> 20) + " MiB" : std::to_string(bytes) + " bytes";
}

// The line that refuses content of that size: "N bytes, more than the 8 MiB a template or scene
// may hold".
inline std::string TooLarge(uint64_t bytes, uint64_t limit, const char* what) {
    return std::to_string(bytes) + " bytes, more than the " + BytesText(limit) + " " + what + " may hold";
}

}  // namespace engine::content_limits
