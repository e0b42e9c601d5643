#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/localisation/LanguageService.h"
#include "config/tables/ConfigSource.h"
#include "engine/world/SceneObject.h"
#include "net/NetPorts.h"
#include "net/proto/LoginMessages.pb.h"
#include "net/proto/RoleMessages.pb.h"
#include "shell/ManagerNames.h"
#include "shell/Port.h"
#include "shell/ShellPorts.h"
#include "shell/framework/Base.h"
#include "shell/framework/ILuaManager.h"
#include "shell/framework/ManagerFacade.h"
#include "support/HintTexts.h"

// Records, in one list and in order, what the message handlers and the role controller hand to
// the login flow, the panels, the resource update and (unless the real records are in place) the
// player's data. The SDK bridge is the real one (its state tells what it was given).
struct ProtocolReceivers : LoginReplyPort,
                           GameDataPort,
                           shell::WaitingPanelPort,
                           shell::MessageBoxPort,
                           shell::ResourceUpdatePort {
    std::vector<std::string> calls;
    // The full requests, because the line in calls keeps only a box's content.
    std::vector<shell::MessageBoxRequest> boxes;
    // The last ticket that was given; a later reply without one leaves it in place.
    std::optional<AccountTicket> ticket;
    std::optional<MsgListRoleRep> roleList;

    void Add(std::string call) { calls.push_back(std::move(call)); }

    // Installs every port; the player's data too unless `gameData` is false.
    static std::shared_ptr<ProtocolReceivers> Install(bool gameData = true) {
        auto r = std::make_shared<ProtocolReceivers>();
        shell::Port<LoginReplyPort>::Set(r);
        // When false the slot is left untouched, so a test can put the real player data there, as
        // PlayerRecords does.
        if (gameData) shell::Port<GameDataPort>::Set(r);
        shell::Port<shell::WaitingPanelPort>::Set(r);
        shell::Port<shell::MessageBoxPort>::Set(r);
        shell::Port<shell::ResourceUpdatePort>::Set(r);
        // Every hint text reads "hint <id>".
        testing_support::HintTexts::Install();
        return r;
    }
    // Clears the player data slot even if Install skipped it, so a test's own implementation is
    // removed as well. The config source and the language texts go too.
    static void Uninstall() {
        shell::Port<LoginReplyPort>::Set(nullptr);
        shell::Port<GameDataPort>::Set(nullptr);
        shell::Port<shell::WaitingPanelPort>::Set(nullptr);
        shell::Port<shell::MessageBoxPort>::Set(nullptr);
        shell::Port<shell::ResourceUpdatePort>::Set(nullptr);
        SetConfigSource(nullptr);
        LanguageService::Clear();
    }

    // An accepted reply with a ticket reads "OnLoginVerifyRep true ticket", a refused one without
    // reads "OnLoginVerifyRep false none".
    void OnLoginVerifyRep(bool ok, const AccountTicket* t) override {
        if (t) ticket = *t;
        Add(std::string("OnLoginVerifyRep ") + (ok ? "true" : "false") + (t ? " ticket" : " none"));
    }
    // Some entries differ from the method's name: this one, "AddRecord" and "CloseAndShowNext".
    // Tests have to match the recorded text.
    void SetVerifyErrorCode(int32_t code) override { Add("errorcode_verify " + std::to_string(code)); }
    void OnGameVerifyRep(bool ok) override { Add(std::string("OnGameVerifyRep ") + (ok ? "true" : "false")); }
    void AddLoginRecord(int32_t zone) override { Add("AddRecord " + std::to_string(zone)); }
    void OnLogout(int32_t reason) override { Add("OnLogout " + std::to_string(reason)); }
    void ReadyToEnterGame() override { Add("ReadyToEnterGame"); }
    void QueueToEnterGame(int32_t position) override { Add("QueueToEnterGame " + std::to_string(position)); }
    // A missing reply ends in "none", which keeps it apart from a reply with no roles, ending in
    // "0". Two roles with ok set give "OnLoginRolesRep true 2".
    void OnLoginRolesRep(bool ok, const MsgLoginRolesRep* reply) override {
        Add(std::string("OnLoginRolesRep ") + (ok ? "true " : "false ") +
            (reply ? std::to_string(reply->roles_size()) : "none"));
    }
    void ShowVerifyErrorMessageBox(int32_t code) override {
        Add("ShowVerifyErrorMessageBox " + std::to_string(code));
    }

    void SetAccountId(uint64_t accid) override { Add("SetAccountId " + std::to_string(accid)); }
    void OnListRoleResponse(const MsgListRoleRep& reply) override {
        roleList = reply;
        Add("OnListRoleResponse " + std::to_string(reply.roles_size()));
    }
    void OnCreateRoleResponse(uint64_t id) override { Add("OnCreateRoleResponse " + std::to_string(id)); }
    void OnRemoveRoleResponse(uint64_t id) override { Add("OnRemoveRoleResponse " + std::to_string(id)); }
    void NotifyLogin() override { Add("NotifyLogin"); }
    void DeliverScriptMessage(const std::string& bytes) override { Add("DeliverScriptMessage " + bytes); }
    void SetPlayerInfo(const MsgPlayerInfoSync& info) override {
        Add("SetPlayerInfo " + std::to_string(info.id()));
    }
    // Only the number of values is recorded, so two syncs of equal size leave the same line
    // whatever they carry.
    void ApplyPlayerValues(const MsgPlayerValueSync& s) override {
        Add("ApplyPlayerValues " + std::to_string(s.values_size()));
    }
    void ApplyPlayerVars(const MsgPlayerVarSync& s) override {
        Add("ApplyPlayerVars " + std::to_string(s.vars_size()));
    }
    void SetGuildInfo(const MsgGuildInfoSync& info) override {
        Add("SetGuildInfo " + std::to_string(info.id()));
    }
    void ApplyGuildValues(const MsgGuildValueSync& s) override {
        Add("ApplyGuildValues " + std::to_string(s.values_size()));
    }
    void ApplyGuildVars(const MsgGuildVarSync& s) override {
        Add("ApplyGuildVars " + std::to_string(s.vars_size()));
    }

    void ShowUI(FloatType kind) override { Add("ShowUI " + std::to_string(static_cast<int>(kind))); }
    // The delay is cut to whole seconds: kind 1 with 2.9 gives "ShowUI 1 after 2", and anything
    // below one second reads "after 0".
    void ShowUIAfter(FloatType kind, float delay) override {
        Add("ShowUI " + std::to_string(static_cast<int>(kind)) + " after " +
            std::to_string(static_cast<int>(delay)));
    }
    void HideUI(FloatType kind) override { Add("HideUI " + std::to_string(static_cast<int>(kind))); }
    // Answers true for every box, so the caller never sees a refusal here.
    bool ShowMessageBox(const shell::MessageBoxRequest& box) override {
        boxes.push_back(box);
        Add("Box " + box.content);
        return true;
    }
    void CloseMessageBox() override { Add("CloseAndShowNext"); }
    void ReleaseModule() override { Add("ReleaseModule"); }
};

