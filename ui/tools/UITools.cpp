#include "ui/tools/UITools.h"

#include <cmath>
#include <filesystem>

#include "engine/app/Application.h"
#include "engine/assets/Texture.h"
#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"

using namespace engine;

bool UITools::IsPassedEvent = false;
std::vector<std::string> UITools::usedSpriteNames;

namespace {

int WholePixels(float size) {
    const float t = std::trunc(size);
    return std::isfinite(t) && t > 0 ? (t < 65536.0f ? int(t) : 65536) : 0;
}

// Reads the rect of the active target into a new RGB24 texture and writes the capture file.
std::shared_ptr<Texture> ReadAndSave(const Rect& rect, int w, int h) {
    auto texture = std::make_shared<Texture>("", w, h, TextureFormat::RGB24);
    Graphics::ReadPixels(rect, *texture, 0, 0);
    texture->Apply();
    return texture;
}

void WriteCapture(const Texture& texture) {
    // Without folders the path would be the file-system root's.
    if (Application::Get().dataPath.empty())
        throw Error("CaptureScreen: the application data path is not set; the capture is not written");
    const std::string path = UITools::CaptureFilePath();
    const std::string png = texture.EncodePng();
    if (png.empty() || !files::WriteAtomic(path, png))
        throw Error("CaptureScreen: the capture file " + path + " could not be written");
}

}  // namespace

std::string UITools::CaptureFilePath() {
    return Application::Get().dataPath + "/ScreenShot.png";
}

std::shared_ptr<Texture> UITools::CaptureScreen(const Rect& rect) {
    auto texture = ReadAndSave(rect, WholePixels(rect.width), WholePixels(rect.height));
    WriteCapture(*texture);
    return texture;
}

std::shared_ptr<Texture> UITools::CaptureScreen(Camera* camera, const Rect& rect) {
    if (!camera) throw Error("CaptureScreen: the camera is missing");
    const int w = WholePixels(rect.width), h = WholePixels(rect.height);
    auto target = std::make_shared<RenderTexture>(w, h, 0);
    camera->targetTexture = target;
    RenderSystem::Current().RenderCamera(*camera);
    RenderTexture::SetActive(target);
    auto texture = ReadAndSave(rect, w, h);
    camera->targetTexture = nullptr;
    RenderTexture::SetActive(nullptr);
    target->Release();
    WriteCapture(*texture);
    return texture;
}

void UITools::OutputUsedSprites() {
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::current_path(ec);
    const std::string path = (folder / "usedSprites.html").string();
    if (!files::Exists(path)) {
        Log::Info("OutputUsedSprites " + path + " do not exist!");
        return;
    }
    std::optional<std::string> text = files::ReadBytes(path);
    if (!text) throw Error("OutputUsedSprites: " + path + " could not be read");
    std::string addition;
    for (const std::string& name : usedSpriteNames)
        if (text->find(name) == std::string::npos) addition += name + "<br>";
    if (!files::WriteAtomic(path, *text + addition))
        throw Error("OutputUsedSprites: " + path + " could not be written");
}
