#pragma once
#include <span>
#include <vector>

#include "login/LoginManager.h"
#include "net/MsgHandlerBase.h"
#include "net/proto/LoginMessages.pb.h"

// Replies of the login exchanges handed to the login manager, as the client's message handlers
// do (the verification codes are set right after the reply reached the waiting step).
class LoginReplyHandlers {
  public:
    template <class M, class F>
    class Handler : public MsgHandlerBase {
      public:
        Handler(uint16_t id, F f) : MsgHandlerBase(id), f_(std::move(f)) {}
        void Handle(std::span<const uint8_t> body) override {
            M m;
            if (!m.ParseFromArray(body.data(), static_cast<int>(body.size()))) return;
            if (LoginManager* manager = LoginManager::Instance()) f_(*manager, m);
        }

      private:
        F f_;
    };
    template <class M, class F>
    static std::unique_ptr<MsgHandlerBase> Make(uint16_t id, F f) {
        return std::make_unique<Handler<M, F>>(id, std::move(f));
    }

    LoginReplyHandlers() {
        handlers.push_back(Make<MsgLoginVerifyRep>(4, [](LoginManager& m, const MsgLoginVerifyRep& r) {
            const bool ok = r.result() == MsgLoginVerifyRep::Success;
            m.OnLoginVerifyRep(ok, r.has_ticket() ? &r.ticket() : nullptr);
            if (r.result() == 1) m.errorcode_verify = VerifyErrorCode::BadArguments;
            if (r.result() == 2) m.errorcode_verify = VerifyErrorCode::WrongPassword;
            if (r.result() == 5) m.errorcode_verify = VerifyErrorCode::OverLimit;
        }));
        handlers.push_back(Make<MsgGameVerifyRep>(6, [](LoginManager& m, const MsgGameVerifyRep& r) {
            m.OnGameVerifyRep(r.result() == MsgGameVerifyRep::Success);
            if (r.result() == 3)
                m.errorcode_verify = VerifyErrorCode::OverLimit;
            else if (r.result() != 0)
                m.errorcode_verify = VerifyErrorCode::GameVerifyRejected;
        }));
        handlers.push_back(Make<MsgLoginRolesRep>(24, [](LoginManager& m, const MsgLoginRolesRep& r) {
            std::vector<LoginManager::LoginRole> roles(r.roles().begin(), r.roles().end());
            m.OnLoginRolesRep(r.result() == MsgLoginRolesRep::Success, &roles);
        }));
        handlers.push_back(Make<MsgReadyToEnterGame>(
            20, [](LoginManager& m, const MsgReadyToEnterGame&) { m.ReadyToEnterGame(); }));
        handlers.push_back(Make<MsgQueueNotify>(
            22, [](LoginManager& m, const MsgQueueNotify& r) { m.QueueToEnterGame(r.position()); }));
        handlers.push_back(Make<MsgLogoutNotify>(
            16, [](LoginManager& m, const MsgLogoutNotify& r) { m.OnLogout(r.reason()); }));
    }

    std::vector<std::unique_ptr<MsgHandlerBase>> handlers;
};
