/*
 * Reads and writes the small text formats the update works with, each as a stateless static method
 * from text to value. Parse walks the JSON once, front to back, and the helpers above it throw
 * ReadError at the first thing they refuse; Parse catches it, logs the reason and returns no list,
 * so a half-read list never leaves it. Load puts file access in front of Parse, and WriteIndented
 * produces text that Parse can read back. The MD5, client version and zip readers share the
 * byte-order-mark and trimming helpers and report a missing value through an empty optional or
 * default fields.
 */
#include "resources/update/FileListFormat.h"

#include <simdjson.h>

#include <cctype>
#include <charconv>
#include <cstdio>

#include "config/tables/ConfigTableLoader.h"
#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Md5.h"
#include "engine/text/Format.h"

namespace {

using simdjson::ondemand::json_type;

std::string_view WithoutBom(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    return text;
}

// The result is a view into the caller's text, so it lives no longer than that text.
std::string_view TrimEnd(std::string_view s) {
    // The cast matters: std::isspace has undefined behaviour for negative values, which a plain
    // char above 0x7F can be.
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

std::string_view Trim(std::string_view s) {
    s = TrimEnd(s);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    return s;
}

// An integer line as the list's writers put it: white space around, an optional sign.
std::optional<int32_t> ParseInt(std::string_view s) {
    s = Trim(s);
    // std::from_chars accepts a minus sign but no plus sign, so the plus is taken off first: " +12
    // " becomes "12" and gives 12.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    int32_t value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The number must use up the whole line: "12a" stops at the "a" and is refused. An empty line
    // and a value outside 32 bits are refused as well.
    if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
    return value;
}

// Carries a reason from the helpers to Parse. It is not derived from std::exception, which is why
// Parse has a catch clause of its own for it.
struct ReadError {
    std::string why;
};

void Check(simdjson::error_code error, const char* where) {
    if (error) throw ReadError{std::string(where) + ": " + simdjson::error_message(error)};
}

// Null has to be handled before get_string, which would report it as a wrong type. The text is
// returned as a copy, since the view belongs to the parser's buffer.
std::string ReadText(simdjson::ondemand::value value, std::string_view key) {
    json_type type{};
    Check(value.type().get(type), "a member");
    if (type == json_type::null) return {};
    std::string_view text;
    if (value.get_string().get(text)) throw ReadError{"\"" + std::string(key) + "\" is not a string"};
    return std::string(text);
}

// A file length: a whole number from 0 to the largest 64-bit signed integer. Anything else (a
// negative length, one beyond 64 bits, a fraction) would corrupt the totals and the checks made
// with it.
int64_t ReadSize(simdjson::ondemand::value value, std::string_view key) {
    json_type type{};
    Check(value.type().get(type), "a member");
    if (type == json_type::null) return 0;
    const std::string label = "\"" + std::string(key) + "\" ";
    if (type != json_type::number) throw ReadError{label + "is not a number"};
    simdjson::ondemand::number_type kind{};
    // The kind is asked before the value is read, so each refusal can name its reason:
    // 9223372036854775807 is still the signed kind, 9223372036854775808 is the unsigned one, and
    // 1.0 is a fraction even though its value is whole.
    Check(value.get_number_type().get(kind), "a size");
    // 2^63 and beyond (the reader's unsigned kind) cannot be a signed 64-bit length.
    if (kind == simdjson::ondemand::number_type::unsigned_integer) throw ReadError{label + "is out of range"};
    if (kind != simdjson::ondemand::number_type::signed_integer) throw ReadError{label + "is not an integer"};
    int64_t n = 0;
    if (value.get_int64().get(n)) throw ReadError{label + "is out of range"};
    if (n < 0) throw ReadError{label + "is negative: " + std::to_string(n)};
    return n;
}

// Appends s in quotes, escaping what JSON forbids inside a string. Bytes from 0x80 up pass through
// unchanged, so UTF-8 names stay as they are.
void AppendJsonString(std::string& out, std::string_view s) {
    out += '"';
    for (char ch : s) {
        // With a signed char, a UTF-8 byte would be negative, pass the test for c < 0x20 and be
        // written as an escape.
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += ch;
                }
        }
    }
    out += '"';
}

}  // namespace

std::optional<ABFileList> FileListFormat::Parse(std::string_view text) {
    text = WithoutBom(text);
    if (text.empty()) return std::nullopt;
    try {
        // simdjson reads a little past the end of its input, so the text is copied into a padded
        // buffer. That buffer and the parser must outlive doc, which refers to both.
        simdjson::padded_string json(text);
        simdjson::ondemand::parser parser;
        simdjson::ondemand::document doc;
        Check(parser.iterate(json).get(doc), "the document");
        simdjson::ondemand::object top;
        Check(doc.get_object().get(top), "the document is no object");
        ABFileList list;
        // The on-demand reader checks the text as it moves along, so an error may show up only
        // after many records were stored; throwing then drops the whole local list.
        for (auto field : top) {
            std::string_view key;
            Check(field.unescaped_key().get(key), "a bundle name");
            const std::string name(key);
            simdjson::ondemand::object member;
            if (field.value().get_object().get(member))
                throw ReadError{"the record of \"" + name + "\" is no object"};
            AssetBundleMD5 record;
            // Members may come in any order. One that occurs twice overwrites its earlier value,
            // and an unknown one is skipped by the iteration.
            for (auto m : member) {
                std::string_view k;
                Check(m.unescaped_key().get(k), "a member name");
                simdjson::ondemand::value v;
                Check(m.value().get(v), "a member");
                if (k == "name")
                    record.name = ReadText(v, k);
                else if (k == "size")
                    record.size = ReadSize(v, k);
                else if (k == "assetsMD5")
                    record.assetsMD5 = ReadText(v, k);
                else if (k == "MD5")
                    record.MD5 = ReadText(v, k);
            }
            list.Set(name, std::move(record));
        }
        // Past the end of the document there is no location: anything else is text after the list.
        const char* location = nullptr;
        if (!doc.current_location().get(location)) throw ReadError{"text after the list"};
        return list;
    } catch (const ReadError& e) {
        engine::Log::Error("[ResourceUpdate]the file list cannot be read: " + e.why);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[ResourceUpdate]the file list cannot be read: ") + e.what());
    }
    return std::nullopt;
}

