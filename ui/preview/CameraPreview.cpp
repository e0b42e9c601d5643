#include "ui/preview/CameraPreview.h"

#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Image.h"
#include "engine/world/SceneObject.h"

void CameraPreview::OnStart() {
    texture_ =
        std::make_shared<engine::RenderTexture>(kWidth, kHeight, 0, engine::RenderTextureFormat::Default);
    texture_->filterMode = engine::FilterMode::Point;
    if (engine::Camera* camera = ObjectCamera.Get()) {
        camera->targetTexture = texture_;
        ShowInImage();
    }
}

void CameraPreview::SetCamera(engine::Camera* camera) {
    if (!camera) return;
    // The camera previewed before would go on drawing into the texture over the new one's picture.
    if (ObjectCamera.Get() != camera) Detach(ObjectCamera.Get());
    ObjectCamera.Reset(camera);
    camera->targetTexture = texture_;
    ShowInImage();
}

void CameraPreview::ShowInImage() {
    if (auto* image = Owner().Get<engine::RawImage>()) image->SetTexture(texture_);
}

void CameraPreview::Detach(engine::Camera* camera) {
    if (camera && texture_ && camera->targetTexture == texture_) camera->targetTexture = nullptr;
}

void CameraPreview::OnDestroy() {
    // The 8 MB texture is freed with the component instead of living on in the camera and image.
    Detach(ObjectCamera.Get());
    if (auto* image = Owner().Get<engine::RawImage>(); image && image->GetTexture() == texture_)
        image->SetTexture(nullptr);
    if (texture_) texture_->Release();
    texture_.reset();
}
