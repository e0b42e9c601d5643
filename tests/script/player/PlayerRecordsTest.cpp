/*
 * Feeds server messages to the real handlers and checks the stored records, the calls made to the
 * scripts and the packets sent out. Deliver serializes a message and gives it to the dispatcher,
 * whose handlers change the player, guild and role singletons. Script and panel calls land in the
 * recording receivers, and requests land in a fake connection in the order they were sent. The
 * tests also fix what must stay silent, what a missing value reads as, and what logout clears.
 */
#include <gtest/gtest.h>

#include "net/MsgDispatcher.h"
#include "net/ProtoCodec.h"
#include "net/protocol/MessageIds.h"
#include "net/sdk/SDKManager.h"
#include "resources/update/ResourceUpdateModule.h"
#include "script/player/LuaGuild.h"
#include "script/player/LuaPlayer.h"
#include "script/player/PlayerWraps.h"
#include "support/NetFixture.h"
#include "support/PlayerFixture.h"

namespace {

using Calls = std::vector<std::string>;

// The records with the real handlers and a Net whose connection is a fake.
class Records : public NetFixture {
  protected:
    void SetUp() override {
        NetFixture::SetUp();
        MessageManager::GetInstance()->OnStart();
        connection = &OpenConnected();
        // Drops the calls recorded while the fixture was starting and connecting, so a test sees
        // just its own.
        records.receivers->calls.clear();
    }
    void TearDown() override { connection = nullptr; }

    // The message goes through its serialized form, so the handler decodes it as it would one from
    // the network, and fields left unset stay unset.
    void Deliver(uint16_t id, const google::protobuf::Message& m) {
        MsgDispatcher::Dispatch(id, ProtoCodec::Serialize(m).value());
    }
    // The body of the i-th packet sent.
    template <class T>
    T SentBody(size_t i) {
        return ProtoCodec::Deserialize<T>(connection->SentPacket(i).body).value();
    }
    // Reading also empties the list, so each check covers the calls made since the previous one.
    Calls Recorded() {
        Calls out = records.receivers->calls;
        records.receivers->calls.clear();
        return out;
    }

    engine::LogCapture logs;
    PlayerRecords records;
    FakeConnection* connection = nullptr;
    PlayerSession& player = PlayerSession::Instance();
    GuildData& guild = GuildData::Instance();
};

// Without a reason the field is left unset, which is a different message from one that carries 0.
MsgPlayerValueSync PlayerValues(int32_t reason, std::vector<std::pair<uint32_t, int64_t>> entries,
                                bool withReason = true) {
    MsgPlayerValueSync m;
    for (auto [k, v] : entries) {
        auto* e = m.add_values();
        e->set_key(k);
        e->set_value(v);
    }
    if (withReason) m.set_reason(reason);
    return m;
}

// Unwraps the object a script call was given, so that its address can be compared. Null means the
// value holds another type; a value that holds no object at all makes std::get throw.
LuaPlayer* PlayerOf(const shell::ScriptValue& v) {
    auto held = std::get<std::shared_ptr<const shell::ScriptHeld>>(v);
    auto* plain = dynamic_cast<const PlainObjectValue<LuaPlayer>*>(held.get());
    return plain ? plain->Object() : nullptr;
}

}  // namespace

