#include <gtest/gtest.h>

#include "engine/io/Files.h"
#include "resources/update/BuiltInUnpack.h"
#include "resources/update/UpdateBoxes.h"
#include "support/BadInput.h"
#include "support/BundleTestSupport.h"
#include "support/UpdateFixture.h"

namespace files = engine::files;

namespace {

// Records the states and texts the update hands its panel.
struct PanelLog : ResUpdatePanel {
    void ChangeState(int32_t state) override { states.push_back(state); }
    void SetText(const std::string& d, const std::string& s, const std::string&) override {
        texts.push_back(d + "|" + s);
    }
    void SetProgress(float share) override { shares.push_back(share); }
    std::vector<int32_t> states;
    std::vector<std::string> texts;
    std::vector<float> shares;
};

}  // namespace

class BuiltInUnpackTest : public UpdateFixture {
  protected:
    void WritePart(const std::string& name, const std::vector<std::pair<std::string, std::string>>& entries) {
        tmp.Write("pk/package/assets/Android/" + name, bundle_test::Zip(entries));
    }
    void WriteZipInfo(const std::string& text) { tmp.Write("pk/package/assets/Android/zipinfo.txt", text); }
};

// An archive of 45 entries unpacks in three frames (20, 20, 5); "\" names nest like "/" ones; names
// that leave the folder are refused; an existing file is replaced.
TEST_F(BuiltInUnpackTest, FortyFiveEntriesUnpackInThreeFramesAndUnsafeNamesAreRefused) {
    std::vector<std::pair<std::string, std::string>> first;
    for (int i = 0; i < 30; ++i)
        first.push_back({"f" + std::to_string(i) + ".bndl", "one" + std::to_string(i)});
    first.push_back({"ui\\deep\\nested.bndl", "nested"});
    first.push_back({"folder/", ""});
    first.push_back({"..\\escape.txt", "bad"});
    first.push_back({"../escape2.txt", "bad"});
    first.push_back({"/abs.txt", "bad"});
    for (int i = 0; i < 10; ++i)
        first.push_back({"g" + std::to_string(i) + ".bndl", "two" + std::to_string(i)});
    ASSERT_EQ(first.size(), 45u);
    WritePart("part1.zip", first);
    WriteZipInfo("45\n0\npart1.zip\n");
    auto panel = std::make_shared<PanelLog>();
    auto* m = MakeModule("pk");
    m->SetPanel(panel);
    tmp.Write("data/kelvoprj/assets/Android/f0.bndl", "old contents");

    engine::RoutineHandle run = m->StartRoutine(m->UnZipABFilesToDPath(""));
    EXPECT_EQ(ResourceUpdateModule::UnzipCount, 20);
    runtime.Frame();
    EXPECT_EQ(ResourceUpdateModule::UnzipCount, 40);
    EXPECT_TRUE(run.Running());
    runtime.Frame();
    EXPECT_EQ(ResourceUpdateModule::UnzipCount, 45);
    EXPECT_FALSE(run.Running());

    EXPECT_EQ(TempFolder::Read(Cached("f0.bndl")), "one0") << "overwritten";
    EXPECT_EQ(TempFolder::Read(Cached("f29.bndl")), "one29");
    EXPECT_EQ(TempFolder::Read(Cached("ui/deep/nested.bndl")), "nested");
    EXPECT_TRUE(files::FolderExists(Cached("folder")));
    EXPECT_EQ(TempFolder::Read(Cached("g9.bndl")), "two9");
    EXPECT_FALSE(files::Exists(tmp / "data/kelvoprj/assets/escape.txt"));
    EXPECT_FALSE(files::Exists(tmp / "data/kelvoprj/assets/escape2.txt"));
    EXPECT_FALSE(files::Exists("/abs.txt"));
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "[UnZip]refused the entry name"));
    EXPECT_FALSE(ResourceUpdateModule::IsMiniClient());
    EXPECT_EQ(panel->states, (std::vector<int32_t>{StateNumber(ResUpdateState::Unzip)}));
    ASSERT_EQ(panel->shares.size(), 2u) << "one progress per frame that ends without the part's end";
    EXPECT_FLOAT_EQ(panel->shares[0], 20.0f / 45.0f);
    EXPECT_EQ(panel->texts[0], update_boxes::LauncherText(206) + "|44.44%");
}

// One step of a part on its own: the share of a total of 0 (a broken zipinfo.txt) shows as 0, and
// the step that meets the archive's end shows nothing.
TEST_F(BuiltInUnpackTest, OneStepShowsItsShareAndTheLastStepNothing) {
    std::vector<std::pair<std::string, std::string>> entries;
    for (int i = 0; i < 25; ++i)
        entries.push_back({"e" + std::to_string(i) + ".bndl", std::to_string(i)});
    WritePart("p.zip", entries);
    auto panel = std::make_shared<PanelLog>();
    auto* m = MakeModule("pk");
    m->SetPanel(panel);
    ResourceUpdateModule::UnzipCount = 0;
    ZipEntriesStep step(tmp / "pk/package/assets/Android/p.zip", Cached(""));
    EXPECT_FALSE(m->UnzipEntriesStep(step, 0));
    EXPECT_EQ(ResourceUpdateModule::UnzipCount, 20);
    EXPECT_EQ(panel->texts, (std::vector<std::string>{update_boxes::LauncherText(206) + "|0.00%"}));
    EXPECT_TRUE(m->UnzipEntriesStep(step, 0));
    EXPECT_EQ(ResourceUpdateModule::UnzipCount, 25);
    EXPECT_EQ(panel->texts.size(), 1u);
    EXPECT_EQ(TempFolder::Read(Cached("e24.bndl")), "24");
}

