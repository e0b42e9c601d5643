/*
 * Builds paths below the streaming assets folder, reads whole files and turns one into a texture.
 * Read reports failure through its return value and an error text, which LoadTexture turns into an
 * exception.
 */
#include "shell/files/StreamingAssets.h"

#include "engine/app/Application.h"
#include "engine/assets/Texture.h"
#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/io/Files.h"

std::string StreamingAssets::PathOf(const std::string& fileName) {
    return engine::Application::Get().streamingAssetsPath + "/" + fileName;
}

bool StreamingAssets::Read(const std::string& path, std::string& bytes, std::string& error) {
    if (!engine::files::Exists(path)) {
        error = "file not found";
        return false;
    }
    auto read = engine::files::ReadBytes(path);
    if (!read) {
        error = "the file cannot be read";
        return false;
    }
    // bytes is written only on success; a failed read leaves the caller's string as it was.
    bytes = std::move(*read);
    return true;
}

std::shared_ptr<engine::Texture> StreamingTextureLoader::LoadTexture(const std::string& fileName) {
    const std::string path = StreamingAssets::PathOf(fileName);
    std::string bytes, error;
    if (!StreamingAssets::Read(path, bytes, error))
        throw engine::Error("加载包体图片失败，路径：" + path + "，错误：" + error);
    engine::Log::Info("加载包体图片成功，路径：" + path);
    if (auto texture = engine::Texture::FromPng(fileName, bytes)) return texture;
    // One opaque white pixel, 1 x 1 x 4 channels = 4 bytes, so the caller still gets a texture
    // when decoding gives none.
    return std::make_shared<engine::Texture>(fileName, 1, 1, engine::TextureFormat::RGBA32,
                                             std::vector<uint8_t>{255, 255, 255, 255});
}