TEST_F(Records, PlayerValueSyncsReportEachChangeUnlessTheReasonIsNegative) {
    struct Case {
        const char* name;
        std::vector<std::pair<uint32_t, int64_t>> before;
        MsgPlayerValueSync sync;
        std::vector<std::pair<uint32_t, double>> reports;  // key, delta
        int32_t reason;
    };
    // Each entry is compared with the value stored at that moment, including entries earlier in
    // the same message. For key 3, 5 and then 9 give the deltas 5 and 4; for key 10, the second 50
    // gives 0 and isn't reported.
    const Case cases[] = {
        {"a repeated key is reported once", {}, PlayerValues(4, {{10, 50}, {10, 50}}), {{10, 50}}, 4},
        {"the second entry counts from the first",
         {},
         PlayerValues(1, {{3, 5}, {3, 9}}),
         {{3, 5}, {3, 4}},
         1},
        {"a fall is a negative delta", {{8, 30}}, PlayerValues(0, {{8, 20}}), {{8, -10}}, 0},
        {"no reason field counts as 0", {}, PlayerValues(0, {{2, 7}}, false), {{2, 7}}, 0},
        {"zero under an absent key changes nothing", {}, PlayerValues(0, {{6, 0}}), {}, 0},
        {"a negative reason is silent", {{1, 1}}, PlayerValues(-1, {{1, 99}, {5, 3}}), {}, -1},
    };
    for (const Case& c : cases) {
        player.ClearTables();
        // The starting values are sent with reason -1, so they are stored without a report that
        // would count against the case.
        for (auto [k, v] : c.before)
            Deliver(MsgId::PlayerValueSync, PlayerValues(-1, {{k, v}}));
        Recorded();
        records.lua->args.clear();
        Deliver(MsgId::PlayerValueSync, c.sync);
        const auto calls = records.CallsOf("Player.OnValueChange");
        ASSERT_EQ(calls.size(), c.reports.size()) << c.name;
        for (size_t i = 0; i < calls.size(); ++i) {
            // The scripts receive the player, the key, the delta and the reason, with the three
            // numbers as doubles.
            ASSERT_EQ(calls[i].size(), 4u);
            EXPECT_EQ(PlayerOf(calls[i][0]), &player.Proxy()) << c.name;
            EXPECT_EQ(std::get<double>(calls[i][1]), c.reports[i].first) << c.name;
            EXPECT_EQ(std::get<double>(calls[i][2]), c.reports[i].second)
                << c.name << " (the delta as a double)";
            EXPECT_EQ(std::get<double>(calls[i][3]), c.reason) << c.name;
        }
        // The last entry holds the final value for its key. It is checked for the silent cases
        // too, since a negative reason suppresses the report and not the storing.
        const auto& last = c.sync.values(c.sync.values_size() - 1);
        EXPECT_EQ(player.ValueTable().GetValue(last.key()), last.value()) << c.name << ": stored in any case";
    }
}

TEST_F(Records, GuildValueChangesPassTheExactDeltaAndGoToTheGuildsScriptsOnly) {
    MsgGuildValueSync sync;
    auto* e = sync.add_values();
    e->set_key(9);
    // Doubles near 2^60 are 256 apart, so the added 1 would be lost. The guild's delta therefore
    // has to travel as a 64-bit integer object, unlike the player's.
    e->set_value((int64_t{1} << 60) + 1);  // beyond a double's exact integers
    sync.set_reason(2);
    Deliver(MsgId::GuildValueSync, sync);
    // e still points into sync, so this second message has the same key and reason with a new
    // value. Its delta is 20 minus the large first value.
    e->set_value(20);
    Deliver(MsgId::GuildValueSync, sync);
    const auto calls = records.CallsOf("Guild.OnValueChange");
    ASSERT_EQ(calls.size(), 2u);
    auto delta = [](const shell::ScriptValue& v) {
        auto held = std::get<std::shared_ptr<const shell::ScriptHeld>>(v);
        auto* exact = dynamic_cast<const shell::ScriptInt64*>(held.get());
        // Any other type gives INT64_MIN, which equals neither expected delta, so a delta passed
        // as the wrong kind of object fails the comparison.
        return exact ? exact->value : INT64_MIN;
    };
    EXPECT_EQ(delta(calls[0][2]), (int64_t{1} << 60) + 1);
    EXPECT_EQ(delta(calls[1][2]), 20 - ((int64_t{1} << 60) + 1));
    auto held = std::get<std::shared_ptr<const shell::ScriptHeld>>(calls[0][0]);
    auto* proxy = dynamic_cast<const PlainObjectValue<LuaGuild>*>(held.get());
    ASSERT_NE(proxy, nullptr);
    EXPECT_EQ(proxy->Object(), &guild.Proxy());
    // The guild's values are no role report for the SDK.
    EXPECT_FALSE(SDKManager::roleInfo.has_value());
    EXPECT_EQ(guild.ValueTable().GetValue(9), 20);
    // Key 9 was set for the guild only; the player's table has its own keys and reads 0.
    EXPECT_EQ(player.ValueTable().GetValue(9), 0);
}

