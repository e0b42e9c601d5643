/*
 * Tracks the caret of a text field each frame and filters the text on each change. OnUpdate takes
 * the caret from the field while it is focused, and otherwise moves it by what the text has grown
 * since recordedLength_; GetEmojiString inserts at that remembered place. Text changes take
 * another path, from the field's event into Filter, which may write to the field and so be called
 * again.
 */
#include "ui/widgets/input/CaretPosRecorder.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/text/Utf.h"
#include "engine/ui/InputField.h"
#include "engine/world/SceneObject.h"
#include "shell/Util.h"

engine::InputField* CaretPosRecorder::Field() {
    if (!input_) input_.Reset(Owner().Get<engine::InputField>());
    return input_.Get();
}

std::string CaretPosRecorder::GetEmojiString(const std::string& text, const std::string& insert) const {
    std::u16string s = engine::Utf8ToUtf16(text);
    // A caret past the end (the text shrank while the field was not edited) goes to the end, so
    // the user's text is never lost.
    const size_t at =
        static_cast<size_t>(std::clamp<int32_t>(caretPosition, 0, static_cast<int32_t>(s.size())));
    // A caret of 5 in "abc" has become 3 here, so the insert lands at the end.
    s.insert(at, engine::Utf8ToUtf16(insert));
    return engine::Utf16ToUtf8(s);
}

// Here r and j count the code units between the caret and the nearest "]" to its right and "[" to
// its left, each searched three units deep. In "a[12]b", p = 2 gives r = 2 and j = 0, so the caret
// goes to 1, before the code; p = 3 gives r = 1 and j = 1, and a tie goes right, to 5.
int32_t CaretPosRecorder::SnapTarget(const std::u16string& s, int32_t p) {
    const auto n = static_cast<int32_t>(s.size());
    int32_t r = -1, j = -1;
    for (int32_t k = 0; k < 3; ++k)
        if (p + k >= 0 && p + k < n && s[static_cast<size_t>(p + k)] == u']') {
            r = k;
            break;
        }
    for (int32_t k = 0; k < 3; ++k) {
        const int32_t at = p - 1 - k;
        if (at < 0) break;
        if (at < n && s[static_cast<size_t>(at)] == u'[') {
            j = k;
            break;
        }
    }
    // Two units on both sides would mean a code of four, which is too long to count.
    if (r < 0 || j < 0 || (r == 2 && j == 2)) return -1;
    return j < r ? p - 1 - j : p + r + 1;
}

void CaretPosRecorder::OnStart() {
    if (engine::InputField* field = Field())
        listener_ = field->onValueChanged.Add([this](std::string text) { Filter(text); });
}

void CaretPosRecorder::OnDestroy() {
    if (engine::InputField* field = input_.Get()) field->onValueChanged.Remove(listener_);
}

void CaretPosRecorder::Filter(const std::string& text) {
    if (filterDepth_ >= kMaxFilterDepth) {
        engine::Log::Error(
            "[CaretPosRecorder] Str.DeleteInvalidChar keeps changing its own result; the text is left as it "
            "is");
        return;
    }
    auto results = Util::CallMethod("Str", "DeleteInvalidChar", {text});
    if (!results || results->empty()) return;
    const auto* filtered = std::get_if<std::string>(&results->front());
    engine::InputField* field = Field();
    // Equal text ends the chain of change events that SetText below can set off.
    if (!filtered || !field || *filtered == field->GetText()) return;
    ++filterDepth_;
    struct Depth {
        int& d;
        ~Depth() { --d; }
    } depth{filterDepth_};
    field->SetText(*filtered);
}

void CaretPosRecorder::OnUpdate() {
    engine::InputField* field = Field();
    if (!field) return;
    const std::u16string s = engine::Utf8ToUtf16(field->GetText());
    const auto length = static_cast<int32_t>(s.size());
    if (length == 0) caretPosition = recordedLength_ = 0;
    if (field->IsFocused()) {
        // Keeps the growth step below idle while the user edits, as the field's own caret is used
        // then.
        recordedLength_ = length;
        caretPosition = field->CaretPosition();
        const int32_t target = SnapTarget(s, caretPosition);
        if (target >= 0) field->SetCaretPosition(target);
        caretPosition = field->CaretPosition();
    }
    if (length > recordedLength_) {
        // Growth from 5 to 9 units moves a caret at 2 to 6.
        caretPosition += length - recordedLength_;
        field->SetCaretPosition(caretPosition);
        recordedLength_ = length;
    }
}
