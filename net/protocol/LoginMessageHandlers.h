#pragma once
#include <cstdint>
#include <span>

#include "net/MsgHandlerBase.h"
#include "net/ProtoCodec.h"
#include "net/proto/LoginMessages.pb.h"
#include "net/proto/RoleMessages.pb.h"
#include "net/protocol/MessageIds.h"

// The handlers of the messages the servers send during login and for the player's and guild's
// data: each decodes its body, logs the outcome and hands the content on to its receivers (the
// ports of ProtocolPorts.h, the server clock, the SDK). They keep no state. A body that does not
// decode has been logged by the codec and is dropped.
template <class Message>
class ProtoMsgHandler : public MsgHandlerBase {
  public:
    using MsgHandlerBase::MsgHandlerBase;
    void Handle(std::span<const uint8_t> body) final {
        if (auto message = ProtoCodec::Deserialize<Message>(body)) OnMessage(*message);
    }

  protected:
    virtual void OnMessage(const Message& message) = 0;
};

// 1: the heartbeat's answer; its body is ignored.
class EmptyHandler : public MsgHandlerBase {
  public:
    EmptyHandler() : MsgHandlerBase(MsgId::Heartbeat) {}
    void Handle(std::span<const uint8_t>) override {}
};

#define CLIENT_PROTO_HANDLER(Name, Number, Message)      \
    class Name : public ProtoMsgHandler<Message> {       \
      public:                                            \
        Name() : ProtoMsgHandler<Message>(Number) {}     \
                                                         \
      protected:                                         \
        void OnMessage(const Message& message) override; \
    };

CLIENT_PROTO_HANDLER(LoginVerifyHandler, MsgId::LoginVerifyRep, MsgLoginVerifyRep)
CLIENT_PROTO_HANDLER(GameVerifyHandler, MsgId::GameVerifyRep, MsgGameVerifyRep)
CLIENT_PROTO_HANDLER(ListRolesHandler, MsgId::ListRoleRep, MsgListRoleRep)
CLIENT_PROTO_HANDLER(CreateRoleHandler, MsgId::CreateRoleRep, MsgCreateRoleRep)
CLIENT_PROTO_HANDLER(DeleteRoleHandler, MsgId::RemoveRoleRep, MsgRemoveRoleRep)
CLIENT_PROTO_HANDLER(EnterGameHandler, MsgId::EnterGameRep, MsgEnterGameRep)
CLIENT_PROTO_HANDLER(LogoutHandler, MsgId::LogoutNotify, MsgLogoutNotify)
CLIENT_PROTO_HANDLER(ServerTimeHandler, MsgId::ServerTimeNotify, MsgServerTimeNotify)
CLIENT_PROTO_HANDLER(ReadyEnterGameHandler, MsgId::ReadyToEnterGame, MsgReadyToEnterGame)
CLIENT_PROTO_HANDLER(EnterGameQueueHandler, MsgId::QueueNotify, MsgQueueNotify)
CLIENT_PROTO_HANDLER(LoginRolesHandler, MsgId::LoginRolesRep, MsgLoginRolesRep)
CLIENT_PROTO_HANDLER(ScriptCallHandler, MsgId::ScriptRpc, MsgScriptRpc)
CLIENT_PROTO_HANDLER(PlayerBaseInfoHandler, MsgId::PlayerInfoSync, MsgPlayerInfoSync)
CLIENT_PROTO_HANDLER(PlayerDataSyncHandler, MsgId::PlayerValueSync, MsgPlayerValueSync)
CLIENT_PROTO_HANDLER(PlayerVarSyncHandler, MsgId::PlayerVarSync, MsgPlayerVarSync)
CLIENT_PROTO_HANDLER(GuildBaseInfoHandler, MsgId::GuildInfoSync, MsgGuildInfoSync)
CLIENT_PROTO_HANDLER(GuildDataSyncHandler, MsgId::GuildValueSync, MsgGuildValueSync)
CLIENT_PROTO_HANDLER(GuildVarSyncHandler, MsgId::GuildVarSync, MsgGuildVarSync)

#undef CLIENT_PROTO_HANDLER
