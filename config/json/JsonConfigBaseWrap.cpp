#include "config/json/JsonConfigBase.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/lua/ScriptTypes.h"
#include "shell/ClassOffer.h"

using namespace engine::lua;

// No members of its own: the base that DebugConfig, ServerListConfig and WebConfig name.
static void JsonConfigBaseWrap(Registrar& r) {
    r.BeginClass<JsonConfigBase>("JsonConfigBase");
    r.Function("New", Function<&Make<JsonConfigBase>>);
    r.EndClass();
}

namespace {

const shell::ClassOffer kJsonConfigBaseOffer{"config", "JsonConfigBase", JsonConfigBaseWrap, nullptr};

}  // namespace
