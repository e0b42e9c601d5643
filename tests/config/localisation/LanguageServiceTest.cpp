/*
 * Exercises the lookup of localised texts by type and id, against small JSON tables written to a
 * temporary folder. A service reads its tables while it is being constructed, so a test writes the
 * files first and creates the service afterwards. Load problems then show up in the captured log,
 * while lookups give a text, an absent value or an error text. The language list, the default
 * language and the shared service are static and outlive a test, so the fixture puts them back.
 */
#include <gtest/gtest.h>

#include "config/localisation/LanguageService.h"
#include "config/tables/ConfigSource.h"
#include "engine/base/Log.h"
#include "shell/DebugLog.h"
#include "support/TempFolder.h"

using engine::LogLevel;

namespace {

// String tables in a folder read as the configuration source; Default and Languages put back.
class LanguageServiceTest : public ::testing::Test {
  protected:
    void SetUp() override { SetConfigSource(std::make_shared<FolderConfigSource>(folder.Path())); }
    // Order matters: the list is restored first so that "Chinese" is a valid name again when
    // SetLanguage makes it the default. Clear then drops the shared service, which would otherwise
    // carry this test's texts into the next one.
    void TearDown() override {
        LanguageService::SetLanguages({"Chinese"});
        LanguageService().SetLanguage("Chinese");
        LanguageService::Clear();
        SetConfigSource(nullptr);
        DebugLog::Reset();
    }
    // Writing the same name again replaces the file, but a service that is already loaded keeps
    // the texts it read.
    void WriteTable(const std::string& name, const std::string& json) {
        folder.Write("string/StringConfig_" + name + ".json", json);
    }

    TempFolder folder;
    engine::LogCapture log;
};

}  // namespace

TEST_F(LanguageServiceTest, LookupsReturnTheTextOrErrorTextWithAWarning) {
    WriteTable("Interface", R"([["id","string"],[1,"Start"],[4,null],[5,12]])");
    // The columns are swapped here, so the lookup of id 10 passes only if columns are found by
    // header name and not by position.
    WriteTable("Hint", R"([["string","id"],["Hint ten",10]])");
    // There is no text column at all, yet row 3 still counts as found.
    WriteTable("Dialogue", R"([["id"],[3]])");
    const LanguageService service;

    EXPECT_EQ(service.GetFromFile(TextType::Interface, 1), "Start");
    EXPECT_EQ(service.GetFromFile(TextType::Hint, 10), "Hint ten");
    // Drops what loading logged, so the warning count below covers the lookups alone.
    log.Clear();
    // Rows without a usable text cell are found, with an absent text.
    EXPECT_EQ(service.GetFromFile(TextType::Interface, 4), std::nullopt);
    EXPECT_EQ(service.GetFromFile(TextType::Interface, 5), std::nullopt);
    EXPECT_EQ(service.GetFromFile(TextType::Dialogue, 3), std::nullopt);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);

    // An unknown id in a loaded table and a type without a table give the same text; only the
    // warning tells them apart.
    EXPECT_EQ(service.GetFromFile(TextType::Interface, 99), "ERROR_TEXT");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Interface Localization ID Not Found : 99"));
    EXPECT_EQ(service.GetFromFile(TextType::Unused2, 1), "ERROR_TEXT");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Localization Type Not Found : Unused2"));
    EXPECT_EQ(service.GetFromFile(TextType::Item, 1), "ERROR_TEXT");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Localization Type Not Found : Item"));
}

TEST_F(LanguageServiceTest, ParametersFillPlaceholdersOrGiveTheRedErrorText) {
    WriteTable("Interface", R"([["id","string"],[2,"{0}/{1}"],[4,null],[6,"{0:0.00}"]])");
    const LanguageService service;
    const std::string red = "<color=red>GetFromFileWithParam Error:Interface,2</color>";
    DebugLog::SetEnableState(true, false);  // the failure is logged through the front end

    // A whole double prints without decimals, so 3.0 becomes "3", while the format 0.00 below
    // turns 12.5 into "12.50".
    EXPECT_EQ(service.GetFromFileWithParam(TextType::Interface, 2, {3.0, 10}), "3/10");
    EXPECT_EQ(service.GetFromFileWithParam(TextType::Interface, 6, {12.5}), "12.50");
    log.Clear();
    // One argument for two placeholders: {1} has nothing to fill it, so the whole text is replaced
    // by the red error, not partly filled.
    EXPECT_EQ(service.GetFromFileWithParam(TextType::Interface, 2, {3}), red);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "GetFromFileWithParam Error:Interface,2 ["));
    EXPECT_NE(DebugLog::OutStr().find("GetFromFileWithParam Error:Interface,2 ["), std::string::npos);
    // An absent text is an error here even with no parameters, unlike in GetFromFile, which
    // returns it as absent.
    EXPECT_EQ(service.GetFromFileWithParam(TextType::Interface, 4, {}),
              "<color=red>GetFromFileWithParam Error:Interface,4</color>");
    // An unknown id yields the plain error text, not the red one.
    EXPECT_EQ(service.GetFromFileWithParam(TextType::Interface, 99, {1}), "ERROR_TEXT");
}

