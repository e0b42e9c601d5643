/*
 * Exercises the Lua proxies for player, guild and actor against a started client, together with
 * the messages that change their records. Server messages are serialized and dispatched as they
 * would arrive; the handlers update the records and call global Lua tables such as Player, Guild
 * and Rpc, whose functions note what they heard. In the other direction a script call leaves a
 * packet in the network queue, which the test decodes again. Session, role and message singletons
 * are reset around each test so records start empty.
 */
#include "boot/ClientBoot.h"
#include "engine/world/Runtime.h"
#include "net/MsgDispatcher.h"
#include "net/Net.h"
#include "net/ProtoCodec.h"
#include "net/proto/RoleMessages.pb.h"
#include "net/protocol/MessageIds.h"
#include "net/protocol/MessageManager.h"
#include "script/player/PlayerSession.h"
#include "script/player/RoleController.h"
#include "shell/framework/ManagerFacade.h"
#include "support/ScriptFixture.h"
#include "support/ShellState.h"

// The file's test types and helpers, apart from its unit's other files.
namespace player_script_api_test {

// The player's, guild's and actor's proxies and the role controller as scripts see them, on a
// client that has run its start-up.
class PlayerScriptApiTest : public ScriptFixture {
  protected:
    // The singletons are reset before anything can read them. Services and component types are
    // then installed ahead of StartUp, the script manager starts after that, and the message
    // manager comes last, when a script state exists to be called.
    void SetUp() override {
        testing_support::ResetShellState();
        PlayerSession::ResetForTesting();
        RoleController::ResetForTesting();
        ScriptFixture::SetUp();
        boot::InstallServices();
        boot::RegisterComponentTypes();
        GameFacade::Instance().StartUp();
        WriteMain("function Main() end");
        manager->InitStart();
        MessageManager::GetInstance()->OnStart();
    }
    // The script state and then the scene objects go before the singletons are reset, so neither
    // is left using a record that has just been cleared.
    void TearDown() override {
        ScriptFixture::TearDown();
        runtime.DestroyAllRoots();
        MessageManager::ResetForTesting();
        RoleController::ResetForTesting();
        PlayerSession::ResetForTesting();
        testing_support::ResetShellState();
    }
    // The snippet sees me and guild as locals. They come from the global LuaHelper, which a test
    // must assign before its first call here.
    std::string Run(const std::string& body) {
        return Eval("(function() local me = LuaHelper.GetMe() local guild = LuaHelper.GetMyGuild() " + body +
                    " end)()");
    }
    // Sends the message through the same byte form as network traffic; value() relies on the
    // serialization having succeeded. No frame is run afterwards, so the tests expect handlers to
    // have finished on return.
    void Deliver(uint16_t id, const google::protobuf::Message& m) {
        MsgDispatcher::Dispatch(id, ProtoCodec::Serialize(m).value());
    }
};

struct Case {
    const char* body;
    const char* expected;
};

TEST_F(PlayerScriptApiTest, ProxiesReadTheRecordsAndConvertNumbersBySaturating) {
    manager->DoString("LuaHelper = ClientFramework.LuaHelper");
    // Rows run in order on one set of records: the empty reads must come before any setter, and
    // the row that names the guild relies on the guild id 7 set just before it. The role is an
    // unsigned 32-bit number, so 1e12 stops at 4294967295 and -1 at 0; the join limit is signed,
    // so -2.7 becomes -2 and 3e9 stops at 2147483647.
    const Case cases[] = {
        // Before any login: zeros and nils.
        {"return me.Id .. ' ' .. me.GuildId .. ' ' .. me.Role", "0 0 0"},
        {"return tostring(me.NickName) .. tostring(me.AutoGraph)", "nilnil"},
        {"return me:GetValue(5) + me:GetVar(1, 2)", "0"},
        {"return tostring(guild.Name) .. tostring(guild.GetDeclaration) .. guild:GetJionLvlLimit()",
         "nilnil0"},
        // Truncation toward zero, saturating at the field's range; negative and NaN give 0.
        {"me:SetRole(3.9) return me.Role", "3"},
        {"me:SetRole(-1) return me.Role", "0"},
        {"me:SetRole(0/0) return me.Role", "0"},
        {"me:SetRole(1e12) return me.Role", "4294967295"},
        {"guild:SetJoinLvlLimit(-2.7) return guild:GetJionLvlLimit()", "-2"},
        {"guild:SetJoinLvlLimit(3e9) return guild:GetJionLvlLimit()", "2147483647"},
        {"guild:SetJoinLvlLimit(0/0) return guild:GetJionLvlLimit()", "0"},
        {"me:SetGuildId(-5) return me.GuildId .. tostring(me:GetMyGuild())", "0nil"},
        {"me:SetGuildId(7) return rawequal(me:GetMyGuild(), LuaHelper.GetMyGuild())", "true"},
        {"me:SetNickName('Rin') guild:SetName('Tide') guild:SetDeclaration('d') "
         "return me.NickName .. me:GetMyGuild().Name .. guild.GetDeclaration",
         "RinTided"},
        // Read-only properties: a write does not reach the record.
        {"pcall(function() me.Id = 5 end) return me.Id", "0"},
        {"return select(2, pcall(LuaPlayer.New))", "invalid arguments to ctor method: LuaPlayer.New"},
        {"return select(2, pcall(LuaGuild.New, 1, 2))", "invalid arguments to ctor method: LuaGuild.New"},
        {"return select(2, pcall(LuaActor.New))", "invalid arguments to ctor method: LuaActor.New"},
        {"return tostring(LuaActor.New(nil).actor)", "nil"},
        {"return LuaPlayer.New(nil).Id .. tostring(LuaPlayer.New(nil):GetMyGuild())", "0nil"},
        {"return rawequal(RoleController.Instance, RoleController.Instance)", "true"},
        {"return type(RoleController.Instance.OnStart)", "function"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Run(c.body), c.expected) << c.body;
}

TEST_F(PlayerScriptApiTest, ScriptsHearOfChangesAndServerMessagesWithTheirBytes) {
    // The functions are installed before the first delivery, since they record only the calls made
    // while they exist.
    manager->DoString(
        "LuaHelper = ClientFramework.LuaHelper\n"
        "heard = {}\n"
        "Player = {OnValueChange = function(p, k, d, r) heard[#heard + 1] = tostring(rawequal(p, "
        "LuaHelper.GetMe())) .. ' ' .. k .. ' ' .. d .. ' ' .. r end}\n"
        "Guild = {OnValueChange = function(g, k, d, r) heard[#heard + 1] = 'guild ' .. k .. ' ' .. d end}\n"
        "Rpc = {OnCallScript = function(s) got = #s .. ':' .. s:byte(1) .. s:byte(2) .. s:byte(3) end}\n");
    // The third argument is the change, not the new value. Going from 0 to 30 reports 30, then
    // from 30 to 20 reports -10. The entry belongs to the message, so editing it through v and
    // delivering again sends the new value.
    MsgPlayerValueSync values;
    auto* v = values.add_values();
    v->set_key(8);
    v->set_value(30);
    Deliver(MsgId::PlayerValueSync, values);
    v->set_value(20);
    Deliver(MsgId::PlayerValueSync, values);
    MsgGuildValueSync guildValues;
    auto* g = guildValues.add_values();
    g->set_key(2);
    g->set_value(-10);
    Deliver(MsgId::GuildValueSync, guildValues);
    EXPECT_EQ(Eval("table.concat(heard, ', ')"), "true 8 30 0, true 8 -10 0, guild 2 -10");

    MsgScriptRpc rpc;
    // The length is given because the data holds a zero byte, where a plain C string would end.
    // The script sees 3 bytes, 7, 0 and 9, and joins them as "3:709".
    rpc.set_data(std::string("\x07\0\x09", 3));
    Deliver(MsgId::ScriptRpc, rpc);
    EXPECT_EQ(Eval("got"), "3:709");

    // The doubled backslash leaves the escape for Lua to read, so the script passes three bytes
    // with a zero in the middle. The newest queued packet must carry all of them.
    manager->DoString("LuaHelper.GetMe():CallServerScript('a\\0b')");
    const Packet& sent = Net::Instance().PendingPackets().back();
    EXPECT_EQ(sent.header.msgId, 101);
    EXPECT_EQ(ProtoCodec::Deserialize<MsgScriptRpc>(sent.body)->data(), std::string("a\0b", 3));
}

}  // namespace player_script_api_test
