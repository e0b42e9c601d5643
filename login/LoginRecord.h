#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine::lua {
class Registrar;
}

// One record per zone on which a player of this device entered the game, kept in the stored
// preferences under "LoginRecord" (a JSON array); the account id of the last accepted login under
// "LastUserACCID". All state is class-wide. Main thread only.
class LoginRecord {
  public:
    class Data {
      public:
        int32_t zone = 0;
        int32_t level = 0;
        uint64_t id = 0;
        std::optional<std::string> nickname;
        uint64_t timestamp = 0;
        std::optional<std::string> accid;

        // Copies everything but the zone.
        void SetData(const Data& data);
        // "[LoginRecord]Data: zone[{0}],level[{1}],id[{2}],nickname[{3}],timestamp[{4}],accid[{5}]".
        std::string ToString() const;
    };
    using List = std::vector<std::shared_ptr<Data>>;

    static std::string LastUserACCID();
    static void SaveLastUserACCID(uint64_t accid);
    static std::string PlayerPrefsKey();
    static uint64_t GetLocalTimeStamp();

    static std::shared_ptr<List> GetAllRecord(bool _bExcludeSameZone);
    static void Load(bool _bExcludeSameZone);
    // Throws engine::Error for a stored text that is not an array of records with "zone" and
    // "level"; the list then keeps what was read before the bad element and nothing is written.
    static void LoadFromLocal(std::shared_ptr<List>& _datas_list, bool _bExcludeSameZone);
    static void LoadFromServer(std::shared_ptr<List>& _datas_list);
    static std::shared_ptr<List> GetFromServer(bool _bIsSaveToLocal);
    static std::shared_ptr<Data> GetRecord(const std::string& _accid, int32_t _zone);
    static void AddRecord(int32_t _zone);
    // Throws engine::Error while the cache is absent.
    static void UpdateInfo(int32_t _zone, int32_t _level, uint64_t _id,
                           const std::optional<std::string>& _nick, uint64_t _timestamp,
                           const std::optional<std::string>& _accid);
    static void UpdateInfo(int32_t _zone, int32_t _level, uint64_t _id,
                           const std::optional<std::string>& _nick);
    static void Save();
    static void ResetRecord();
    static void PrintData();

    // The role list the records are made from on request (the login manager's); none by default.
    struct ServerRole {
        int32_t zone = 0;
        int64_t level = 0;
        uint64_t id = 0;
        std::optional<std::string> nickname;
        uint64_t timestamp = 0;
    };
    static inline std::function<std::optional<std::vector<ServerRole>>()> serverRoles;

    static inline std::shared_ptr<List> m_data_list;
    static inline std::string m_sLastUserACCID;
    static inline std::string m_PlayerPrefsKey;
    static inline const std::string LastUserACCIDKey = "LastUserACCID";
};
