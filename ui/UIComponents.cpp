/*
 * Binds four UI classes to the names the registry knows them by, together with the members that
 * can be set by name. Each Field or Ref call is chained to a Register call and belongs to the type
 * registered there.
 */
#include "ui/UIComponents.h"

#include "engine/ui/Image.h"
#include "engine/world/ComponentRegistry.h"
#include "ui/atlas/UIRuntimeAtlas.h"
#include "ui/holders/UISpriteCollection.h"
#include "ui/root/UIManager.h"
#include "ui/tools/UITools.h"

void RegisterUILibraryComponents(engine::ComponentRegistry& registry) {
    registry.Register<UITools>("UITools");
    registry.Register<UIManager>("UIManager");
    registry.Register<UISpriteCollection>("UISpriteCollection")
        .Field("IncludeInactive", &UISpriteCollection::IncludeInactive);
    // DisplayAtlas goes through Ref because it is a handle, resolved with Get() when the atlas is
    // enabled.
    registry.Register<UIRuntimeAtlas>("UIRuntimeAtlas")
        .Field("InitOnAwake", &UIRuntimeAtlas::InitOnAwake)
        .Field("ReplacePrefabSprites", &UIRuntimeAtlas::ReplacePrefabSprites)
        .Field("IncludeInactive", &UIRuntimeAtlas::IncludeInactive)
        .Field("HookOnEnable", &UIRuntimeAtlas::HookOnEnable)
        .Field("ExceptNames", &UIRuntimeAtlas::ExceptNames)
        .Ref("DisplayAtlas", &UIRuntimeAtlas::DisplayAtlas);
}
