#include "ui/widgets/input/UICharLimit.h"

#include "engine/text/Utf.h"
#include "engine/ui/InputField.h"

void UICharLimit::SetCharLimit(int32_t limit) {
    CharLimit = limit;
    if (engine::InputField* field = _input.Get(); field && field->CharacterLimit() < limit)
        field->SetCharacterLimit(limit);
}

void UICharLimit::OnEnable() {
    engine::InputField* field = _input.Get();
    if (subscribed_ || !field) return;
    engine::Handle<UICharLimit> self(this);
    field->onEndEdit.Add([self](std::string text) {
        if (UICharLimit* limit = self.Get()) limit->OnEndEdit(text);
    });
    subscribed_ = true;
}

std::string UICharLimit::Cut(const std::string& text, int32_t limit) {
    std::u16string s = engine::Utf8ToUtf16(text);
    if (limit < 0 || s.size() <= static_cast<size_t>(limit)) return text;
    size_t keep = static_cast<size_t>(limit);
    if (keep > 0 && s[keep - 1] >= 0xD800 && s[keep - 1] <= 0xDBFF) --keep;  // a high surrogate alone
    s.resize(keep);
    return engine::Utf16ToUtf8(s);
}

void UICharLimit::OnEndEdit(const std::string& text) {
    if (CharLimit < 1) return;
    engine::InputField* field = _input.Get();
    if (!field || engine::Utf8ToUtf16(text).size() <= static_cast<size_t>(CharLimit)) return;
    field->SetText(Cut(field->GetText(), CharLimit));
}
