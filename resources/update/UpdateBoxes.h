#pragma once
#include <functional>
#include <string>

// The message boxes of the update: an empty title, the default buttons, unique and keeping the box
// they displace (which comes back when they close), and OK that first closes its box.
namespace update_boxes {

// The launcher text of the code, "" without one.
std::string LauncherText(int code);
// An OK box; onOk (may be empty) runs after the box has closed. A request whose content is already
// on screen or pending joins that box: its OK runs both.
void ShowOk(const std::string& content, std::function<void()> onOk);
// An OK box whose OK does nothing: it stays on screen (nothing can go on).
void ShowStaying(const std::string& content);

}  // namespace update_boxes