// The Lua manager as the shell reaches it: records each script function called, with its
// arguments, in the receivers' list ("Call Module.Function").
struct RecordingLua : Manager, shell::ILuaManager {
    // Not owned; the receivers must outlive the calls made through this manager. Null until
    // Register sets it.
    ProtocolReceivers* log = nullptr;
    // One entry per script call, in order. The k-th line starting with "Call " in the receivers'
    // list belongs to args[k], and PlayerRecords::CallsOf relies on this.
    std::vector<shell::ScriptValues> args;
    void InitStart() override {}
    void DoFile(const std::string&) override {}
    void DoString(const std::string&) override {}
    std::optional<shell::ScriptValues> CallScriptFunction(const std::string& name,
                                                          const shell::ScriptValues& a) override {
        // Without a log the arguments are still kept but no line is written, which would shift the
        // pairing with args. After "Call A", "NotifyLogin", "Call B", the arguments of B are
        // args[1].
        if (log) log->Add("Call " + name);
        args.push_back(a);
        // An empty result list rather than nullopt: the call counts as made but returns no values.
        return shell::ScriptValues{};
    }
    void LuaGC() override {}
    void Close() override {}

    // Registers one on the application object ("GameManager", made when absent).
    static RecordingLua* Register(ProtocolReceivers& log) {
        if (!GameFacade::ApplicationObject()) engine::SceneObject::Create(ManagerNames::GameManager);
        auto* lua = GameFacade::Instance().RegisterManager<RecordingLua>(ManagerNames::LuaManager);
        lua->log = &log;
        return lua;
    }
};