TEST_F(LanguageServiceTest, ABadRowEndsItsTableAndKeepsTheRowsBefore) {
    // The second row repeats id 1: the first text stays, and reading stops there, so id 2 is never
    // loaded.
    WriteTable("Hint", R"([["id","string"],[1,"first"],[1,"again"],[2,"never read"]])");
    WriteTable("Task", R"([["id","string"],[7,"seven"],["x","bad id"],[8,"never read"]])");
    // The outer bracket is not closed, so even the complete row 1 is lost, unlike in the two
    // tables above, which keep their earlier rows.
    WriteTable("Item", R"([["id","string"],[1,"sword"])");  // damaged document
    WriteTable("Unit", "");
    WriteTable("Skill", R"([["id","string"],[3,"fire"]])");
    const LanguageService service;

    EXPECT_EQ(service.GetFromFile(TextType::Hint, 1), "first");
    EXPECT_EQ(service.GetFromFile(TextType::Hint, 2), "ERROR_TEXT");
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "already been added"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[ReadTextAsset]string/StringConfig_Hint format error,id:1"));

    EXPECT_EQ(service.GetFromFile(TextType::Task, 7), "seven");
    EXPECT_EQ(service.GetFromFile(TextType::Task, 8), "ERROR_TEXT");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[ReadTextAsset]string/StringConfig_Task format error,id:x"));

    // A damaged or empty file costs its own table only.
    EXPECT_EQ(service.GetFromFile(TextType::Item, 1), "ERROR_TEXT");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[ReadTextAsset]string/StringConfig_Item format error,id:"));
    // An empty file is reported in the same way as one that does not exist, such as the CAMPAIGN
    // table, which this test never writes.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Localization Files Not Found :string/StringConfig_Unit"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Localization Files Not Found :string/StringConfig_CAMPAIGN"));
    EXPECT_EQ(service.GetFromFile(TextType::Skill, 3), "fire");
}

TEST_F(LanguageServiceTest, LanguageDefaultAndTheSharedService) {
    WriteTable("Interface", R"([["id","string"],[1,"old"]])");
    const auto shared = LanguageService::Instance();
    EXPECT_EQ(shared->Language(), "Chinese");
    EXPECT_EQ(LanguageService::Instance(), shared);
    EXPECT_EQ(shared->GetFromFile(TextType::Interface, 1), "old");

    WriteTable("Interface", R"([["id","string"],[1,"new"]])");
    // Without this, Instance would hand back the service that was loaded before the file changed.
    LanguageService::Clear();
    EXPECT_EQ(LanguageService::Instance()->GetFromFile(TextType::Interface, 1), "new");
    EXPECT_EQ(shared->GetFromFile(TextType::Interface, 1), "old");  // a holder keeps its own

    log.Clear();
    LanguageService service;
    // A name outside the list is only logged: it still becomes the default, which services created
    // later start with.
    service.SetLanguage("Klingon");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Invalid Language Klingon"));
    EXPECT_EQ(service.GetFromFile(TextType::Interface, 1), "new");  // loaded all the same
    EXPECT_EQ(LanguageService::Default(), "Klingon");
    EXPECT_EQ(LanguageService().Language(), "Klingon");

    LanguageService::SetLanguages({"Chinese", "English"});
    // Removes the Klingon error, which would otherwise make the check below fail.
    log.Clear();
    service.SetLanguage("English");
    EXPECT_FALSE(log.Contains("Invalid Language"));
}

TEST_F(LanguageServiceTest, ATableWithoutAnIdColumnLoadsNoRows) {
    // The first column holds usable numbers, but it is not taken as the id because its header is
    // "key".
    WriteTable("Hint", R"([["key","string"],[1,"one"],[2,"two"]])");
    const LanguageService service;
    EXPECT_TRUE(log.Contains(LogLevel::Error, "数据表中没有id列！！"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[ReadTextAsset]string/StringConfig_Hint format error,id:"));
    log.Clear();
    // Every row would have read as id 0; the type has an empty table instead.
    EXPECT_EQ(service.GetFromFile(TextType::Hint, 0), "ERROR_TEXT");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Hint Localization ID Not Found : 0"));
}

// Default is the first name of the initial list, whatever a script did to the list before the
// first service was made.
TEST_F(LanguageServiceTest, DefaultIsFixedBeforeTheListIsChanged) {
    LanguageService::SetLanguages({});
    EXPECT_EQ(LanguageService::Default(), "Chinese");
    EXPECT_EQ(LanguageService::Instance()->Language(), "Chinese");
    // The default is missing from the emptied list, so creating the service logs an error but
    // still succeeds.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Invalid Language Chinese"));
}

TEST_F(LanguageServiceTest, DefaultDoesNotFollowAReplacedList) {
    // Neither the new first name, "English", nor the absence of "Chinese" from the list changes
    // the default.
    LanguageService::SetLanguages({"English", "Thai"});
    EXPECT_EQ(LanguageService::Default(), "Chinese");
    EXPECT_EQ(LanguageService().Language(), "Chinese");
}