TEST_F(BuiltInUnpackTest, ATotalOfOneMarksAMiniClientAndAMissingPartShowsTheBox) {
    WritePart("one.zip", {{"a.bndl", "a"}});
    WriteZipInfo("1\n0\none.zip\nmissing.zip\n");
    auto* m = MakeModule("pk");
    engine::RoutineHandle run = m->StartRoutine(m->UnZipABFilesToDPath(""));
    runtime.Frames(3);
    EXPECT_FALSE(run.Running());
    EXPECT_TRUE(ResourceUpdateModule::IsMiniClient());
    EXPECT_EQ(TempFolder::Read(Cached("a.bndl")), "a");
    EXPECT_EQ(boxes->shown, (std::vector<std::string>{update_boxes::LauncherText(208)}));
    ASSERT_TRUE(boxes->PressOk());
    runtime.Frames(2);
    EXPECT_FALSE(run.Running()) << "OK does nothing more";
}

// An entry of 2 GiB in a 2 MB part (its record says so) is streamed into a temporary file a block
// at a time, at most a step's worth of bytes a frame, never held whole; a step given up in the
// middle leaves no file behind.
TEST_F(BuiltInUnpackTest, AHugeEntryIsStreamedOverFramesAndNeverHeldWhole) {
    const std::string bomb = std::string(CLIENT_SOURCE_DIR) + "/tests/fixtures/bad-input/bomb-2g.zip";
    const std::string target = tmp / "out/";
    int32_t counter = 0;
    {
        ZipEntriesStep step(bomb, target);
        ASSERT_TRUE(step.Opened());
        for (uint64_t frame = 1; frame <= 3; ++frame) {
            EXPECT_FALSE(step.Step(ResourceUpdateModule::kEntriesPerFrame, &counter));
            EXPECT_EQ(counter, 0) << "the entry is not done";
            const auto names = files::ListFiles(target);
            ASSERT_EQ(names.size(), 1u);
            EXPECT_TRUE(names[0].starts_with(".bomb.bin.tmp.")) << names[0];
            EXPECT_EQ(files::Size(target + names[0]), int64_t(frame * ZipEntriesStep::kBytesPerStep))
                << "one step's worth a frame";
        }
    }
    EXPECT_TRUE(files::ListFiles(target).empty()) << "neither the temporary file nor a cut bomb.bin";
}

// An entry whose data is shorter than its record is not stored: the file that was there stays.
TEST_F(BuiltInUnpackTest, AnEntryShorterThanItsRecordIsNotStored) {
    std::string zip = bundle_test::Zip({{"a.bndl", "abcdefgh"}});
    // The central directory's uncompressed size (offset 24 of its record) claims 9 bytes.
    const size_t central = zip.rfind("PK\x01\x02");
    ASSERT_NE(central, std::string::npos);
    zip[central + 24] = 9;
    tmp.Write("part.zip", zip);
    tmp.Write("out/a.bndl", "old");
    ZipEntriesStep step(tmp / "part.zip", tmp / "out/");
    int32_t counter = 0;
    EXPECT_TRUE(step.Step(20, &counter));
    EXPECT_EQ(counter, 1);
    EXPECT_EQ(step.Failed(), 1u);
    EXPECT_EQ(TempFolder::Read(tmp / "out/a.bndl"), "old");
    EXPECT_EQ(files::ListFiles(tmp / "out/"), (std::vector<std::string>{"a.bndl"}));
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "[UnZip]cannot unpack a.bndl"));
}

// An entry whose stored name holds a NUL is refused with a line, whatever follows the NUL; the
// other entries are unpacked. The kept bad input's NUL hides a way out of the folder.
TEST_F(BuiltInUnpackTest, AnEntryNameHoldingANulIsRefused) {
    std::string zip = bundle_test::Zip({{"ok.txt", "fine"}, {"aQ/../../x", "out"}, {"cQd.txt", "cut"}});
    for (const char* placeholder : {"aQ/../../x", "cQd.txt"})
        for (size_t at = 0; (at = zip.find(placeholder, at)) != std::string::npos; ++at)
            zip[at + 1] = '\0';
    tmp.Write("part.zip", zip);
    ZipEntriesStep step(tmp / "part.zip", tmp / "out/");
    int32_t counter = 0;
    EXPECT_TRUE(step.Step(20, &counter));
    EXPECT_EQ(counter, 3);
    EXPECT_EQ(step.Refused(), 2u);
    EXPECT_EQ(files::ListFiles(tmp / "out/"), (std::vector<std::string>{"ok.txt"}));
    EXPECT_TRUE(files::ListFolders(tmp / "out/").empty());
    EXPECT_FALSE(files::Exists(tmp / "x"));
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "[UnZip]refused the entry name c\\0d.txt"));

    tmp.Write("kept/in/part.zip", BadInput("name-nul.zip"));
    ZipEntriesStep kept(tmp / "kept/in/part.zip", tmp / "kept/in/out/");
    counter = 0;
    EXPECT_TRUE(kept.Step(20, &counter));
    EXPECT_EQ(counter, 2);
    EXPECT_EQ(kept.Refused(), 1u);
    EXPECT_EQ(files::ListFiles(tmp / "kept/in/out/"), (std::vector<std::string>{"ok.txt"}));
    EXPECT_TRUE(files::ListFolders(tmp / "kept/in/out/").empty());
    EXPECT_EQ(files::ListFiles(tmp / "kept/in/"), (std::vector<std::string>{"part.zip"}));
    EXPECT_FALSE(files::Exists(tmp / "kept/in/out/a"));
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "[UnZip]refused the entry name a\\0/../../x"));
}
