#pragma once
#include <functional>
#include <string>

// The text chunk of global feature flags that runs before the first script file.
class LuaBootTextBuilder {
  public:
    // The 21 lines, each ended by a line break; logs "Current Version: VERSION_2_0_6_OR_NEWER".
    static std::string Build();
    // Reads the debug configuration's gm_view_flag (false until the configuration layer sets it).
    inline static std::function<bool()> gmViewFlag;
};
