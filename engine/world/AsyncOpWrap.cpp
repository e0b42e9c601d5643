#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/world/AsyncOp.h"
#include "engine/world/WorldWraps.h"

namespace engine::lua {

// ZarvoEngine.AsyncOperation: an engine operation that scripts can wait for.
void AsyncOpWrap(Registrar& r) {
    r.BeginClass<AsyncOp>("AsyncOperation");
    r.Variable("isDone", Getter<&AsyncOp::IsDone>, nullptr);
    r.Variable("progress", Getter<&AsyncOp::Progress>, nullptr);
    r.EndClass();
}

}  // namespace engine::lua
