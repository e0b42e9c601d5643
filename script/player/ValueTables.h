#pragma once
#include <cstddef>
#include <cstdint>
#include <unordered_map>

class PlayerSession;
class GuildData;
class MsgPlayerValueSync;
class MsgGuildValueSync;

// Signed 64-bit numbers under keys of one width; a missing key reads as 0. Entries are only
// overwritten or all cleared, never removed one by one.
template <class Key>
class KeyedNumbers {
  public:
    int64_t Get(Key key) const {
        auto it = map_.find(key);
        return it == map_.end() ? 0 : it->second;
    }
    void Set(Key key, int64_t value) { map_[key] = value; }
    void Clear() { map_.clear(); }
    size_t Size() const { return map_.size(); }

  private:
    std::unordered_map<Key, int64_t> map_;
};

// The server-pushed values of the player's role, under 32-bit keys. A sync whose reason is not
// negative tells the scripts ("Player"."OnValueChange") and the SDK of every value it changes.
class PlayerValueTable {
  public:
    explicit PlayerValueTable(PlayerSession& owner) : owner_(owner) {}
    int64_t GetValue(uint32_t key) const { return values_.Get(key); }
    void ApplySync(const MsgPlayerValueSync& message);
    void Clear() { values_.Clear(); }

  private:
    // The difference reaches the scripts as a number (a double).
    void NotifyValueChange(uint32_t key, int64_t delta, int32_t reason);

    PlayerSession& owner_;
    KeyedNumbers<uint32_t> values_;
};

// The guild's values; reports go to "Guild"."OnValueChange" only, the difference as an exact
// 64-bit integer.
class GuildValueTable {
  public:
    explicit GuildValueTable(GuildData& owner) : owner_(owner) {}
    int64_t GetValue(uint32_t key) const { return values_.Get(key); }
    void ApplySync(const MsgGuildValueSync& message);
    void Clear() { values_.Clear(); }

  private:
    void NotifyValueChange(uint32_t key, int64_t delta, int32_t reason);

    GuildData& owner_;
    KeyedNumbers<uint32_t> values_;
};

// Variables under 64-bit keys, stored without reports; scripts name a key by its two 32-bit
// halves (key = high * 2^32 + low).
class VarTable {
  public:
    void SetVar(uint64_t key, int64_t value) { vars_.Set(key, value); }
    int64_t GetVar(uint32_t high, uint32_t low) const { return vars_.Get(uint64_t{high} << 32 | low); }
    void Clear() { vars_.Clear(); }

  private:
    KeyedNumbers<uint64_t> vars_;
};

class PlayerVarTable : public VarTable {
  public:
    explicit PlayerVarTable(PlayerSession& owner) : owner_(owner) {}
    PlayerSession& Owner() const { return owner_; }

  private:
    PlayerSession& owner_;
};

class GuildVarTable : public VarTable {
  public:
    explicit GuildVarTable(GuildData& owner) : owner_(owner) {}
    GuildData& Owner() const { return owner_; }

  private:
    GuildData& owner_;
};
