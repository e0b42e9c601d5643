/*
 * Unpacks the zip parts shipped with the client into the download folder without blocking the
 * frame. The update routine reads the part list, then steps a ZipEntriesStep for each part and
 * waits a frame between steps. Inside a step, Begin opens the next entry and Pump streams it until
 * it ends or the byte budget runs out, leaving the open stream for the following step. UnzipCount
 * runs on across the parts, so the progress shown covers all of them.
 */
#include "resources/update/BuiltInUnpack.h"

#include <algorithm>
#include <filesystem>

#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "engine/io/ZipReader.h"
#include "engine/text/Format.h"
#include "engine/text/StringUtil.h"
#include "resources/update/FileListFormat.h"
#include "resources/update/ResourceUpdateModule.h"
#include "resources/update/UpdateBoxes.h"
#include "resources/update/UpdateFiles.h"

namespace files = engine::files;

ZipEntriesStep::ZipEntriesStep(const std::string& zipPath, std::string targetFolder)
    : target_(std::move(targetFolder)) {
    std::string why;
    zip_ = engine::ZipReader::OpenFile(zipPath, &why);
    if (!zip_) engine::Log::Error("[UnZip]cannot open " + zipPath + ": " + why);
}

ZipEntriesStep::~ZipEntriesStep() = default;

bool ZipEntriesStep::Step(int32_t entries, int32_t* counter) {
    if (!zip_) return true;
    // The budget is shared by all entries of this step, so many small files and one large file are
    // limited alike.
    uint64_t budget = kBytesPerStep;
    for (int32_t done = 0; done < entries;) {
        if (stream_) {
            if (!Pump(budget)) return false;  // the entry goes on in the next step
            ++*counter;
            ++done;
            continue;
        }
        // Dropping the archive makes later calls return true at once. When the last entry also
        // uses up the entry limit, the step returns false and the next call ends here.
        if (next_ >= zip_->EntryCount()) {
            zip_.reset();
            return true;
        }
        // The position advances before the entry is tried, so a failed entry is not tried again.
        // Entries with nothing to stream are counted here, streamed ones when Pump ends them.
        if (!Begin(next_++)) {
            ++*counter;
            ++done;
        }
    }
    return false;
}

bool ZipEntriesStep::Begin(size_t index) {
    // The reader gives "\" separators as "/".
    std::string name = zip_->EntryName(index);
    const bool folder = zip_->IsFolder(index) || name.ends_with("/");
    if (folder) name.pop_back();
    // An entry that was only a separator has no name left and nothing to make.
    if (name.empty()) return false;
    auto path = files::JoinInsideStrict(target_, name);
    if (!path) {
        ++refused_;
        // A NUL byte is written as \0 so that the log shows the whole name.
        engine::Log::Error("[UnZip]refused the entry name " +
                           engine::ReplaceAll(zip_->EntryName(index), std::string_view("\0", 1), "\\0"));
        return false;
    }
    if (folder) {
        files::CreateFolders(*path);
        return false;
    }
    // Kept for Fail, which may run in a later step.
    name_ = name;
    file_ = std::make_unique<engine::files::AtomicFileWriter>();
    // The parent folders are made here because an archive may list a file without listing its
    // folder first.
    if (!files::CreateFolders(std::filesystem::path(*path).parent_path().string()) || !file_->Open(*path)) {
        Fail("cannot create " + *path);
        return false;
    }
    stream_ = zip_->OpenStream(index);
    if (!stream_) {
        Fail("cannot read it");
        return false;
    }
    return true;
}

// An entry of 3 MiB begun on a fresh budget uses three steps of 1 MiB; the fourth reads the end
// and commits the file.
bool ZipEntriesStep::Pump(uint64_t& budget) {
    char block[4096];
    while (budget > 0) {
        // Reading no more than the remaining budget keeps the subtraction below from wrapping
        // round.
        const int64_t n = stream_->Read(block, static_cast<size_t>(std::min<uint64_t>(sizeof block, budget)));
        if (n < 0) {
            Fail("its data does not match its record");
            return true;
        }
        if (n == 0) {
            // The stream ends only at the recorded size; the file must hold exactly that.
            if (file_->Written() != stream_->Size()) {
                // Fail has already dropped the stream and the file, so the resets below do nothing
                // more on this path.
                Fail("wrote " + std::to_string(file_->Written()) + " of the " +
                     std::to_string(stream_->Size()) + " bytes its record gives");
            } else if (!file_->Commit()) {
                Fail("cannot store it in " + file_->Path());
            }
            stream_.reset();
            file_.reset();
            return true;
        }
        if (!file_->Write(std::string_view(block, static_cast<size_t>(n)))) {
            Fail("cannot write " + file_->Path());
            return true;
        }
        budget -= static_cast<uint64_t>(n);
    }
    return false;
}

// Closing the stream is what lets Step go on to the next entry; abandoning the writer leaves the
// target path as it was.
void ZipEntriesStep::Fail(const std::string& why) {
    ++failed_;
    engine::Log::Error("[UnZip]cannot unpack " + name_ + ": " + why);
    stream_.reset();
    if (file_) file_->Abandon();
    file_.reset();
}

engine::Routine ResourceUpdateModule::UnZipABFilesToDPath(std::string) {
    ChangeUIState(StateNumber(ResUpdateState::Unzip));
    const std::string builtIn = SPath_Url() + paths_.platform;
    auto info = FileListFormat::ReadZipInfo(
        files::ReadText(builtIn + "/" + std::string(UpdateFiles::ZipInfo)).value_or(""));
    if (info.total == 1) SetIsMiniClient(true);
    std::string target = DPath_Url_WithPlatformName();
    if (target.empty()) target = ".";
    if (!target.ends_with("/")) target += "/";
    files::CreateFolders(target);
    // Reset once for the whole run and not for each part, since info.total is measured against all
    // parts together.
    UnzipCount = 0;
    for (const std::string& part : info.parts) {
        auto partPath = files::JoinInsideStrict(builtIn, part);
        if (!partPath || !files::Exists(*partPath)) {
            SetUIText("", "", "");
            // The box stays: OK does nothing more.
            update_boxes::ShowStaying(update_boxes::LauncherText(208));
            co_return;
        }
        // The step object lives in the coroutine's frame, so its open archive and half-written
        // entry survive each wait.
        ZipEntriesStep step(*partPath, target);
        while (!UnzipEntriesStep(step, info.total))
            co_await engine::NextFrame();
    }
}

bool ResourceUpdateModule::UnzipEntriesStep(ZipEntriesStep& step, int32_t total) {
    if (step.Step(kEntriesPerFrame, &UnzipCount)) return true;
    // A total of 0 (a broken zipinfo.txt) shows no share instead of dividing by it.
    const float share = total > 0 ? static_cast<float>(UnzipCount) / static_cast<float>(total) : 0.0f;
    SetUIText(update_boxes::LauncherText(206), engine::Format("{0:F2}%", {share * 100.0f}));
    SetProgress(share);
    return false;
}