TEST_F(Records, VariablesAreStoredSilentlyAndReadByTheirTwoHalves) {
    MsgPlayerVarSync vars;
    auto* v = vars.add_vars();
    // The upper 32 bits hold 1 and the lower 32 hold 2, so this key is read as GetVar(1, 2). The
    // plain key 2 is GetVar(0, 2).
    v->set_key((uint64_t{1} << 32) + 2);
    v->set_value(-5);
    v = vars.add_vars();
    v->set_key(2);
    v->set_value(8);
    Deliver(MsgId::PlayerVarSync, vars);
    EXPECT_TRUE(records.CallsOf("Player.OnValueChange").empty());
    LuaPlayer& me = player.Proxy();
    EXPECT_EQ(me.GetVar(1, 2), -5);
    EXPECT_EQ(me.GetVar(0, 2), 8);
    // Nothing is stored under the swapped halves, so the result is 0. Mixing up the two arguments
    // would return -5 here.
    EXPECT_EQ(me.GetVar(2, 1), 0);

    MsgGuildVarSync guildVars;
    auto* g = guildVars.add_vars();
    // The largest key has UINT32_MAX in both halves, which shows that neither half is cut or read
    // as signed.
    g->set_key(UINT64_MAX);
    g->set_value(3);
    Deliver(MsgId::GuildVarSync, guildVars);
    EXPECT_EQ(guild.Proxy().GetVar(UINT32_MAX, UINT32_MAX), 3);
    EXPECT_EQ(me.GetVar(UINT32_MAX, UINT32_MAX), 0);
}

TEST_F(Records, BaseInformationFillsThePlayerAndTheGuild) {
    LuaPlayer& me = player.Proxy();
    EXPECT_EQ(me.Id(), 0u);
    // Before the first sync a text is absent, not empty. That keeps "nothing received yet" apart
    // from a text the server left blank.
    EXPECT_EQ(me.NickName(), std::nullopt);
    EXPECT_EQ(me.AutoGraph(), std::nullopt);
    EXPECT_EQ(guild.Proxy().Name(), std::nullopt);

    MsgPlayerInfoSync info;
    info.set_id(2000101);
    info.set_role(3);
    info.set_nickname("Alys");
    Deliver(MsgId::PlayerInfoSync, info);
    EXPECT_EQ(me.Id(), 2000101u);
    EXPECT_EQ(me.Role(), 3u);
    EXPECT_EQ(me.NickName(), "Alys");
    EXPECT_EQ(me.AutoGraph(), "") << "a text the server leaves out arrives as the empty string";

    MsgGuildInfoSync g;
    g.set_id(501);
    g.set_name("Harbour Lights");
    g.set_joinlvllimit(10);
    g.set_number5(2);
    Deliver(MsgId::GuildInfoSync, g);
    EXPECT_EQ(guild.Id, 501u);
    EXPECT_EQ(guild.Proxy().GetDeclaration(), "");
    EXPECT_EQ(guild.Proxy().GetJionLvlLimit(), 10);
    EXPECT_EQ(guild.Number5, 2);

    MsgLoginVerifyRep login;
    login.mutable_ticket()->set_accid(10001);
    // The account id comes from the ticket inside the login reply, not from the player's base
    // information.
    Deliver(MsgId::LoginVerifyRep, login);
    EXPECT_EQ(player.AccountId, 10001u);
}

