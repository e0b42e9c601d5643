#pragma once
#include "engine/lua/LuaCall.h"
#include "engine/lua/LuaStack.h"
#include "engine/math/Vector3.h"

// RandomPoint(center[, range], result) of the walkable scenes' controllers: the flag, then the
// point; the last argument stands for the result and is not read.
template <class C>
int RandomPointFunction(lua_State* L) {
    using namespace engine::lua;
    return Guard(L, [&] {
        const int n = lua_gettop(L);
        if (n != 2 && n != 3) ThrowNoOverload(L);
        const engine::Vector3 center = Stack<engine::Vector3>::Check(L, 1);
        engine::Vector3 point;
        const bool found = n == 3
                               ? C::RandomPoint(center, static_cast<float>(Stack<double>::Check(L, 2)), point)
                               : C::RandomPoint(center, point);
        Push(L, found);
        Push(L, point);
        return 2;
    });
}
