#pragma once
#include <lua.hpp>

#include "engine/lua/modules/LuaProtoCodec.h"

namespace engine::proto {

// Pushes the decoded values both Lua modules give scripts alike: reals, booleans, bytes (a
// message's too) and enums (the name, or the number when the enum has no name for it or
// `enumNames` is false; "pb" pushes enums itself, its numbers following its 64-bit modes). False,
// with nothing pushed, for integers, whose forms differ.
inline bool PushSharedForm(lua_State* L, FieldType kind, const ProtoType* named, const Scalar& value,
                           bool enumNames) {
    switch (kind) {
        case FieldType::Double:
        case FieldType::Float:
            lua_pushnumber(L, value.real);
            return true;
        case FieldType::Bool:
            lua_pushboolean(L, value.bits != 0);
            return true;
        case FieldType::String:
        case FieldType::Bytes:
        case FieldType::Message:
            lua_pushlstring(L, value.bytes.data(), value.bytes.size());
            return true;
        case FieldType::Enum: {
            const auto number = static_cast<int32_t>(value.bits);
            const ProtoEnumValue* known =
                enumNames && named != nullptr ? named->ValueByNumber(number) : nullptr;
            if (known != nullptr)
                lua_pushlstring(L, known->name.data(), known->name.size());
            else
                lua_pushnumber(L, number);
            return true;
        }
        default:
            return false;
    }
}

}  // namespace engine::proto
