#pragma once
#include <cstdint>

// The numbers of the protocol's messages, named after their message types (net/proto/*.proto):
// the client, the local game server and the tests all use these names.
namespace MsgId {
inline constexpr uint16_t Heartbeat = 1;
inline constexpr uint16_t LoginVerifyReq = 3;
inline constexpr uint16_t LoginVerifyRep = 4;
inline constexpr uint16_t GameVerifyReq = 5;
inline constexpr uint16_t GameVerifyRep = 6;
inline constexpr uint16_t ListRoleReq = 7;
inline constexpr uint16_t ListRoleRep = 8;
inline constexpr uint16_t CreateRoleReq = 9;
inline constexpr uint16_t CreateRoleRep = 10;
inline constexpr uint16_t RemoveRoleReq = 11;
inline constexpr uint16_t RemoveRoleRep = 12;
inline constexpr uint16_t EnterGameReq = 13;
inline constexpr uint16_t EnterGameRep = 14;
inline constexpr uint16_t LogoutReq = 15;
inline constexpr uint16_t LogoutNotify = 16;
inline constexpr uint16_t ServerTimeNotify = 19;
inline constexpr uint16_t ReadyToEnterGame = 20;
inline constexpr uint16_t QueueStatusReq = 21;
inline constexpr uint16_t QueueNotify = 22;
inline constexpr uint16_t LoginRolesReq = 23;
inline constexpr uint16_t LoginRolesRep = 24;
inline constexpr uint16_t ScriptRpc = 101;
inline constexpr uint16_t PlayerInfoSync = 102;
inline constexpr uint16_t PlayerValueSync = 103;
inline constexpr uint16_t PlayerVarSync = 104;
inline constexpr uint16_t GuildInfoSync = 105;
inline constexpr uint16_t GuildValueSync = 106;
inline constexpr uint16_t GuildVarSync = 107;
}  // namespace MsgId
