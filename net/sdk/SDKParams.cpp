/*
 * Keeps one set of named parameters as an ordered JSON object and turns it into text and back. Set
 * and SetInt store text, while FromJson may bring in numbers, booleans or nested values, so the
 * getters convert whatever they find. The instances share one counter, from which each constructed
 * bag takes a number.
 */
#include "net/sdk/SDKParams.h"

#include <charconv>

#include "engine/io/JsonText.h"

const std::array<std::string_view, 46>& SDKParamKeys::All() {
    // The order follows the declarations in the header. The size 46 is written out, so a name
    // added here without raising it does not compile, while a name left out would leave an empty
    // view at the end.
    static const std::array<std::string_view, 46> all = {app_name,
                                                         app_key,
                                                         app_id,
                                                         channel_id,
                                                         user_name,
                                                         user_id,
                                                         session_id,
                                                         account_type,
                                                         role_id,
                                                         role_name,
                                                         role_level,
                                                         role_create_time,
                                                         role_levelup_time,
                                                         role_power,
                                                         zone_id,
                                                         zone_name,
                                                         server_id,
                                                         server_name,
                                                         saved_balance,
                                                         vip_level,
                                                         isVip,
                                                         level,
                                                         type,
                                                         party_name,
                                                         pay_type,
                                                         real_price,
                                                         orgin_price,
                                                         item_count,
                                                         goods_num,
                                                         item_id,
                                                         item_local_id,
                                                         item_server_id,
                                                         item_name,
                                                         item_desc,
                                                         bill_number,
                                                         gift_id,
                                                         ratio,
                                                         coin_num,
                                                         cp_callback_url,
                                                         data_type,
                                                         extra_params,
                                                         language_name,
                                                         reserved_param_1,
                                                         reserved_param_2,
                                                         reserved_param_3,
                                                         result_code};
    return all;
}

// The number is stored as text: a bag built while the counter is 7 starts with "data_ins_key":"7"
// and leaves the counter at 8. A copied bag keeps its source's number, since only this constructor
// counts.
SDKParams::SDKParams() {
    entries_["data_ins_key"] = std::to_string(instanceCounter);
    ++instanceCounter;
}

void SDKParams::Set(std::string_view key, const std::string& value) {
    // ordered_json's operator[] keeps an existing key in its place.
    entries_[std::string(key)] = value;
}

// Stored as text, so ToJson writes 5 as "5" in quotes.
void SDKParams::SetInt(std::string_view key, int32_t value) {
    Set(key, std::to_string(value));
}

// A key whose value is null counts as present here, although GetString returns an empty string for
// it.
bool SDKParams::Has(std::string_view key) const {
    return entries_.contains(std::string(key));
}

// Removing an absent key does nothing. A key removed and set again moves to the end of the order.
void SDKParams::Remove(std::string_view key) {
    entries_.erase(std::string(key));
}

std::string SDKParams::GetString(std::string_view key) const {
    auto it = entries_.find(std::string(key));
    if (it == entries_.end() || it->is_null()) return {};
    if (it->is_string()) return it->get<std::string>();
    // Values that are not strings can only come from FromJson: 5 gives "5", true gives "true", and
    // a nested object its compact JSON.
    return it->dump();
}

std::optional<int32_t> SDKParams::GetInt(std::string_view key) const {
    const std::string text = GetString(key);
    if (text.empty()) return std::nullopt;
    int32_t value = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    auto [end, error] = std::from_chars(first, last, value);
    // The whole text has to be the number. "-7" gives -7; "12.5" stops at the dot, " 5" and "+5"
    // do not start a number for from_chars, and "3000000000" exceeds 32 bits, so all four give
    // none.
    if (error != std::errc() || end != last) return std::nullopt;
    return value;
}

std::string SDKParams::ToJson() const {
    // Non-ASCII characters are written as they are; invalid UTF-8 is replaced rather than thrown.
    return entries_.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

bool SDKParams::FromJson(const std::optional<std::string>& text) {
    // Emptied before parsing, so no old entry survives a failure.
    entries_ = nlohmann::ordered_json::object();
    const std::string source = text && !text->empty() ? *text : std::string("{}");
    nlohmann::ordered_json parsed = engine::ParseJsonText<nlohmann::ordered_json>(source);
    if (parsed.is_discarded()) return false;
    if (parsed.is_null()) return true;
    if (!parsed.is_object()) return false;
    entries_ = std::move(parsed);
    return true;
}
