#pragma once
#include <string>

// The text chunk of global feature flags that runs before the first script file.
class LuaBootTextBuilder {
  public:
    // The 21 lines, each ended by a line break; the sixth follows the debug configuration's
    // gm_view_flag (DebugConfig::Instance()). Logs "Current Version: VERSION_2_0_6_OR_NEWER".
    static std::string Build();
};
