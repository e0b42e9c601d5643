#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>

// One emoji of the atlas: the texture coordinates of the cell corner drawn at the emoji's bottom
// left, the cell's side, and (in the copies a mesh build makes) the tag's length in characters.
struct EmojiInfo {
    float X = 0;
    float Y = 0;
    float Size = 0;
    int32_t Length = 0;
};

// The emoji atlas table "ui/UIEmojiConfig": a JSON array of rows {"Key", "X", "Y", "Size"} (the
// numbers also as strings holding them), read once per process on first use and shared. A row
// that is no object, lacks a member, holds no number or repeats a key is logged and skipped; the
// other rows load.
class EmojiConfig {
  public:
    using EmojiDict = std::unordered_map<std::string, EmojiInfo>;
    static constexpr const char* kConfigPath = "ui/UIEmojiConfig";

    static const EmojiDict& GetEmojiDict();
    // The table from a document's bytes (what the first GetEmojiDict reads).
    static EmojiDict Parse(std::string_view bytes);
    static void ResetClassState();
};
