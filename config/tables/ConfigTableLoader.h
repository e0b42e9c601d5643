#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "config/tables/ConfigJson.h"
#include "config/tables/ConfigRowSequence.h"
#include "config/tables/ConfigTable.h"

// Reads configuration tables and general JSON documents. Bytes are UTF-8 JSON (a leading
// byte-order mark is skipped); text held in a std::string is the same thing. Nothing here throws:
// failures are logged and reported through the results.
class ConfigTableLoader {
  public:
    // The error logged when a document reads as none (empty input, or the JSON literal null).
    static constexpr std::string_view NullDocumentError =
        "Json.Deserialize出错，得到null，请检查配置格式！！";

    // A new table, also when it has no id column (its error logged); none when the bytes are no
    // table document (logged as an exception entry).
    static std::unique_ptr<ConfigTable> LoadTable(std::string_view bytes);
    // The same; the string's spare capacity lets a document read whole be read in place (as the
    // file reader leaves it) instead of copied first.
    static std::unique_ptr<ConfigTable> LoadTable(const std::string& bytes);
    static std::unique_ptr<ConfigTable> LoadTable(const char* text) {
        return LoadTable(std::string_view(text));
    }
    // The rows of a table document, read into the shared table when each traversal starts (so a
    // traversal parses again). A document without an id column yields no rows; one that cannot
    // be read yields none and leaves Failed() set.
    static ConfigRowSequence ReadRows(std::string bytes);
    // The table that every ReadRows traversal reads into.
    static ConfigTable& SharedTable();

    // Reads a general JSON document. Returns false with the reader's message in *error for
    // malformed JSON; true otherwise, with `document` none (and NullDocumentError logged) when
    // the input is empty or the JSON literal null.
    static bool TryDeserialize(std::string_view bytes, std::optional<ConfigJson>& document,
                               std::string* error);
    // The document read as T (through nlohmann's conversions; ConfigJson for the tree itself), or
    // none: for a none document, and for malformed JSON or a document of another shape, which is
    // logged as an exception entry.
    template <typename T>
    static std::optional<T> Deserialize(std::string_view bytes);

    // Compact JSON text of a value (no spaces or line breaks); invalid UTF-8 in texts is replaced.
    static std::string Serialize(const ConfigJson& value);
    template <typename T>
    static std::string Serialize(const T& value) {
        return Serialize(ConfigJson(value));
    }

  private:
    static std::unique_ptr<ConfigTable> LoadTable(std::string_view bytes, size_t room);
    static void LogDeserializeFailure(const std::string& error);
};

template <typename T>
std::optional<T> ConfigTableLoader::Deserialize(std::string_view bytes) {
    std::optional<ConfigJson> document;
    std::string error;
    if (!TryDeserialize(bytes, document, &error)) {
        LogDeserializeFailure(error);
        return std::nullopt;
    }
    if (!document) return std::nullopt;
    if constexpr (std::is_same_v<T, ConfigJson>) {
        return document;
    } else {
        try {
            return document->template get<T>();
        } catch (const std::exception& e) {
            LogDeserializeFailure(e.what());
            return std::nullopt;
        }
    }
}
