/*
 * Opens the pager to Lua and to the component registry. Scripts are expected to set the self table
 * and the two callbacks before InitPages, because InitPages already calls them while it builds the
 * bottom row and announces page 0.
 */
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/lua/ScriptTypes.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"
#include "shell/ClassOffer.h"
#include "ui/ScriptFunctionWraps.h"
#include "ui/UiScriptWraps.h"
#include "ui/UiWraps.h"
#include "ui/widgets/scroll/PageScrollTool.h"

using namespace engine::lua;

namespace page_scroll_tool_wrap {

void PageScrollToolWrap(Registrar& r) {
    using Tool = PageScrollTool;
    r.BeginClass<Tool, engine::Component>("PageScrollTool");
    // The table set here is handed to both callbacks as their first argument.
    ui_wraps::ValueSetter<Tool, &Tool::SetSelf>::Register(r, "SetSelf");
    r.Function("OnLeftClick", Function<&Tool::OnLeftClick>);
    r.Function("OnRightClick", Function<&Tool::OnRightClick>);
    r.Function("OnBottomClick", Function<&Tool::OnBottomClick>);
    r.Function("InitPages", Function<&Tool::InitPages>);
    r.Function("SetSelectPage", Function<&Tool::SetSelectPage>);
    ScriptFunctionVariable<Tool, &Tool::onInitBottomItemLua>::Register(r, "onInitBottomItemLua");
    ScriptFunctionVariable<Tool, &Tool::OnShowBottomItemLua>::Register(r, "OnShowBottomItemLua");
    r.EndClass();
}

// Only the parent and the template of the bottom row are component data. The page count is not
// stored there; it arrives through InitPages.
void RegisterPageScrollToolComponents(engine::ComponentRegistry& registry) {
    registry.Register<PageScrollTool>("PageScrollTool")
        .Ref("bottomParent", &PageScrollTool::bottomParent)
        .Ref("bottomPrefab", &PageScrollTool::bottomPrefab);
}

const shell::ClassOffer kPageScrollToolOffer{"ui", "PageScrollTool", PageScrollToolWrap,
                                             RegisterPageScrollToolComponents};

}  // namespace page_scroll_tool_wrap
