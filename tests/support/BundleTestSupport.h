#pragma once
#include <zip.h>

#include <string>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/assets/Texture.h"

namespace bundle_test {

// A PNG of w x h RGBA pixels whose colour encodes the position, so any change shows.
inline std::string TestPng(int w, int h) {
    std::vector<uint8_t> px;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            px.push_back(static_cast<uint8_t>(x * 16));
            px.push_back(static_cast<uint8_t>(y * 16));
            px.push_back(static_cast<uint8_t>(x + y));
            px.push_back(255);
        }
    return engine::Texture("png", w, h, engine::TextureFormat::RGBA32, px).EncodePng();
}

// A zip archive holding the given entries, for bundles the writer would never make.
inline std::string Zip(const std::vector<std::pair<std::string, std::string>>& entries) {
    zip_error_t err;
    zip_error_init(&err);
    zip_source_t* src = zip_source_buffer_create(nullptr, 0, 0, &err);
    zip_t* za = zip_open_from_source(src, ZIP_CREATE | ZIP_TRUNCATE, &err);
    zip_source_keep(src);
    for (const auto& [name, bytes] : entries)
        zip_file_add(za, name.c_str(), zip_source_buffer(za, bytes.data(), bytes.size(), 0), 0);
    zip_close(za);
    zip_source_open(src);
    zip_source_seek(src, 0, SEEK_END);
    std::string out(static_cast<size_t>(zip_source_tell(src)), '\0');
    zip_source_seek(src, 0, SEEK_SET);
    zip_source_read(src, out.data(), out.size());
    zip_source_close(src);
    zip_source_free(src);
    return out;
}

// Leaves no bundle open and no asset alive for the next test.
struct Cleanup {
    ~Cleanup() {
        engine::AssetBundle::UnloadAll(true);
        engine::AssetRegistry::Reset();
    }
};

}  // namespace bundle_test
