/*
 * Subscribes a view to the four progress names when it is created, keeps the text form of such a
 * message in one string, and draws that string with five fixed labels in the GUI pass. Messages
 * come in through OnMessage; OnGuiPass reads the same string by way of Lines, so new text shows at
 * the next pass.
 */
#include "shell/framework/AppView.h"

#include <algorithm>

#include "engine/render/GuiPass.h"

const std::vector<std::string>& AppView::ProgressNames() {
    static const std::vector<std::string> names = {
        NotificationNames::UPDATE_MESSAGE, NotificationNames::UPDATE_EXTRACT,
        NotificationNames::UPDATE_DOWNLOAD, NotificationNames::UPDATE_PROGRESS};
    return names;
}

void AppView::OnCreate() {
    // Removed first, so a view made again never listens twice.
    RemoveMessage(this, ProgressNames());
    RegisterMessage(this, ProgressNames());
}

void AppView::OnMessage(IMessage& message) {
    const auto& names = ProgressNames();
    // The name is tested here as well because OnMessage can be called directly, for instance by a
    // script through ViewWrap, with a name the view never subscribed to.
    if (std::find(names.begin(), names.end(), message.Name()) == names.end()) return;
    if (!HasBody(message)) return;
    text = engine::ToText(message.Body());
}

std::vector<AppView::Line> AppView::Lines() const {
    return {
        {{10, 120, 960, 50}, text},
        {{10, 0, 500, 50}, "Script bindings: rebuild them after native classes change"},
        {{10, 20, 500, 50}, "Script bindings: clear them before editing a bound class"},
        {{10, 40, 500, 50}, "Scripts load from bundles; loose files need bundle mode off"},
        {{10, 60, 900, 50}, "Debug switch: the debug configuration's flags apply to this build"},
        {{10, 80, 500, 50}, "Resources: run the update before the first start"},
    };
}

void AppView::OnGuiPass() {
    for (auto& line : Lines())
        engine::GuiPass::Label(line.rect, line.text);
}
