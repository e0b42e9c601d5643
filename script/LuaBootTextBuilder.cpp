/*
 * Builds a Lua chunk of global assignments from a table in which one entry depends on
 * configuration. Nothing is cached, so each call reads the debug flag again.
 */
#include "script/LuaBootTextBuilder.h"

#include "config/json/DebugConfig.h"
#include "engine/base/Log.h"

std::string LuaBootTextBuilder::Build() {
    const bool gm = DebugConfig::Instance()->gm_view_flag;
    // Each entry is a complete Lua statement. The chunk is compiled as a whole, so a syntax error
    // in one entry stops the others from running too.
    const char* lines[] = {
        "MODULE_GAMECLIENT = true",         "ENABLE_MULITYLANGUAGE = true",
        "ENABLE_MULITYLANGUAGE_NEW = true", "USE_NEW_CHANNEL = true",
        "USE_NEW_REIVEW_MODE = true",       gm ? "GM_GAMECLIENT = true" : "GM_GAMECLIENT = false",
        "GAMECLIENT_WINDOWS = false",       "GAMECLIENT_SDKMODE = true",
        "VERSION_1_0_0_OR_NEWER = true",    "VERSION_1_0_1_OR_NEWER = true",
        "VERSION_1_0_2_OR_NEWER = true",    "VERSION_1_0_3_OR_NEWER = true",
        "VERSION_1_0_4_OR_NEWER = true",    "VERSION_1_0_5_OR_NEWER = true",
        "VERSION_1_0_6_OR_NEWER = true",    "VERSION_2_0_2_OR_NEWER = true",
        "VERSION_2_0_3_OR_NEWER = true",    "VERSION_2_0_4_OR_NEWER = true",
        "VERSION_2_0_5_OR_NEWER = true",    "VERSION_2_0_6_OR_NEWER = true",
        "VERSION_2_0_7_OR_NEWER = true",
    };
    std::string text;
    for (const char* line : lines) {
        text += line;
        text += '\n';
    }
    engine::Log::Info("Current Version: VERSION_2_0_6_OR_NEWER");
    return text;
}
