#include "engine/assets/Texture.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/render/Camera.h"
#include "ui/UiWraps.h"
#include "ui/tools/UITools.h"

using namespace engine::lua;

// UITools: one CaptureScreen name for the class-wide capture (a rectangle) and the instance's
// capture through a camera.
namespace {
constexpr auto kCaptureScreen = +[](engine::Rect rect) { return UITools::CaptureScreen(rect); };
constexpr auto kCaptureCamera = +[](UITools* self, engine::Camera* camera, engine::Rect rect) {
    return self->CaptureScreen(camera, rect);
};
constexpr auto kOutputUsedSprites = +[]() { UITools::OutputUsedSprites(); };
}  // namespace

void UIToolsWrap(Registrar& r) {
    r.BeginClass<UITools, engine::Component>("UITools");
    r.Function("CaptureScreen", Overloads<kCaptureScreen, kCaptureCamera>);
    r.Function("OutputUsedSprites", Function<kOutputUsedSprites>);
    r.Variable("IsPassedEvent", Getter<&UITools::IsPassedEvent>, Setter<&UITools::IsPassedEvent>);
    r.EndClass();
}
