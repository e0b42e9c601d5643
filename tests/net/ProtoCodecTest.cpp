/*
 * Checks the message codec at the byte level: exact encodings, defaults for empty bodies,
 * rejection of malformed input and of undeclared enumeration values, and data that must pass
 * through unchanged. Expected bytes are written out by hand in the protobuf wire format, where a
 * tag is the field number times 8 plus the wire type. Serialize and Deserialize return optionals,
 * so each test looks at whether there is a value before it uses the content, and failed decodes
 * are also recognised by their error log line.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/base/Log.h"
#include "net/ProtoCodec.h"
#include "net/proto/LoginMessages.pb.h"
#include "net/proto/RoleMessages.pb.h"

// The file's test types and helpers, apart from its unit's other files.
namespace proto_codec_test {

using Bytes = std::vector<uint8_t>;

// A failed serialization is recorded as a test failure and yields an empty body, so the caller's
// comparison still runs. ASSERT cannot be used here because it needs a function returning void.
Bytes Encode(const google::protobuf::Message& m) {
    auto bytes = ProtoCodec::Serialize(m);
    EXPECT_TRUE(bytes.has_value());
    return bytes.value_or(Bytes{});
}

TEST(ProtoCodec, GoldenEncodings) {
    MsgHeartbeat heartbeat;
    MsgLogoutReq logout;
    MsgReadyToEnterGame ready;
    MsgQueueStatusReq queue;
    MsgListRoleReq listRoles;

    MsgGameVerifyReq reverify;  // firstLogin false, zone 0, no ticket
    reverify.set_firstlogin(false);
    reverify.set_zone(0);

    MsgLoginVerifyReq emptyAccount;
    // Setting a plain field to its default is the same as not setting it, so only the password,
    // field 3 (tag 0x1a), is written.
    emptyAccount.set_account("");
    emptyAccount.set_password("pw");

    MsgLoginVerifyReq negative;
    // A negative int32 is extended to 64 bits before encoding. At seven bits a byte that takes
    // nine bytes of 0xff and a last 0x01.
    negative.set_sdkchannel(-1);

    MsgScriptRpc emptyPayload;
    // This field tracks presence, so an empty value that was set is written as a tag with length
    // 0, unlike the empty account above.
    emptyPayload.set_data("");
    MsgScriptRpc noPayload;

    MsgGameVerifyReq emptyTicket;
    // Merely asking for the mutable sub-message marks it as present, even though nothing in it is
    // set.
    emptyTicket.mutable_ticket();

    MsgPlayerValueSync reasonZero;
    auto* v = reasonZero.add_values();
    v->set_key(1);
    v->set_value(5);
    reasonZero.set_reason(0);

    MsgPlayerValueSync reasonMinusOne;
    reasonMinusOne.set_reason(-1);

    // The fields are set in the reverse of their numbers, so the expected bytes show that the
    // output follows field numbers and not the order of the calls.
    MsgGameVerifyReq order;
    order.set_zone(3);
    order.set_firstlogin(true);
    order.mutable_ticket()->set_accid(7);

    // The rows hold pointers to the messages above, which therefore have to stay alive and
    // unchanged until the loop has run.
    const std::vector<std::pair<const char*, std::pair<const google::protobuf::Message*, Bytes>>> rows = {
        {"heartbeat", {&heartbeat, {}}},
        {"logout request", {&logout, {}}},
        {"ready to enter", {&ready, {}}},
        {"queue status", {&queue, {}}},
        {"list roles", {&listRoles, {}}},
        {"re-verification without ticket", {&reverify, {}}},
        {"empty account is not written", {&emptyAccount, {0x1a, 0x02, 'p', 'w'}}},
        {"negative int32 takes ten bytes",
         {&negative, {0x08, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x01}}},
        {"present but empty payload", {&emptyPayload, {0x0a, 0x00}}},
        {"absent payload", {&noPayload, {}}},
        {"present but empty ticket", {&emptyTicket, {0x0a, 0x00}}},
        {"reason 0 is not written", {&reasonZero, {0x0a, 0x04, 0x08, 0x01, 0x10, 0x05}}},
        {"reason -1", {&reasonMinusOne, {0x10, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x01}}},
        {"ascending field order", {&order, {0x0a, 0x02, 0x10, 0x07, 0x10, 0x01, 0x18, 0x03}}},
    };
    for (const auto& [what, row] : rows)
        EXPECT_EQ(Encode(*row.first), row.second) << what;
}

TEST(ProtoCodec, EmptyBodiesDecodeToDefaults) {
    // A body of no bytes is a valid message with nothing set, so it must give a value and not a
    // failure.
    auto rep = ProtoCodec::Deserialize<MsgLoginRolesRep>({});
    ASSERT_TRUE(rep.has_value());
    EXPECT_EQ(rep->result(), MsgLoginRolesRep::Success);
    EXPECT_EQ(rep->roles_size(), 0);

    auto rpc = ProtoCodec::Deserialize<MsgScriptRpc>({});
    ASSERT_TRUE(rpc.has_value());
    // An absent payload and an empty one differ only in has_data; the accessor returns an empty
    // string for both.
    EXPECT_FALSE(rpc->has_data());
    auto empty = ProtoCodec::Deserialize<MsgScriptRpc>(Bytes{0x0a, 0x00});
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->has_data());
    EXPECT_EQ(empty->data(), "");

    auto login = ProtoCodec::Deserialize<MsgLoginVerifyRep>({});
    ASSERT_TRUE(login.has_value());
    EXPECT_FALSE(login->has_ticket());
    EXPECT_EQ(login->username(), "");
}

TEST(ProtoCodec, UnknownTicketFieldsGoBackAfterTheKnownOnes) {
    // accid 42, then an unknown field 9 (varint 5).
    const Bytes ticketBytes = {0x10, 0x2a, 0x48, 0x05};
    // 0x12 is field 2 with a length in front. One byte is enough for the length only while the
    // ticket is shorter than 128 bytes.
    Bytes rep = {0x12, static_cast<uint8_t>(ticketBytes.size())};
    rep.insert(rep.end(), ticketBytes.begin(), ticketBytes.end());
    auto decoded = ProtoCodec::Deserialize<MsgLoginVerifyRep>(rep);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->ticket().accid(), 42u);

    MsgGameVerifyReq verify;
    *verify.mutable_ticket() = decoded->ticket();
    verify.set_firstlogin(true);
    // The nested length is still 4 and the bytes 0x48 0x05 are still there, so copying a ticket
    // from a reply into a request loses nothing that the client does not know. A codec that
    // dropped unknown fields would send a shortened ticket.
    EXPECT_EQ(Encode(verify), (Bytes{0x0a, 0x04, 0x10, 0x2a, 0x48, 0x05, 0x10, 0x01}));

    MsgLoginRolesReq roles;
    *roles.mutable_ticket() = decoded->ticket();
    EXPECT_EQ(Encode(roles), (Bytes{0x0a, 0x04, 0x10, 0x2a, 0x48, 0x05}));
}

TEST(ProtoCodec, UndeclaredEnumerationValuesFailTheWholeDecode) {
    struct Row {
        const char* what;
        // Each lambda fixes one message type and reduces its result to a bool, so different types
        // fit in one table.
        std::function<bool(const Bytes&)> decode;
        Bytes body;
    };
    const std::vector<Row> rows = {
        {"login result 7",
         [](const Bytes& b) { return ProtoCodec::Deserialize<MsgLoginVerifyRep>(b).has_value(); },
         {0x08, 0x07}},
        {"enter error code 3",
         [](const Bytes& b) { return ProtoCodec::Deserialize<MsgEnterGameRep>(b).has_value(); },
         {0x08, 0x03}},
        {"game verify result -1",
         [](const Bytes& b) { return ProtoCodec::Deserialize<MsgGameVerifyRep>(b).has_value(); },
         {0x08, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x01}},
        {"logout reason 5",
         [](const Bytes& b) { return ProtoCodec::Deserialize<MsgLogoutNotify>(b).has_value(); },
         {0x08, 0x05}},
    };
    for (const Row& row : rows) {
        // A new capture for each row keeps the error line of one row from satisfying the check of
        // the next.
        engine::LogCapture log;
        // Protobuf's own parser does not fail on an undeclared enumeration value, so the refusal
        // depends on a check by the codec.
        EXPECT_FALSE(row.decode(row.body)) << row.what;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Protobuf deserialize error ")) << row.what;
    }
    // Every declared value decodes, including those the client does not tell apart.
    for (uint8_t result = 0; result <= 6; ++result)
        EXPECT_TRUE(ProtoCodec::Deserialize<MsgLoginVerifyRep>(Bytes{0x08, result}).has_value())
            << int(result);
    // A well-formed role list next to an undeclared result fails as a whole.
    EXPECT_FALSE(
        ProtoCodec::Deserialize<MsgListRoleRep>(Bytes{0x12, 0x02, 0x08, 0x01, 0x08, 0x09}).has_value());
}

TEST(ProtoCodec, InvalidBytesFailWithTheErrorLine) {
    engine::LogCapture log;
    // Field 2 announces five bytes but only one follows.
    EXPECT_FALSE(
        ProtoCodec::Deserialize<MsgLoginVerifyRep>(Bytes{0x12, 0x05, 0x01}).has_value());  // cut sub-message
    // The high bit of 0xff says that another byte of the tag follows, and there is none.
    EXPECT_FALSE(ProtoCodec::Deserialize<MsgScriptRpc>(Bytes{0xff}).has_value());          // cut varint tag
    // 0x0f is 1 * 8 + 7, so it names field 1 with wire type 7.
    EXPECT_FALSE(
        ProtoCodec::Deserialize<MsgHeartbeat>(Bytes{0x0f}).has_value());  // wire type 7 does not exist
    // Exactly one error line for each failed decode, neither silent nor reported twice.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 3u);
    EXPECT_TRUE(log.Contains("Protobuf deserialize error "));
}

TEST(ProtoCodec, RoundTripOfARoleListKeepsTheServerOrder) {
    MsgListRoleRep rep;
    // The ids are deliberately unsorted, so any sorting on the way would show in the checks below.
    for (uint64_t id : {30u, 10u, 20u}) {
        auto* r = rep.add_roles();
        r->set_id(id);
        r->set_text2("n" + std::to_string(id));
    }
    const Bytes body = Encode(rep);
    auto back = ProtoCodec::Deserialize<MsgListRoleRep>(body);
    ASSERT_TRUE(back.has_value());
    ASSERT_EQ(back->roles_size(), 3);
    EXPECT_EQ(back->roles(0).id(), 30u);
    EXPECT_EQ(back->roles(2).text2(), "n20");
}

TEST(ProtoCodec, TextsThatAreNotUtf8StillDecodeAndGoBackUnchanged) {
    // A ticket whose text1 is two bytes that are no UTF-8, and a Chinese nickname.
    const Bytes ticket = {0x0a, 0x02, 0xff, 0xfe, 0x10, 0x01};
    Bytes rep = {0x08, 0x00, 0x12, static_cast<uint8_t>(ticket.size())};
    rep.insert(rep.end(), ticket.begin(), ticket.end());
    auto decoded = ProtoCodec::Deserialize<MsgLoginVerifyRep>(rep);
    ASSERT_TRUE(decoded.has_value());
    // A text field with strict UTF-8 checking would make the whole reply fail here, so this guards
    // how the field is declared as well as the codec.
    EXPECT_EQ(decoded->ticket().text1(), "\xff\xfe");
    MsgLoginRolesReq back;
    *back.mutable_ticket() = decoded->ticket();
    Bytes expected = {0x0a, static_cast<uint8_t>(ticket.size())};
    expected.insert(expected.end(), ticket.begin(), ticket.end());
    // The ticket must come back byte for byte; replacing or dropping the invalid bytes would
    // change what is sent to the server.
    EXPECT_EQ(Encode(back), expected);

    MsgPlayerInfoSync info;
    info.set_nickname("玩家");
    auto again = ProtoCodec::Deserialize<MsgPlayerInfoSync>(Encode(info));
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->nickname(), "玩家");
}

}  // namespace proto_codec_test
