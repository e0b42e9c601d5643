#include "ui/UiWraps.h"

#include "engine/lua/ScriptTypes.h"

void AddUiWraps(engine::lua::ScriptTypeTable& types) {
    types.Add("UITools", UIToolsWrap);
    types.Add("UIRuntimeAtlas", UIRuntimeAtlasWrap);
    types.Add("RuntimeAtlas.Atlas", AtlasWrap);
}
