/*
 * Keeps a list of login records, one JSON array in the player prefs, with m_data_list as its cache
 * in memory. Readers go through GetAllRecord, which loads the cache on first use; changes edit the
 * cache and Save then writes the whole list back. Roles from the serverRoles callback can replace
 * both. The last account id is a separate prefs entry that is stamped on new records.
 */
#include "login/LoginRecord.h"

#include <nlohmann/json.hpp>

#include "device/prefs/PlayerPrefsX.h"
#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/base/WallClock.h"
#include "engine/io/JsonText.h"
#include "engine/prefs/Prefs.h"
#include "engine/text/Format.h"

namespace {

using Json = nlohmann::ordered_json;

template <class T>
T Number(const Json& value, const char* name) {
    // Booleans and quoted digits are not JSON numbers, so "5" in quotes is refused with the
    // member's name in the error.
    if (!value.is_number())
        throw engine::Error(std::string("[LoginRecord]member \"") + name + "\" is not a number");
    return value.get<T>();
}

}  // namespace

// Copies everything but the zone, which is the key that GetRecord and UpdateInfo search by.
void LoginRecord::Data::SetData(const Data& data) {
    level = data.level;
    id = data.id;
    nickname = data.nickname;
    timestamp = data.timestamp;
    accid = data.accid;
}

std::string LoginRecord::Data::ToString() const {
    return engine::Format(
        "[LoginRecord]Data: zone[{0}],level[{1}],id[{2}],nickname[{3}],timestamp[{4}],accid[{5}]",
        {std::to_string(zone), std::to_string(level), std::to_string(id), nickname.value_or(""),
         std::to_string(timestamp), accid.value_or("")});
}

std::string LoginRecord::LastUserACCID() {
    // Read from the prefs on each call, so a value just saved is seen at once; "0" stands for no
    // saved account.
    m_sLastUserACCID = engine::Prefs::Get().GetString(LastUserACCIDKey, "0");
    return m_sLastUserACCID;
}

void LoginRecord::SaveLastUserACCID(uint64_t accid) {
    engine::Prefs::Get().SetString(LastUserACCIDKey, std::to_string(accid));
}

std::string LoginRecord::PlayerPrefsKey() {
    m_PlayerPrefsKey = "LoginRecord";
    return m_PlayerPrefsKey;
}

uint64_t LoginRecord::GetLocalTimeStamp() {
    const int64_t ms = engine::NowUtcMs();
    // Whole seconds, rounded down: 1999 ms gives 1. A clock before the epoch gives 0, where the
    // unsigned cast would give a huge number.
    return ms <= 0 ? 0 : static_cast<uint64_t>(ms / 1000);
}

// The flag matters only for the call that loads; later calls return the cache as it is. Callers
// share the list with the cache, so their edits show up in it.
std::shared_ptr<LoginRecord::List> LoginRecord::GetAllRecord(bool _bExcludeSameZone) {
    if (!m_data_list) Load(_bExcludeSameZone);
    return m_data_list;
}

void LoginRecord::Load(bool _bExcludeSameZone) {
    LoadFromLocal(m_data_list, _bExcludeSameZone);
}

void LoginRecord::LoadFromLocal(std::shared_ptr<List>& _datas_list, bool _bExcludeSameZone) {
    // With nothing stored the list is empty but not null, so GetAllRecord does not load again.
    _datas_list = std::make_shared<List>();
    List& list = *_datas_list;
    auto stored = PlayerPrefsX::GetText(PlayerPrefsKey());
    if (!stored) return;
    const Json array = engine::ParseJsonText<Json>(*stored);
    // Text that fails to parse and valid JSON of another kind, such as an object, are both
    // refused.
    if (array.is_discarded() || !array.is_array())
        throw engine::Error("[LoginRecord]the stored records are not a JSON array");
    bool dropped = false;
    for (const Json& element : array) {
        if (!element.is_object() || !element.contains("zone") || !element.contains("level"))
            throw engine::Error("[LoginRecord]a stored record lacks \"zone\" or \"level\"");
        auto data = std::make_shared<Data>();
        data->zone = Number<int32_t>(element["zone"], "zone");
        data->level = Number<int32_t>(element["level"], "level");
        // Absent or null optional members keep their defaults. An id or timestamp of another type
        // throws, while a nickname or accid that is not a string is ignored.
        if (auto it = element.find("id"); it != element.end() && !it->is_null())
            data->id = Number<uint64_t>(*it, "id");
        if (auto it = element.find("nickname"); it != element.end() && it->is_string())
            data->nickname = it->get<std::string>();
        if (auto it = element.find("timestamp"); it != element.end() && !it->is_null())
            data->timestamp = Number<uint64_t>(*it, "timestamp");
        if (auto it = element.find("accid"); it != element.end() && it->is_string())
            data->accid = it->get<std::string>();
        // The first record of a zone wins: stored zones 3, 5, 3 give a list of 3, 5 and mark the
        // store for rewriting.
        if (_bExcludeSameZone) {
            bool known = false;
            for (const auto& r : list)
                known = known || r->zone == data->zone;
            if (known) {
                dropped = true;
                continue;
            }
        }
        list.push_back(std::move(data));
    }
    if (dropped) {
        // Through Load the list just read is the cache: the store loses the repeated zones.
        if (_datas_list == m_data_list)
            Save();
        else {
            // Save writes only m_data_list, so a list loaded for someone else takes its place for
            // the write and the former cache is put back afterwards.
            auto keep = m_data_list;
            m_data_list = _datas_list;
            Save();
            m_data_list = keep;
        }
    }
}

