#pragma once
#include <string>
#include <string_view>

namespace bundlepack {

// Whether a script compiles as the client's LuaJIT loads it (compiled only, never run): empty
// when it does, else the loader's error, which names the chunk and the line ("Main.lua:3: '='
// expected near 'end'").
std::string ScriptCompileError(std::string_view bytes, const std::string& chunkName);

// The scripts of the content: text assets named "x.lua.bytes" (what the client's script loader
// reads for "x") or "x.lua".
bool IsScript(std::string_view assetName);

}  // namespace bundlepack
