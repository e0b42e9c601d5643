/*
 * Runs the shared loading sequence for JSON configurations: deserialise, check the shape, let the
 * derived class interpret the document, then offer it the raw text. Both public entry points go
 * through Load, which turns exceptions from these steps into a log entry and false.
 */
#include "config/json/JsonConfigBase.h"

#include <optional>
#include <stdexcept>
#include <string>

#include "config/tables/ConfigTableLoader.h"
#include "engine/base/Log.h"

namespace {

// Throws when the document is not of the kind that was asked for.
void CheckShape(JsonConfigBase::Kind kind, const ConfigJson& document) {
    using Kind = JsonConfigBase::Kind;
    switch (kind) {
        case Kind::Object:
        case Kind::ValueMap:
            if (!document.is_object()) throw std::runtime_error("the document is not an object");
            return;
        case Kind::TextMap:
            if (!document.is_object()) throw std::runtime_error("the document is not an object");
            for (const auto& [key, value] : document.items()) {
                // Objects and arrays are refused: {"a":1} passes, {"a":[1]} throws.
                if (value.is_structured())
                    throw std::runtime_error("the value of \"" + key + "\" is not a text");
            }
            return;
        case Kind::ValueList:
        case Kind::ArrayNode:
            if (!document.is_array()) throw std::runtime_error("the document is not an array");
            return;
    }
}

}  // namespace

// Does nothing by default, so a class that does not override it still reports success for a
// well-formed document.
void JsonConfigBase::_Parse(Kind, const ConfigJson*) {}

void JsonConfigBase::_Save2String(std::string_view) {}

bool JsonConfigBase::Parse(Kind kind, std::string_view bytes) {
    return Load(kind, bytes, true);
}

bool JsonConfigBase::ParseText(Kind kind, std::string_view text) {
    return Load(kind, text, false);
}

bool JsonConfigBase::Load(Kind kind, std::string_view bytes, bool save) {
    try {
        std::optional<ConfigJson> document;
        std::string error;
        if (!ConfigTableLoader::TryDeserialize(bytes, document, &error)) throw std::runtime_error(error);
        // A none document skips the shape check, so _Parse overrides must handle nullptr.
        if (document) CheckShape(kind, *document);
        // The pointer refers to a local of this call; an override that needs the document later
        // must copy it.
        _Parse(kind, document ? &*document : nullptr);
        // Comes last, so the text is not offered when _Parse throws.
        if (save) _Save2String(bytes);
        return true;
    } catch (const std::exception& e) {
        engine::Log::Exception(std::string("[JsonConfigBase.Parse]") + e.what());
        return false;
    }
}
