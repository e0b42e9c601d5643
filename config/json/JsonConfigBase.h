#pragma once
#include <string_view>

#include "config/tables/ConfigJson.h"

// Base of the configurations that arrive as whole JSON documents. The caller names the kind the
// document is read as; the derived class's _Parse interprets it and _Save2String may keep the raw
// text. Loading reports plain success or failure and never throws.
class JsonConfigBase {
  public:
    // The kinds a document is read as: an object read into the class itself, a map from text to
    // text (values that are strings, numbers, booleans or null), a map from text to any value, a
    // list of values, an array node.
    enum class Kind { Object, TextMap, ValueMap, ValueList, ArrayNode };

    JsonConfigBase() = default;
    virtual ~JsonConfigBase() = default;

    // Reads the bytes as JSON of `kind`, hands the document to _Parse and the bytes to _Save2String,
    // and returns true. A document that reads as none is logged and handed on as none. Malformed
    // JSON, a document of another shape, or a failure inside _Parse or _Save2String is logged as an
    // exception entry and gives false; what _Parse changed before failing stays changed.
    bool Parse(Kind kind, std::string_view bytes);
    // The same for a document already held as text, without _Save2String.
    bool ParseText(Kind kind, std::string_view text);

  protected:
    // The document read as `kind`, or nullptr for none. May throw to fail the load.
    virtual void _Parse(Kind kind, const ConfigJson* document);
    // The bytes of the document just parsed. May throw to fail the load.
    virtual void _Save2String(std::string_view bytes);

  private:
    bool Load(Kind kind, std::string_view bytes, bool save);
};
