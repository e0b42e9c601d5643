#pragma once
#include <cstdint>
#include <span>

#include "net/MsgHandlerBase.h"
#include "net/ProtoCodec.h"
#include "net/proto/LoginMessages.pb.h"
#include "net/proto/RoleMessages.pb.h"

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
    EmptyHandler() : MsgHandlerBase(1) {}
    void Handle(std::span<const uint8_t>) override {}
};

#define CLIENT_PROTO_HANDLER(Name, Number, Message)                \
    class Name : public ProtoMsgHandler<Message> {                 \
      public:                                                      \
        Name() : ProtoMsgHandler<Message>(Number) {}               \
                                                                   \
      protected:                                                   \
        void OnMessage(const Message& message) override;           \
    };

CLIENT_PROTO_HANDLER(LoginVerifyHandler, 4, MsgLoginVerifyRep)
CLIENT_PROTO_HANDLER(GameVerifyHandler, 6, MsgGameVerifyRep)
CLIENT_PROTO_HANDLER(ListRolesHandler, 8, MsgListRoleRep)
CLIENT_PROTO_HANDLER(CreateRoleHandler, 10, MsgCreateRoleRep)
CLIENT_PROTO_HANDLER(DeleteRoleHandler, 12, MsgRemoveRoleRep)
CLIENT_PROTO_HANDLER(EnterGameHandler, 14, MsgEnterGameRep)
CLIENT_PROTO_HANDLER(LogoutHandler, 16, MsgLogoutNotify)
CLIENT_PROTO_HANDLER(ServerTimeHandler, 19, MsgServerTimeNotify)
CLIENT_PROTO_HANDLER(ReadyEnterGameHandler, 20, MsgReadyToEnterGame)
CLIENT_PROTO_HANDLER(EnterGameQueueHandler, 22, MsgQueueNotify)
CLIENT_PROTO_HANDLER(LoginRolesHandler, 24, MsgLoginRolesRep)
CLIENT_PROTO_HANDLER(ScriptCallHandler, 101, MsgScriptRpc)
CLIENT_PROTO_HANDLER(PlayerBaseInfoHandler, 102, MsgPlayerInfoSync)
CLIENT_PROTO_HANDLER(PlayerDataSyncHandler, 103, MsgPlayerValueSync)
CLIENT_PROTO_HANDLER(PlayerVarSyncHandler, 104, MsgPlayerVarSync)
CLIENT_PROTO_HANDLER(GuildBaseInfoHandler, 105, MsgGuildInfoSync)
CLIENT_PROTO_HANDLER(GuildDataSyncHandler, 106, MsgGuildValueSync)
CLIENT_PROTO_HANDLER(GuildVarSyncHandler, 107, MsgGuildVarSync)

#undef CLIENT_PROTO_HANDLER