TEST_F(Records, AGuildIdOfZeroEmptiesTheGuildsTablesButKeepsItsFields) {
    guild.Id = 501;
    guild.Name = "Harbour Lights";
    guild.ValueTable().ApplySync(MsgGuildValueSync());
    MsgGuildValueSync values;
    auto* e = values.add_values();
    e->set_key(1);
    e->set_value(3);
    values.set_reason(-1);
    Deliver(MsgId::GuildValueSync, values);
    // The variable's key is 4, so its upper half is 0 and it is read as GetVar(0, 4). The player
    // gets a different value under the same key, to show later which table was emptied.
    guild.VarTable().SetVar(4, 4);
    player.VarTable().SetVar(4, 5);

    LuaPlayer& me = player.Proxy();
    EXPECT_EQ(me.GetMyGuild(), nullptr) << "no guild id yet";
    // Whether the player has a guild depends on the player's own guild id, not on the guild
    // record: that already said 501 when the result was null. Any id but 0 yields the one guild
    // proxy, even 7, which doesn't match the record.
    me.SetGuildId(7);
    EXPECT_EQ(me.GetMyGuild(), &guild.Proxy());
    EXPECT_EQ(me.GetMyGuild()->GetValue(1), 3);
    // Setting 0 both hides the guild and empties its value and variable tables. The id and name
    // remain in the record, so they can't be used to tell whether the player is in a guild.
    me.SetGuildId(0);
    EXPECT_EQ(me.GetMyGuild(), nullptr);
    EXPECT_EQ(guild.Proxy().GetValue(1), 0);
    EXPECT_EQ(guild.Proxy().GetVar(0, 4), 0);
    EXPECT_EQ(guild.Proxy().Id(), 501u);
    EXPECT_EQ(guild.Proxy().Name(), "Harbour Lights");
    EXPECT_EQ(me.GetVar(0, 4), 5) << "the player's tables are untouched";
}

TEST_F(Records, LogoutAndReleaseTellTheScriptsWithOneProxyThenStartTheRecordsAfresh) {
    MsgPlayerInfoSync info;
    info.set_id(2000101);
    info.set_nickname("Alys");
    Deliver(MsgId::PlayerInfoSync, info);
    Deliver(MsgId::PlayerValueSync, PlayerValues(-1, {{1, 1200}}));
    player.VarTable().SetVar(12, 99);
    player.Proxy().SetGuildId(501);
    player.AccountId = 10001;
    MsgGuildInfoSync g;
    g.set_id(501);
    g.set_name("Harbour Lights");
    Deliver(MsgId::GuildInfoSync, g);
    guild.VarTable().SetVar(1, 1);

    // The server's reply to the enter request is what triggers the scripts' OnLogin.
    Deliver(MsgId::EnterGameRep, MsgEnterGameRep());
    const auto login = records.CallsOf("Player.OnLogin");
    EXPECT_TRUE(logs.Contains("id:2000101 name:Alys"));
    // The login line carries a role id beyond a double's exact integers exactly.
    player.Id = (uint64_t{1} << 53) + 1;
    // Calls OnLogin a second time. The login list was copied before this, so it still has one
    // entry below.
    player.NotifyLogin();
    EXPECT_TRUE(logs.Contains("id:9007199254740993 name:Alys"));
    player.NotifyLogout();
    player.NotifyRelease();
    const auto logout = records.CallsOf("Player.OnLogout");
    const auto release = records.CallsOf("Player.OnRelease");
    ASSERT_EQ(login.size(), 1u);
    ASSERT_EQ(logout.size(), 1u);
    ASSERT_EQ(release.size(), 1u);
    // The three calls carry the address of the same proxy, so scripts may keep it between login
    // and release.
    EXPECT_EQ(PlayerOf(login[0][0]), &player.Proxy());
    EXPECT_EQ(PlayerOf(logout[0][0]), &player.Proxy());
    EXPECT_EQ(PlayerOf(release[0][0]), &player.Proxy());

    // Nothing of this account or role reaches the next login.
    LuaPlayer& me = player.Proxy();
    EXPECT_EQ(me.Id(), 0u);
    EXPECT_EQ(me.NickName(), std::nullopt);
    EXPECT_EQ(me.GuildId(), 0u);
    EXPECT_EQ(player.AccountId, 0u);
    EXPECT_EQ(me.GetValue(1), 0);
    EXPECT_EQ(me.GetVar(0, 12), 0);
    // The guild's record is reset along with the player's, its id and name included, which goes
    // further than leaving a guild does.
    EXPECT_EQ(guild.Proxy().Id(), 0u);
    EXPECT_EQ(guild.Proxy().Name(), std::nullopt);
    EXPECT_EQ(guild.Proxy().GetVar(0, 1), 0);
}

