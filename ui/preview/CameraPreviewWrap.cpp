/*
 * Exposes CameraPreview to Lua scripts and to the component registry, both through one offer.
 */
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/render/Camera.h"
#include "engine/world/ComponentRegistry.h"
#include "shell/ClassOffer.h"
#include "ui/UiScriptWraps.h"
#include "ui/preview/CameraPreview.h"

using namespace engine::lua;

namespace camera_preview_wrap {

void CameraPreviewWrap(Registrar& r) {
    using namespace ui_wraps;
    r.BeginClass<CameraPreview, engine::Component>("CameraPreview");
    r.Function("SetCamera", Function<&CameraPreview::SetCamera>);
    Var<&CameraPreview::ObjectCamera>(r, "ObjectCamera");
    r.EndClass();
}

void RegisterCameraPreviewComponents(engine::ComponentRegistry& registry) {
    // A camera referenced here before OnStart receives the texture there; later on, SetCamera is
    // the call that takes the texture from the old camera and gives it to the new one.
    registry.Register<CameraPreview>("CameraPreview").Ref("ObjectCamera", &CameraPreview::ObjectCamera);
}

const shell::ClassOffer kCameraPreviewOffer{"ui", "CameraPreview", CameraPreviewWrap,
                                            RegisterCameraPreviewComponents};

}  // namespace camera_preview_wrap
