/*
 * Runs each HTTP request as a coroutine that loops until the file arrives, the player gives up or
 * no box can be shown. HttpDownload stores the callback under an id and the routine carries only
 * that id, so CloseCallBack can drop the callback while the download runs. The routine and the
 * box's buttons talk through a shared Answer, and each co_return is preceded by taking the waiting
 * panel down.
 */
#include "shell/download/DownloadManager.h"

#include <exception>
#include <memory>

#include "engine/base/Log.h"
#include "engine/world/Routine.h"
#include "shell/Port.h"
#include "shell/ShellPorts.h"

namespace ClientFramework {

using shell::Port;

namespace {

// retry means that the box was answered, by either button; isBreak alone tells giving up from
// trying again.
struct Answer {
    bool retry = false;
    bool isBreak = false;
};

// The strings are taken by value so that the coroutine's frame owns them; references could dangle
// once HttpDownload has returned.
engine::Routine Download(DownloadManager* self, std::string domain, std::string file, int32_t id,
                         int32_t hint) {
    // The routine lives on the manager, so the manager outlives it; the box's actions may not.
    engine::Handle<DownloadManager> manager(self);
    Port<shell::WaitingPanelPort>::Get().ShowUI(FloatType::NORMALWAITTING);
    for (;;) {
        // Each try gets a new Answer, since a flag left set would end the next wait at once. It is
        // shared because the box's actions may outlive the routine.
        auto answer = std::make_shared<Answer>();
        std::unique_ptr<shell::FileDownload> downloader =
            Port<shell::HttpDownloaderPort>::Get().Create({domain});
        co_await downloader->Download(file);
        std::optional<std::string> error = downloader->Error();
        // An empty error text counts as success too.
        if (!error || error->empty()) {
            self->InvokeCallBack(id, downloader->Bytes());
            Port<shell::WaitingPanelPort>::Get().HideUI(FloatType::NORMALWAITTING);
            co_return;
        }
        engine::Log::Error("[DownloadManager]" + *error);
        shell::MessageBoxRequest box;
        box.content =
            Port<shell::LanguagePort>::Get().GetFromFile(shell::LanguagePort::kHint, hint).value_or("");
        box.showCancel = true;
        box.suppressDuplicate = true;
        box.keepDisplaced = true;
        box.onOk = [answer] {
            answer->retry = true;
            Port<shell::MessageBoxPort>::Get().CloseMessageBox();
        };
        box.onCancel = [answer, manager, id] {
            answer->retry = true;
            answer->isBreak = true;
            if (auto* m = manager.Get()) m->CloseCallBack(id);
            Port<shell::MessageBoxPort>::Get().CloseMessageBox();
        };
        if (!Port<shell::MessageBoxPort>::Get().ShowMessageBox(box)) {
            engine::Log::Error("[DownloadManager]no retry box for " + file + "; the request fails");
            self->InvokeCallBack(id, std::nullopt);
            Port<shell::WaitingPanelPort>::Get().HideUI(FloatType::NORMALWAITTING);
            co_return;
        }
        // A named awaiter: GCC 12 can destroy a capturing temporary of a co_await twice.
        engine::WaitUntil answered([answer] { return answer->retry; });
        co_await answered;
        if (answer->isBreak) {
            Port<shell::WaitingPanelPort>::Get().HideUI(FloatType::NORMALWAITTING);
            co_return;
        }
    }
}

}  // namespace

int32_t DownloadManager::HttpDownload(const std::string& domain, const std::string& file, Callback callback,
                                      int32_t hint) {
    // Registered before the routine starts, so the id can be found however soon the download ends.
    int32_t id = AddCallBack(std::move(callback));
    StartRoutine(Download(this, domain, file, id, hint));
    return id;
}

void DownloadManager::CloseCallBack(int32_t id) {
    callbacks.erase(id);
}

int32_t DownloadManager::AddCallBack(Callback callback) {
    ++lastCallBackID;
    callbacks[lastCallBackID] = std::move(callback);
    return lastCallBackID;
}

void DownloadManager::InvokeCallBack(int32_t id, std::optional<std::string> text) {
    auto it = callbacks.find(id);
    if (it == callbacks.end()) return;
    // Moved out and erased before the call, so the callback runs at most once and may itself add
    // or close callbacks without upsetting this iterator.
    Callback callback = std::move(it->second);
    callbacks.erase(it);
    if (!callback) return;
    try {
        callback(std::move(text));
    } catch (const std::exception& e) {
        engine::Log::Exception("[DownloadManager]" + std::string(e.what()));
    }
}

}  // namespace ClientFramework
