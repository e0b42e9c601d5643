#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

// The parameter names the game and the channel SDK share.
struct SDKParamKeys {
    static constexpr std::string_view app_name = "app_name", app_key = "app_key", app_id = "app_id",
                                      channel_id = "channel_id", user_name = "user_name", user_id = "user_id",
                                      session_id = "session_id", account_type = "account_type",
                                      role_id = "role_id", role_name = "role_name", role_level = "role_level",
                                      role_create_time = "role_create_time",
                                      role_levelup_time = "role_levelup_time", role_power = "role_power",
                                      zone_id = "zone_id", zone_name = "zone_name", server_id = "server_id",
                                      server_name = "server_name", saved_balance = "saved_balance",
                                      vip_level = "vip_level", isVip = "isVip", level = "level",
                                      type = "type", party_name = "party_name", pay_type = "pay_type",
                                      real_price = "real_price", orgin_price = "orgin_price",
                                      item_count = "item_count", goods_num = "goods_num", item_id = "item_id",
                                      item_local_id = "item_local_id", item_server_id = "item_server_id",
                                      item_name = "item_name", item_desc = "item_desc",
                                      bill_number = "bill_number", gift_id = "gift_id", ratio = "ratio",
                                      coin_num = "coin_num", cp_callback_url = "cp_callback_url",
                                      data_type = "data_type", extra_params = "extra_params",
                                      language_name = "language_name", reserved_param_1 = "reserved_param_1",
                                      reserved_param_2 = "reserved_param_2",
                                      reserved_param_3 = "reserved_param_3", result_code = "result_code";
    // Every name, in the table's order.
    static const std::array<std::string_view, 46>& All();
};

// The result codes the platform puts into its events; only Success and PayCancel mean anything
// to the game, every other code is a failure.
struct SDKResultCode {
    static constexpr std::array<int32_t, 15> All = {-100, 100, 101, 201, 202, 203, 301, 401,
                                                    402,  501, 502, 503, 504, 505, 601};
    static constexpr int32_t Success = 100;
    static constexpr int32_t PayCancel = 502;
};

// One document exchanged with the channel SDK: string keys in insertion order. Every bag takes
// the next number of a class-wide counter as its first entry "data_ins_key".
class SDKParams {
  public:
    SDKParams();

    // Replaces the value of a key in its place, or appends the key.
    void Set(std::string_view key, const std::string& value);
    void SetInt(std::string_view key, int32_t value);
    // A string unchanged, a number as its decimal text; empty when absent or null.
    std::string GetString(std::string_view key) const;
    // GetString read as a decimal 32-bit integer; none when empty or not one.
    std::optional<int32_t> GetInt(std::string_view key) const;
    bool Has(std::string_view key) const;
    void Remove(std::string_view key);

    // The compact JSON object of the entries, in order.
    std::string ToJson() const;
    // Replaces every entry (the number included) by the members of the object in text; empty text
    // is "{}", null leaves the bag empty. False (bag emptied) for any other text.
    bool FromJson(const std::optional<std::string>& text);

    size_t Count() const { return entries_.size(); }
    const nlohmann::ordered_json& Entries() const { return entries_; }

    // The number the next bag takes.
    static int32_t NextInstanceNumber() { return instanceCounter; }
    static void ResetCounterForTesting(int32_t value = 0) { instanceCounter = value; }

  private:
    static inline int32_t instanceCounter = 0;
    nlohmann::ordered_json entries_ = nlohmann::ordered_json::object();
};
