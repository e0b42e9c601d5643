#pragma once
#include <memory>
#include <string>

namespace engine {
class Texture;
}

// Blocking reads of the package's built-in files (the streaming assets). On this platform they are
// plain files below engine::Application's streamingAssetsPath.
class StreamingAssets {
  public:
    // streamingAssetsPath + "/" + fileName.
    static std::string PathOf(const std::string& fileName);
    // The whole file; false with an error text when it cannot be read.
    static bool Read(const std::string& path, std::string& bytes, std::string& error);
};

// Reads a picture of the streaming assets and makes a texture of it.
class StreamingTextureLoader {
  public:
    // engine::Error "加载包体图片失败，路径：{path}，错误：{error}" when the file cannot be read; a file
    // that is no image gives a 1 x 1 texture (decoding is not checked). Logs "加载包体图片成功，路径："
    // and the path on success.
    static std::shared_ptr<engine::Texture> LoadTexture(const std::string& fileName);
};
