#pragma once
#include <cstdint>
#include <string>

#include "engine/base/Event.h"
#include "engine/base/Object.h"
#include "engine/world/Component.h"

namespace engine {
class InputField;
}

// Beside a text field: remembers the caret while the user edits and keeps it out of bracketed
// codes ("[" code "]"), builds the text with a string inserted at the remembered caret for the
// scripts, moves the caret past what such an insertion added, and passes every change of the text
// through the scripts' "Str.DeleteInvalidChar". Positions count UTF-16 code units.
class CaretPosRecorder : public engine::Component {
  public:
    // How deep the filter may re-trigger itself (a filter that keeps changing its own result).
    static constexpr int kMaxFilterDepth = 4;

    int32_t caretPosition = 0;

    // The text with insert placed at the remembered caret (held to the text's length).
    std::string GetEmojiString(const std::string& text, const std::string& insert) const;
    // Where a caret at p in s leaves the short code it sits in; -1 when it sits in none.
    static int32_t SnapTarget(const std::u16string& s, int32_t p);

    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

  private:
    engine::InputField* Field();
    void Filter(const std::string& text);

    engine::Handle<engine::InputField> input_;
    engine::ListenerKey listener_;
    int32_t recordedLength_ = 0;
    int filterDepth_ = 0;
};
