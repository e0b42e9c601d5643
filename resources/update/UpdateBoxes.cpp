#include "resources/update/UpdateBoxes.h"

#include <map>
#include <memory>
#include <vector>

#include "config/localisation/LauncherTexts.h"
#include "shell/Port.h"
#include "shell/ShellPorts.h"

namespace update_boxes {

namespace {

// The OK actions of each update box that is on screen or pending, by content. The service drops a
// request whose content it already holds; such a request joins the box it holds instead, so that
// box's OK answers both (two routines waiting on the same file never wait for a box that never
// comes).
using Waiters = std::vector<std::function<void()>>;
std::map<std::string, std::shared_ptr<Waiters>>& Open() {
    static std::map<std::string, std::shared_ptr<Waiters>> open;
    return open;
}

}  // namespace

std::string LauncherText(int code) {
    return LauncherTexts::GetText(code).value_or("");
}

void ShowOk(const std::string& content, std::function<void()> onOk) {
    auto waiters = std::make_shared<Waiters>();
    if (onOk) waiters->push_back(std::move(onOk));
    shell::MessageBoxRequest request;
    request.content = content;
    // Unique and keeping the box it displaces: a second box never discards the first with its OK.
    request.suppressDuplicate = true;
    request.keepDisplaced = true;
    request.onOk = [content, waiters] {
        shell::Port<shell::MessageBoxPort>::Get().CloseMessageBox();
        auto it = Open().find(content);
        if (it != Open().end() && it->second == waiters) Open().erase(it);
        const Waiters answered = std::move(*waiters);
        waiters->clear();
        for (const auto& action : answered)
            action();
    };
    if (shell::Port<shell::MessageBoxPort>::Get().ShowMessageBox(request)) {
        Open()[content] = waiters;
        return;
    }
    // Not shown: the service holds a box of this content (its OK answers this request too), or
    // there is no service (logged by the port).
    auto it = Open().find(content);
    if (it != Open().end()) it->second->insert(it->second->end(), waiters->begin(), waiters->end());
}

void ShowStaying(const std::string& content) {
    shell::MessageBoxRequest request;
    request.content = content;
    request.suppressDuplicate = true;
    request.keepDisplaced = true;
    request.onOk = [] {};
    shell::Port<shell::MessageBoxPort>::Get().ShowMessageBox(request);
}

}  // namespace update_boxes
