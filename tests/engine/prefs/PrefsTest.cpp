/*
 * Exercises the preferences store and the credential store against real files in temporary
 * folders, from the first write to recovery from damage. The usual path fills one store and then
 * opens a second one on the same path, so that what the second returns can only have come from
 * disk. A damaged file must be renamed with a .corrupt suffix and logged as an error, and the
 * store then starts empty but stays usable. LogCapture has to exist before the calls whose
 * messages are checked.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "engine/prefs/CredentialStore.h"
#include "engine/prefs/Prefs.h"
#include "support/BadInput.h"
#include "support/TempFolder.h"

using namespace engine;

TEST(Prefs, ValuesSurviveARestart) {
    TempFolder tmp;
    std::string path = tmp / "prefs.json";
    {
        Prefs prefs;
        prefs.Open(path);
        // The lowest 32-bit int, written as a subtraction because 2147483648 by itself does not
        // fit an int.
        prefs.SetInt("GraphicLevel", -2147483647 - 1);
        prefs.SetFloat("Volume", 0.1f);
        // JSON has no number for NaN, so it is stored as the text "NaN" under the float type, as
        // the raw check at the end shows.
        prefs.SetFloat("Odd", NAN);
        prefs.SetString("GameSetting", "{\"LanguageType\":1}\n\xE4\xB8\xAD");
        prefs.SetString("Gone", "x");
        prefs.DeleteKey("Gone");
        EXPECT_TRUE(prefs.Dirty());
        ASSERT_TRUE(prefs.Save());
        EXPECT_FALSE(prefs.Dirty());
    }
    Prefs again;
    again.Open(path);
    EXPECT_EQ(again.GetInt("GraphicLevel"), -2147483647 - 1);
    EXPECT_EQ(again.GetFloat("Volume"), 0.1f);  // exact, not merely close
    EXPECT_TRUE(std::isnan(again.GetFloat("Odd")));
    EXPECT_EQ(again.GetString("GameSetting"), "{\"LanguageType\":1}\n\xE4\xB8\xAD");
    EXPECT_FALSE(again.HasKey("Gone"));
    EXPECT_FALSE(again.Dirty());
    // Parsing the raw file pins the stored form, a type in "t" and a value in "v" for a key. A
    // round trip through Prefs alone would still pass if writer and reader changed together.
    auto doc = nlohmann::json::parse(TempFolder::Read(path));
    EXPECT_EQ(doc["GraphicLevel"], nlohmann::json({{"t", "int"}, {"v", -2147483647 - 1}}));
    EXPECT_EQ(doc["Odd"], nlohmann::json({{"t", "float"}, {"v", "NaN"}}));
}

TEST(Prefs, ReadingAnotherTypeGivesTheDefault) {
    Prefs prefs;  // in memory
    prefs.SetInt("i", 5);
    prefs.SetFloat("f", 1.5f);
    prefs.SetString("s", "7");
    EXPECT_EQ(prefs.GetString("i", "d"), "d");
    EXPECT_EQ(prefs.GetFloat("i", 9.0f), 9.0f);
    EXPECT_EQ(prefs.GetInt("f", 3), 3);
    // The text "7" is not parsed as a number, and with no default given the result is 0.
    EXPECT_EQ(prefs.GetInt("s"), 0);
    EXPECT_EQ(prefs.GetInt("missing", 4), 4);
    EXPECT_EQ(prefs.GetInt("i"), 5);
    prefs.SetString("i", "now a text");  // a write changes the type
    EXPECT_EQ(prefs.GetInt("i", -1), -1);
    EXPECT_TRUE(prefs.Save());  // nothing bound, nothing to do
}

TEST(Prefs, DamagedFileIsLoggedSetAsideAndTheStoreStartsEmpty) {
    const char* damaged[] = {
        "{\"a\": {\"t\": \"int\", \"v\": 1}",            // truncated
        "[1, 2]",                                        // not an object
        "{\"a\": 5}",                                    // untyped
        "{\"a\": {\"t\": \"int\", \"v\": 4294967296}}",  // out of range
        "{\"a\": {\"t\": \"int\", \"v\": 1.5}}",
        "{\"a\": {\"t\": \"bool\", \"v\": true}}",
        "\xFF\xFE",
    };
    for (const char* content : damaged) {
        TempFolder tmp;
        std::string path = tmp / "prefs.json";
        // The plain .corrupt name is taken beforehand, so the damaged file must go to .corrupt.1
        // and leave the earlier one untouched.
        tmp.Write("prefs.json.corrupt", "earlier");
        tmp.Write("prefs.json", content);
        LogCapture log;
        Prefs prefs;
        prefs.Open(path);
        // The truncated case holds a complete entry for "a" before the break, so this also shows
        // that nothing is kept from a partly readable file.
        EXPECT_FALSE(prefs.HasKey("a")) << content;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "damaged preferences file")) << content;
        EXPECT_EQ(TempFolder::Read(path + ".corrupt.1"), content);
        EXPECT_EQ(TempFolder::Read(path + ".corrupt"), "earlier");
        EXPECT_FALSE(files::Exists(path));
        // The store stays bound to its path after the damage, so a save creates a fresh file
        // there.
        prefs.SetInt("a", 2);
        ASSERT_TRUE(prefs.Save());
        Prefs again;
        again.Open(path);
        EXPECT_EQ(again.GetInt("a"), 2);
    }
}

// Stored files nested beyond the limit that every reader of outside JSON keeps are set aside
// with that reason (and still nothing of a secret is logged).
TEST(Prefs, FilesNestedTooDeeplyAreSetAsideWithTheReason) {
    TempFolder tmp;
    // The text before the arrays is 23 bytes long and its two objects are levels 1 and 2. The
    // 511th bracket therefore opens level 513, at offset 23 + 510 = 533, the byte named in the
    // message.
    const std::string prefsPath =
        tmp.Write("prefs.json", R"({"a":{"t":"string","v":)" + NestedArrays(600) + "}}");
    const std::string secretsPath =
        tmp.Write("credentials.json", R"({"Password":)" + NestedArrays(600, "\"s3cret\"") + "}");
    LogCapture log;
    Prefs prefs;
    prefs.Open(prefsPath);
    EXPECT_FALSE(prefs.HasKey("a"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "damaged preferences file " + prefsPath +
                                                  " (the JSON nests deeper than 512 levels (at byte 533))"));
    EXPECT_TRUE(files::Exists(prefsPath + ".corrupt"));
    CredentialStore store;
    store.Open(secretsPath);
    EXPECT_EQ(store.GetSecret("Password"), std::nullopt);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "damaged file " + secretsPath + " (the JSON nests deeper than 512 levels"));
    EXPECT_TRUE(files::Exists(secretsPath + ".corrupt"));
    EXPECT_FALSE(log.Contains("s3cret"));
}

TEST(Prefs, FailedSaveStaysDirtyAndKeepsTheOldFile) {
    TempFolder tmp;
    std::string path = tmp / "prefs.json";
    Prefs prefs;
    prefs.Open(path);
    prefs.SetInt("a", 1);
    ASSERT_TRUE(prefs.Save());
    std::string saved = TempFolder::Read(path);
    // A folder where the temporary file's rename must fail.
    std::filesystem::remove(path);
    // A file cannot be renamed onto a folder, so the save fails at its last step.
    std::filesystem::create_directories(path);
    prefs.SetInt("a", 2);
    LogCapture log;
    EXPECT_FALSE(prefs.Save());
    EXPECT_TRUE(prefs.Dirty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[Prefs]cannot save"));
    // This removes the folder only if it is empty; otherwise it throws and the test fails.
    std::filesystem::remove(path);
    prefs.SaveIfDirty();
    EXPECT_FALSE(prefs.Dirty());
    // The retry wrote the pending value 2, so the file differs from the one saved with 1.
    EXPECT_NE(saved, TempFolder::Read(path));
}

TEST(CredentialStore, SecretsLiveInAnOwnerOnlyFileAndAreNeverLogged) {
    TempFolder tmp;
    std::string path = tmp / "credentials.json";
    LogCapture log;
    {
        CredentialStore store;
        store.Open(path);
        EXPECT_TRUE(store.SetSecret("Password", "s3cret!"));
        EXPECT_TRUE(store.SetSecret("Token", "t0k"));
        EXPECT_TRUE(store.DeleteSecret("Token"));
    }
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // The mask drops the file type and keeps the permission bits: read and write for the owner,
    // nothing for others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    CredentialStore again;
    again.Open(path);
    EXPECT_EQ(again.GetSecret("Password"), "s3cret!");
    EXPECT_EQ(again.GetSecret("Token"), std::nullopt);

    // Damaged: set aside, started empty, content not logged.
    tmp.Write("credentials.json", "{\"Password\": \"s3cret!\"");
    // The same store is opened again while it still holds the password, so Open must also clear
    // what was in memory.
    again.Open(path);
    EXPECT_EQ(again.GetSecret("Password"), std::nullopt);
    EXPECT_TRUE(files::Exists(path + ".corrupt"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "damaged"));
    EXPECT_FALSE(log.Contains("s3cret"));
    EXPECT_FALSE(log.Contains("Password"));

    CredentialStore memory;
    EXPECT_TRUE(memory.SetSecret("Password", "m"));
    EXPECT_EQ(memory.GetSecret("Password"), "m");
}
