/*
 * Publishes the class-wide values of Client to Lua as a library without instances. The offer at
 * the end hands the registering function to the shell, and that function binds each name to a
 * getter and, for stored values, a setter.
 */
#include "config/json/Client.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/lua/ScriptTypes.h"
#include "shell/ClassOffer.h"

using namespace engine::lua;

// A static library: the stored values read and write, the derived ones only read.
static void ClientWrap(Registrar& r) {
    r.BeginStaticLib("Client");
    // Called as a function from scripts, unlike the names below, which read like fields.
    r.Function("GetServerJsonName", Function<&Client::GetServerJsonName>);
    r.Variable("groupSuffix", Getter<&Client::groupSuffix>, Setter<&Client::groupSuffix>);
    r.Variable("Version", Getter<&Client::Version>, Setter<&Client::Version>);
    // A null setter marks a derived value: it is worked out anew on each read, so a script changes
    // this one through groupSuffix.
    r.Variable("ChannelToGetGoodsId", Getter<&Client::ChannelToGetGoodsId>, nullptr);
    r.Variable("ChannelToLocateGroup", Getter<&Client::ChannelToLocateGroup>,
               Setter<&Client::ChannelToLocateGroup>);
    r.Variable("BaseChannel", Getter<&Client::BaseChannel>, nullptr);
    r.Variable("Channel", Getter<&Client::Channel>, nullptr);
    r.Variable("SDKChannel", Getter<&Client::SDKChannel>, nullptr);
    r.Variable("Zone", Getter<&Client::Zone>, Setter<&Client::Zone>);
    r.Variable("ZoneName", Getter<&Client::ZoneName>, Setter<&Client::ZoneName>);
    r.Variable("FileServerUrl", Getter<&Client::FileServerUrl>, nullptr);
    r.Variable("TalkingDataAppID", Getter<&Client::TalkingDataAppID>, nullptr);
    r.Variable("sdkid", Getter<&Client::sdkid>, nullptr);
    r.Variable("LoadingGroupID", Getter<&Client::LoadingGroupID>, Setter<&Client::LoadingGroupID>);
    // The getter hands over the shared pointer, so script and native code work on the same list.
    r.Variable("LoginUrls", Getter<&Client::LoginUrls>, Setter<&Client::LoginUrls>);
    r.Variable("GameUrls", Getter<&Client::GameUrls>, Setter<&Client::GameUrls>);
    r.Variable("ResourceClientInfo", Getter<&Client::ResourceClientInfo>, nullptr);
    r.Variable("LogoType", Getter<&Client::LogoType>, nullptr);
    r.Variable("LogoText", Getter<&Client::LogoText>, nullptr);
    r.EndStaticLib();
}

namespace {

// Only stores the address of ClientWrap; nothing is registered while this object is built.
const shell::ClassOffer kClientOffer{"config", "Client", ClientWrap, nullptr};

}  // namespace