void LoginRecord::LoadFromServer(std::shared_ptr<List>& _datas_list) {
    _datas_list = std::make_shared<List>();
    // Without a callback, or when it returns null, the result is an empty list, never null.
    if (!serverRoles) return;
    auto roles = serverRoles();
    if (!roles) return;
    // The roles carry no account of their own here, so each gets the last saved one.
    const std::string accid = LastUserACCID();
    for (const ServerRole& role : *roles) {
        auto data = std::make_shared<Data>();
        data->zone = role.zone;
        data->level = static_cast<int32_t>(role.level);
        data->id = role.id;
        data->nickname = role.nickname;
        data->timestamp = role.timestamp;
        data->accid = accid;
        _datas_list->push_back(std::move(data));
    }
}

std::shared_ptr<LoginRecord::List> LoginRecord::GetFromServer(bool _bIsSaveToLocal) {
    std::shared_ptr<List> list;
    LoadFromServer(list);
    // The returned list then is the cache itself, and an empty result replaces the stored records
    // too.
    if (_bIsSaveToLocal) {
        m_data_list = list;
        Save();
    }
    return list;
}

// The zone alone decides the match. The result is the cached record, not a copy, or null when the
// zone is unknown.
std::shared_ptr<LoginRecord::Data> LoginRecord::GetRecord(const std::string&, int32_t _zone) {
    auto all = GetAllRecord(true);
    for (const auto& r : *all)
        if (r->zone == _zone) return r;
    return nullptr;
}

void LoginRecord::AddRecord(int32_t _zone) {
    const std::string accid = LastUserACCID();
    // This lookup also loads the cache, which the push_back below relies on. The found record is
    // the one UpdateInfo changes, so its nickname and accid are assigned to themselves, which does
    // no harm.
    if (auto found = GetRecord(accid, _zone)) {
        // A known zone keeps its role data and its account; only the time moves.
        UpdateInfo(found->zone, found->level, found->id, found->nickname, GetLocalTimeStamp(), found->accid);
        return;
    }
    auto data = std::make_shared<Data>();
    data->accid = accid;
    data->zone = _zone;
    data->level = 1;
    m_data_list->push_back(std::move(data));
    Save();
}

void LoginRecord::UpdateInfo(int32_t _zone, int32_t _level, uint64_t _id,
                             const std::optional<std::string>& _nick, uint64_t _timestamp,
                             const std::optional<std::string>& _accid) {
    if (!m_data_list) throw engine::Error("[LoginRecord]UpdateInfo before the records were loaded");
    // The first record of the zone is changed and saved at once; with no match, the error is
    // logged and nothing is written.
    for (auto& r : *m_data_list) {
        if (r->zone != _zone) continue;
        r->level = _level;
        r->id = _id;
        r->nickname = _nick;
        r->timestamp = _timestamp;
        r->accid = _accid;
        Save();
        return;
    }
    engine::Log::Error(
        engine::Format("[LoginRecord]UpdateInfo Error: can't find record -> zone[{0}],accid[{1}]",
                       {std::to_string(_zone), LastUserACCID()}));
}

void LoginRecord::UpdateInfo(int32_t _zone, int32_t _level, uint64_t _id,
                             const std::optional<std::string>& _nick) {
    // The short form stamps the record with the current time and the last saved account.
    UpdateInfo(_zone, _level, _id, _nick, GetLocalTimeStamp(), LastUserACCID());
}

void LoginRecord::Save() {
    // A null cache is saved as an empty array, which LoadFromLocal accepts.
    Json array = Json::array();
    if (m_data_list)
        for (const auto& r : *m_data_list) {
            Json o = Json::object();
            o["zone"] = r->zone;
            o["level"] = r->level;
            o["id"] = r->id;
            // Null keeps a missing nickname apart from an empty one; loading skips null, so it
            // stays missing.
            o["nickname"] = r->nickname ? Json(*r->nickname) : Json(nullptr);
            o["timestamp"] = r->timestamp;
            o["accid"] = r->accid ? Json(*r->accid) : Json(nullptr);
            array.push_back(std::move(o));
        }
    // The replace handler writes U+FFFD for invalid UTF-8, where the default handler would throw
    // and nothing would be saved.
    PlayerPrefsX::SetString(PlayerPrefsKey(), array.dump(-1, ' ', false, Json::error_handler_t::replace));
}

void LoginRecord::ResetRecord() {
    // Clearing first also empties the list for others who hold it; the reset then makes the next
    // GetAllRecord load again. The stored text is untouched.
    if (m_data_list) m_data_list->clear();
    m_data_list.reset();
}

void LoginRecord::PrintData() {
    const std::string key = PlayerPrefsKey();
    engine::Log::Info(engine::Format("[LoginRecord]----------------{0}--------------------------", {key}));
    // Only a null cache causes a load here, and that load can rewrite the store when zones repeat.
    auto list = m_data_list && !m_data_list->empty() ? m_data_list : GetAllRecord(true);
    for (const auto& r : *list)
        engine::Log::Info(engine::Format("[LoginRecord]>>{0}", {r->ToString()}));
    engine::Log::Info(engine::Format("[LoginRecord]================{0}==========================", {key}));
}
