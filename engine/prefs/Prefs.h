#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace engine {

// Stored preferences: typed int, float and string values under string keys, kept in one JSON file
// in the persistent data folder. Reads see writes at once; the file is written (temporary file and
// rename) by Save, at the end of a frame with changes, on application pause and on quit. A damaged
// file is logged and set aside, and the store starts empty.
//
// File form: one JSON object, a member per key in key order, each value tagged with its type:
//   {"Account": {"t": "string", "v": "lee"}, "GraphicLevel": {"t": "int", "v": 2},
//    "Volume": {"t": "float", "v": 0.5}}
// "int" holds a 32-bit integer, "float" a number (or "NaN", "Infinity", "-Infinity", which JSON
// numbers cannot hold), "string" a UTF-8 text. A file that does not parse, or a member of another
// shape, type or range, makes the whole file damaged: it is renamed to path + ".corrupt" (".corrupt.1",
// ".corrupt.2" ... when taken).
class Prefs {
  public:
    // The process-wide store.
    static Prefs& Get();

    // Binds the store to a file and loads it; an empty path keeps it in memory only (tests).
    void Open(const std::string& path);
    const std::string& Path() const { return path_; }

    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();
    // Reading a key that holds another type gives the default.
    int32_t GetInt(const std::string& key, int32_t def = 0) const;
    float GetFloat(const std::string& key, float def = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& def = "") const;
    void SetInt(const std::string& key, int32_t value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);

    bool Dirty() const { return dirty_; }
    // Writes the file now when bound; true on success or when there is nothing to write.
    bool Save();
    // Called by the frame loop at the end of a frame.
    void SaveIfDirty();

  private:
    using Value = std::variant<int32_t, float, std::string>;
    void Load();
    void Set(const std::string& key, Value value);

    std::map<std::string, Value> values_;
    std::string path_;
    bool dirty_ = false;
    // Off when a damaged file could not be set aside: the store then lives in memory so that the
    // damaged file is not overwritten.
    bool writable_ = false;
};

}  // namespace engine
