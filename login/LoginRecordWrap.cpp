/*
 * Binds LoginRecord, its nested Data and the list of Data pointers to Lua. Three static offers
 * hand the shell one registration function each, which describes its class to the Registrar
 * between BeginClass and EndClass, or through ListWrap for the list. Script calls then run
 * straight into the bound members, except where a small adapter stands between.
 */
#include "engine/lua/LuaList.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/lua/ScriptTypes.h"
#include "login/LoginRecord.h"
#include "shell/ClassOffer.h"

using namespace engine::lua;
using Data = LoginRecord::Data;

namespace login_record_wrap {
// UpdateInfo is overloaded, so its bare address would be ambiguous as a template argument; this
// lambda picks the four-argument form. The unary plus turns it into a plain function pointer.
constexpr auto kUpdateInfo = +[](int32_t zone, int32_t level, uint64_t id, std::optional<std::string> nick) {
    LoginRecord::UpdateInfo(zone, level, id, nick);
};
// SetData needs a reference, so the pointer from the script is tested first: a null argument
// leaves d as it was.
constexpr auto kSetData = +[](Data& d, std::shared_ptr<Data> other) {
    if (other) d.SetData(*other);
};
}  // namespace login_record_wrap

static void LoginRecordWrap(Registrar& r) {
    using namespace login_record_wrap;
    r.BeginClass<LoginRecord>("LoginRecord");
    r.Function("UpdateInfo", Function<kUpdateInfo>);
    r.Function("GetRecord", Function<&LoginRecord::GetRecord>);
    r.Function("GetAllRecord", Function<&LoginRecord::GetAllRecord>);
    r.Function("GetFromServer", Function<&LoginRecord::GetFromServer>);
    // No setter is given, so scripts can read this value but not assign it.
    r.Variable("LastUserACCID", Getter<&LoginRecord::LastUserACCID>, nullptr);
    r.Function("New", Function<&Make<LoginRecord>>);
    r.EndClass();
}

// Registered inside the module LoginRecord: LoginRecord.Data.
static void LoginRecordDataWrap(Registrar& r) {
    using namespace login_record_wrap;
    r.BeginClass<Data>("Data");
    r.Function("SetData", Function<kSetData>);
    r.Function("ToString", Function<&Data::ToString>);
    r.Variable("zone", Getter<&Data::zone>, Setter<&Data::zone>);
    r.Variable("level", Getter<&Data::level>, Setter<&Data::level>);
    r.Variable("id", Getter<&Data::id>, Setter<&Data::id>);
    r.Variable("nickname", Getter<&Data::nickname>, Setter<&Data::nickname>);
    r.Variable("timestamp", Getter<&Data::timestamp>, Setter<&Data::timestamp>);
    r.Variable("accid", Getter<&Data::accid>, Setter<&Data::accid>);
    r.Function("New", Function<&Make<Data>>);
    r.EndClass();
}

// System.Collections.Generic.List_LoginRecord_Data.
static void LoginRecordDataListWrap(Registrar& r) {
    ListWrap<std::shared_ptr<Data>>(r, "List_LoginRecord_Data");
}

namespace {

const shell::ClassOffer kLoginRecordOffer{"login", "LoginRecord", LoginRecordWrap, nullptr};
const shell::ClassOffer kLoginRecordDataOffer{"login", "LoginRecord.Data", LoginRecordDataWrap, nullptr};
const shell::ClassOffer kLoginRecordDataListOffer{"login", "System.Collections.Generic.List_LoginRecord_Data",
                                                  LoginRecordDataListWrap, nullptr};

}  // namespace