std::optional<ABFileList> FileListFormat::Load(const std::string& path) {
    if (!engine::files::Exists(path)) return std::nullopt;
    auto text = engine::files::ReadBytes(path);
    // A file with nothing but a byte-order mark passes this test; Parse then returns none without
    // a reason, and the line below reports the file as damaged.
    if (!text || text->empty()) return std::nullopt;
    auto list = Parse(*text);
    if (!list) engine::Log::Error("[ResourceUpdate]damaged file list: " + path);
    return list;
}

std::string FileListFormat::WriteIndented(const ABFileList& list) {
    if (list.Empty()) return "{}";
    std::string out;
    out.reserve(list.Size() * 160);
    out += "{\n";
    // Keys and records run in parallel: keys[i] is the name under which records[i] was stored. The
    // "name" member is written from the record itself and may differ from the key.
    const auto& keys = list.Keys();
    const auto& records = list.Records();
    for (size_t i = 0; i < records.size(); ++i) {
        const AssetBundleMD5& r = records[i];
        out += "  ";
        AppendJsonString(out, keys[i]);
        out += ": {\n    \"name\": ";
        AppendJsonString(out, r.name);
        out += ",\n    \"size\": ";
        out += std::to_string(r.size);
        out += ",\n    \"assetsMD5\": ";
        AppendJsonString(out, r.assetsMD5);
        out += ",\n    \"MD5\": ";
        AppendJsonString(out, r.MD5);
        // JSON allows no comma after the last member: of two records, the first ends in "}," and
        // the second in "}".
        out += i + 1 < records.size() ? "\n  },\n" : "\n  }\n";
    }
    out += "}";
    return out;
}

std::optional<std::string> FileListFormat::Md5Line(std::string_view md5FileText) {
    auto lines = engine::files::SplitLines(WithoutBom(md5FileText));
    if (lines.empty()) return std::nullopt;
    // Only the end is trimmed; white space before the digits stays and makes the comparison fail.
    return std::string(TrimEnd(lines.front()));
}

bool FileListFormat::ReadAndCheckFileListMD5(const std::string& listPath, const std::string& md5Path) {
    if (!engine::files::Exists(listPath) || !engine::files::Exists(md5Path)) return false;
    auto text = engine::files::ReadBytes(md5Path);
    if (!text) return false;
    auto line = Md5Line(*text);
    if (!line) return false;
    auto calc = engine::FileMd5Hex(listPath);
    if (!calc) return false;
    // Logged before the comparison, so both sums can be read when they differ. The comparison is
    // by byte, so the letter case of the digits counts.
    engine::Log::Info(engine::Format("ReadAndCheckFileListMD5: File=[{0}], Calc=[{1}]", {*line, *calc}));
    return *line == *calc;
}

std::optional<std::string> FileListFormat::ClientVersionOf(std::string_view clientJsonText) {
    if (WithoutBom(clientJsonText).empty()) return std::nullopt;
    auto table = ConfigTableLoader::LoadTable(clientJsonText);
    if (!table || table->RowCount() < 1) return std::nullopt;
    const ConfigRow* row = table->GetRowAt(0);
    if (!row) return std::nullopt;
    // An empty version is a result of its own: the table was readable but named no version,
    // whereas none means there was no row to ask.
    return row->Get<std::string>("version").value_or("");
}

FileListFormat::ZipInfo FileListFormat::ReadZipInfo(std::string_view text) {
    ZipInfo info;
    auto lines = engine::files::SplitLines(WithoutBom(text));
    if (lines.empty()) return info;
    auto total = ParseInt(lines[0]);
    if (!total) {
        engine::Log::Error("Read zipInfoFile Error 0");
        return info;
    }
    info.total = *total;
    // With a total of 0 the second line is not even looked at, so a bad one is not logged.
    if (info.total == 0) return info;
    if (lines.size() < 2) return info;
    if (auto second = ParseInt(lines[1]))
        info.second = *second;
    else
        engine::Log::Error("Read zipInfoFile Error 1");
    // The size test above makes begin() + 2 valid; with exactly two lines the range is empty. The
    // lines "5", "0", "a", "b" give total 5, second 0 and the parts "a" and "b".
    info.parts.assign(lines.begin() + 2, lines.end());
    return info;
}
