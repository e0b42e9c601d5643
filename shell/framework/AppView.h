#pragma once
#include <string>
#include <vector>

#include "engine/math/Rect.h"
#include "shell/framework/Base.h"

// The start-up progress view: shows the text of the last progress message and five fixed help
// lines in the GUI pass. Nothing in the client sends progress messages, so in practice it shows
// its fixed lines.
class AppView : public View {
  public:
    void OnCreate() override;
    // One of the four progress names: the text becomes the body's text form. A message without a
    // body, or of another name, changes nothing.
    void OnMessage(IMessage& message) override;
    void OnGuiPass() override;

    void UpdateMessage(const std::string& data) { text = data; }
    void UpdateExtract(const std::string& data) { text = data; }
    void UpdateDownload(const std::string& data) { text = data; }
    void UpdateProgress(const std::string& data) { text = data; }

    struct Line {
        engine::Rect rect;  // screen pixels from the top left
        std::string text;
    };
    // The six labels of a GUI pass: the text, then the help lines.
    std::vector<Line> Lines() const;

    std::string text;

    static const std::vector<std::string>& ProgressNames();
};
