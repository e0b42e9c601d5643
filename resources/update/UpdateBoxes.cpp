#include "resources/update/UpdateBoxes.h"

#include "config/localisation/LauncherTexts.h"
#include "shell/Port.h"
#include "shell/ShellPorts.h"

namespace update_boxes {

std::string LauncherText(int code) {
    return LauncherTexts::GetText(code).value_or("");
}

void ShowOk(const std::string& content, std::function<void()> onOk) {
    shell::MessageBoxRequest request;
    request.content = content;
    request.onOk = [onOk = std::move(onOk)] {
        shell::Port<shell::MessageBoxPort>::Get().CloseMessageBox();
        if (onOk) onOk();
    };
    shell::Port<shell::MessageBoxPort>::Get().ShowMessageBox(request);
}

void ShowStaying(const std::string& content) {
    shell::MessageBoxRequest request;
    request.content = content;
    request.onOk = [] {};
    shell::Port<shell::MessageBoxPort>::Get().ShowMessageBox(request);
}

}  // namespace update_boxes