TEST_F(Records, ScriptMessagesTravelUnchangedBothWays) {
    MsgScriptRpc rpc;
    // The explicit length keeps the zero byte in the middle; built from the literal alone, the
    // string would end after its first byte.
    rpc.set_data(std::string("\x01\0\x02", 3));
    Deliver(MsgId::ScriptRpc, rpc);
    const auto calls = records.CallsOf("Rpc.OnCallScript");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(std::get<std::string>(calls[0].at(0)), std::string("\x01\0\x02", 3));

    player.Proxy().CallServerScript(std::string("x\0y", 3));
    player.Proxy().CallServerScript("");
    ASSERT_EQ(connection->sent.size(), 2u);
    EXPECT_EQ(connection->SentPacket(0).header.msgId, 101);
    EXPECT_EQ(SentBody<MsgScriptRpc>(0).data(), std::string("x\0y", 3));
    const auto empty = SentBody<MsgScriptRpc>(1);
    // The field must be set even when the text is empty, so that the receiver can tell an empty
    // payload from none.
    EXPECT_TRUE(empty.has_data()) << "an empty payload still goes out";
    EXPECT_EQ(net->PendingPackets().size(), 2u) << "kept for retransmission";
}

TEST_F(Records, AListWithRolesEntersWithTheFirst) {
    RoleController& roles = *RoleController::Instance();
    roles.ListRole();
    EXPECT_EQ(Recorded(), Calls{"ShowUI 0"});
    EXPECT_TRUE(logs.Contains("列举角色列表..."));
    ASSERT_EQ(connection->sent.size(), 1u);
    EXPECT_EQ(connection->SentPacket(0).header.msgId, 7);
    EXPECT_TRUE(connection->SentPacket(0).body.empty());

    MsgListRoleRep list;
    // The ids are out of order on purpose: 9 is first but not the smallest, so entering 9 shows
    // that the list's order decides.
    for (uint64_t id : {9, 4, 6})
        list.add_roles()->set_id(id);
    Deliver(MsgId::ListRoleRep, list);
    EXPECT_EQ(Recorded(), Calls{}) << "no panel change, no script call on this path";
    ASSERT_EQ(connection->sent.size(), 2u);
    EXPECT_EQ(connection->SentPacket(1).header.msgId, 13);
    EXPECT_EQ(SentBody<MsgEnterGameReq>(1).id(), 9u);
    // The player's id is set when the enter request goes out, before the server has answered it.
    EXPECT_EQ(player.Id, 9u);
    EXPECT_TRUE(logs.Contains("登陆角色9..."));
    EXPECT_EQ(roles.Roles()->size(), 3u);
    EXPECT_EQ(net->PendingPackets().size(), 2u);
}

