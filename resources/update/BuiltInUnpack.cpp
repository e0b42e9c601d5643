#include "resources/update/BuiltInUnpack.h"

#include <filesystem>

#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "engine/io/ZipReader.h"
#include "engine/text/Format.h"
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
    for (int32_t i = 0; i < entries; ++i) {
        if (next_ >= zip_->EntryCount()) {
            zip_.reset();
            return true;
        }
        const size_t index = next_++;
        ++*counter;
        // The reader gives "\" separators as "/".
        std::string name = zip_->EntryName(index);
        const bool folder = zip_->IsFolder(index) || name.ends_with("/");
        if (folder) name.pop_back();
        if (name.empty()) continue;
        auto path = files::JoinInsideStrict(target_, name);
        if (!path) {
            ++refused_;
            engine::Log::Error("[UnZip]refused the entry name " + zip_->EntryName(index));
            continue;
        }
        if (folder) {
            files::CreateFolders(*path);
            continue;
        }
        auto bytes = zip_->Read(index);
        if (!bytes || !files::CreateFolders(std::filesystem::path(*path).parent_path().string()) ||
            !files::WriteAtomic(*path, *bytes)) {
            ++failed_;
            engine::Log::Error("[UnZip]cannot unpack " + name + " to " + *path);
        }
    }
    return false;
}

engine::Routine ResourceUpdateModule::UnZipABFilesToDPath(std::string) {
    ChangeUIState(ResUpdatePanel::kUnzip);
    const std::string builtIn = SPath_Url() + paths_.platform;
    auto info = FileListFormat::ReadZipInfo(
        files::ReadText(builtIn + "/" + std::string(UpdateFiles::ZipInfo)).value_or(""));
    if (info.total == 1) SetIsMiniClient(true);
    std::string target = DPath_Url_WithPlatformName();
    if (target.empty()) target = ".";
    if (!target.ends_with("/")) target += "/";
    files::CreateFolders(target);
    UnzipCount = 0;
    const std::string text = update_boxes::LauncherText(206);
    for (const std::string& part : info.parts) {
        auto partPath = files::JoinInsideStrict(builtIn, part);
        if (!partPath || !files::Exists(*partPath)) {
            SetUIText("", "", "");
            // The box stays: OK does nothing more.
            update_boxes::ShowStaying(update_boxes::LauncherText(208));
            co_return;
        }
        ZipEntriesStep step(*partPath, target);
        for (;;) {
            if (step.Step(kEntriesPerFrame, &UnzipCount)) break;
            const float share =
                info.total > 0 ? static_cast<float>(UnzipCount) / static_cast<float>(info.total) : 0.0f;
            SetUIText(text, engine::Format("{0:F2}%", {share * 100.0f}));
            SetProgress(share);
            co_await engine::NextFrame();
        }
    }
}
