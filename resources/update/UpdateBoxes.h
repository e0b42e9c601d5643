#pragma once
#include <functional>
#include <string>

// The message boxes of the update: an empty title, the default buttons, and OK that first closes
// its box.
namespace update_boxes {

// The launcher text of the code, "" without one.
std::string LauncherText(int code);
// An OK box; onOk (may be empty) runs after the box has closed.
void ShowOk(const std::string& content, std::function<void()> onOk);
// An OK box whose OK does nothing: it stays on screen (nothing can go on).
void ShowStaying(const std::string& content);

}  // namespace update_boxes
