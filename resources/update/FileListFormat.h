#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "resources/update/AssetBundleMD5.h"

// The file formats of the resource update.
//
// FileList.json (and FileList_verify.json): one JSON object whose members map a bundle's name to
// {"name", "size" (64-bit), "assetsMD5", "MD5"}; members of other names are ignored, a missing or
// null member reads as empty or 0. FileList.json.md5: a text whose first line is the list's MD5.
// client.json: a configuration table whose first data row carries the "version". zipinfo.txt: the
// number of zip entries, a number not used, then one zip part per line.
class FileListFormat {
  public:
    // A list from its text (a leading byte-order mark skipped). None for empty text and, logged,
    // for text that is not a file list (malformed JSON, a member of the wrong kind, trailing text).
    static std::optional<ABFileList> Parse(std::string_view text);
    // The list of a file; none for a missing or empty file (not logged) and for a damaged one.
    static std::optional<ABFileList> Load(const std::string& path);
    // The list as indented JSON (two spaces a level), records in list order, members in the
    // order name, size, assetsMD5, MD5: the form of FileList_verify.json.
    static std::string WriteIndented(const ABFileList& list);

    // The MD5 of a FileList.json.md5 text: its first line without trailing white space (a
    // carriage return or spaces after the digits still match); none when the text has no line.
    static std::optional<std::string> Md5Line(std::string_view md5FileText);
    // ReadAndCheckFileListMD5: true when the first line of the MD5 file equals the MD5 of the list
    // file exactly (after trimming the line's end). Logs
    // "ReadAndCheckFileListMD5: File=[<line>], Calc=[<md5>]"; false when either file is missing.
    static bool ReadAndCheckFileListMD5(const std::string& listPath, const std::string& md5Path);

    // The client version of a client.json text: the "version" text of the first data row, "" when
    // that column is missing or holds no text; none when the text is no table or has no data row.
    static std::optional<std::string> ClientVersionOf(std::string_view clientJsonText);
    // Versions are compared over their first 3 parts.
    static constexpr int VersionParts = 3;

    struct ZipInfo {
        int32_t total = 0;   // zip entries to unpack
        int32_t second = 0;  // read and not used
        std::vector<std::string> parts;
    };
    // ReadZipInfo: a first line that is not an integer logs "Read zipInfoFile Error 0" and counts
    // as 0; a total of 0 lists no parts; a second line that is not an integer logs
    // "Read zipInfoFile Error 1" and reading goes on.
    static ZipInfo ReadZipInfo(std::string_view text);
};