TEST_F(Records, AnEmptyListOpensRoleCreationUnlessTheZoneRefusesNewPlayers) {
    Client::Zone = 3;
    auto zone = std::make_shared<ServerListConfig::Game>();
    zone->id = 3;
    // The list and the test share this object, so the changes made in the loop are what the
    // handler reads.
    ServerListConfig::Instance().serverList.games->push_back(zone);
    struct Case {
        int32_t state;
        bool listed;
        Calls calls;
    };
    // State 2 refuses new players, but only when the client's zone is found in the list. In the
    // last case the entry has id 4 while the client is in zone 3, so its state isn't applied and
    // role creation opens.
    const Case cases[] = {
        {2, true, {"HideUI 0", "ShowVerifyErrorMessageBox 6"}},
        {1, true, {"HideUI 0", "Call EnterGame.Enter"}},
        {2, false, {"HideUI 0", "Call EnterGame.Enter"}},
    };
    for (const Case& c : cases) {
        zone->state = c.state;
        zone->id = c.listed ? 3 : 4;
        records.lua->args.clear();
        // The resource update's module is released once role creation opens.
        auto* update =
            engine::SceneObject::Create(ResourceUpdateModule::kObjectName)->Add<ResourceUpdateModule>();
        update->SetManualStart(true);
        Deliver(MsgId::ListRoleRep, MsgListRoleRep());
        EXPECT_EQ(Recorded(), c.calls) << c.state << c.listed;
        // The release isn't expected to take effect at once, so a frame runs before the check. In
        // the refused case the module must still be there.
        rt.Frame();
        EXPECT_EQ(ResourceUpdateModule::GetInst() == nullptr, c.calls.back() == "Call EnterGame.Enter")
            << c.state << c.listed;
        // Removes a module that was left over, so the next case starts with just the one it
        // creates.
        if (ResourceUpdateModule* left = ResourceUpdateModule::GetInst()) rt.DestroyNow(&left->Owner());
        // The list is empty when the scripts weren't called at all, as in the refused case.
        // Otherwise Enter gets false as its first argument when there is no role to enter with.
        if (!records.lua->args.empty()) {
            EXPECT_EQ(std::get<bool>(records.lua->args[0].at(0)), false);
        }
        EXPECT_TRUE(connection->sent.empty()) << "no enter request follows an empty list";
        EXPECT_TRUE(RoleController::Instance()->Roles()->empty());
    }
}

TEST_F(Records, CreatedRolesAreEnteredAndRemovedRolesLeaveTheList) {
    RoleController& roles = *RoleController::Instance();
    roles.CreateRole("Rin", -3);
    EXPECT_EQ(Recorded(), Calls{"ShowUI 0 after 0"});
    EXPECT_TRUE(logs.Contains("创建角色Rin..."));
    EXPECT_EQ(roles.RequestedRoleName(), "Rin");
    const auto request = SentBody<MsgCreateRoleReq>(0);
    EXPECT_EQ(request.name(), "Rin");
    EXPECT_EQ(request.param(), -3);

    // Puts an empty list in place directly, so that the later check can show the new role isn't
    // added to it. The calls this causes are thrown away.
    roles.OnListRoleResponse({});
    Recorded();
    MsgCreateRoleRep created;
    created.set_id(5);
    Deliver(MsgId::CreateRoleRep, created);
    EXPECT_EQ(player.Id, 5u);
    EXPECT_EQ(connection->SentPacket(1).header.msgId, 13);
    EXPECT_EQ(SentBody<MsgEnterGameReq>(1).id(), 5u);
    EXPECT_TRUE(roles.Roles()->empty()) << "the new role is not added to the list";

    MsgListRoleRep list;
    for (uint64_t id : {9, 3, 9})
        list.add_roles()->set_id(id);
    // Receiving this list enters its first role, which sends a packet. The removal request is
    // therefore packet 3, after the creation and the two enter requests.
    roles.OnListRoleResponse({list.roles().begin(), list.roles().end()});
    Recorded();
    roles.RemoveRole(9);
    EXPECT_EQ(Recorded(), Calls{}) << "no waiting panel for a removal";
    EXPECT_TRUE(logs.Contains("删除角色9..."));
    EXPECT_EQ(SentBody<MsgRemoveRoleReq>(3).id(), 9u);
    MsgRemoveRoleRep removed;
    removed.set_id(9);
    // One reply removes one entry, the first that matches: 9, 3, 9 becomes 3, 9.
    Deliver(MsgId::RemoveRoleRep, removed);
    ASSERT_EQ(roles.Roles()->size(), 2u);
    EXPECT_EQ(roles.Roles()->at(0).id(), 3u);
    EXPECT_EQ(roles.Roles()->at(1).id(), 9u);
    removed.set_id(77);
    // An id that isn't in the list leaves it as it was.
    Deliver(MsgId::RemoveRoleRep, removed);
    EXPECT_EQ(roles.Roles()->size(), 2u);
}
