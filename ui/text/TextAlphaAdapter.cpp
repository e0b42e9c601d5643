/*
 * Rewrites the colour tags in a text so that their alpha follows the text's own. OnStart finds the
 * text on the same object and registers a callback for vertex marking; the callback runs
 * RefreshColorTags, which replaces the tags and writes the text back with the callback taken off.
 * The pattern is set only for rich text, and without it nothing is rewritten.
 */
#include "ui/text/TextAlphaAdapter.h"

#include <cstdio>

#include "engine/ui/Text.h"
#include "engine/world/SceneObject.h"

std::string TextAlphaAdapter::AdaptColorTag(const std::string& tag, float alpha) {
    // "color=#" and six digits make 13 characters, so a tag of 15 already has alpha digits and
    // loses them before the new ones are added.
    std::string t = tag.size() > 13 ? tag.substr(0, tag.size() - 2) : tag;
    const int a = static_cast<int>(alpha * 255.0f);
    if (a >= 255) return t + "ff";
    if (a <= 0) return t + "00";
    char hex[8];
    std::snprintf(hex, sizeof hex, "%x", static_cast<unsigned>(a));
    // Alpha 0.5 gives 127 and "7f"; 0.03 gives 7, which %x writes as one digit, so a zero goes
    // before it.
    return t + (a < 16 ? "0" : "") + hex;
}

void TextAlphaAdapter::OnStart() {
    text_.Reset(Owner().Get<engine::Text>());
    engine::Text* text = text_.Get();
    if (!text || !text->SupportRichText()) return;
    pattern_.emplace("(color=#[a-f0-9]{6,8})", std::regex::ECMAScript | std::regex::icase);
    Listen();
}

void TextAlphaAdapter::OnEnable() {
    if (text_ && pattern_) RefreshColorTags();
}

void TextAlphaAdapter::Listen() {
    if (engine::Text* text = text_.Get()) {
        listener_ = text->AddVerticesDirtyCallback([this] { RefreshColorTags(); });
        listening_ = true;
    }
}

void TextAlphaAdapter::RefreshColorTags() {
    engine::Text* text = text_.Get();
    if (!text || !pattern_) return;
    const std::string& s = text->GetText();
    auto begin = std::sregex_iterator(s.begin(), s.end(), *pattern_);
    const auto end = std::sregex_iterator();
    // A text without colour tags is not written back at all.
    if (begin == end) return;
    const float alpha = text->GetColor().a;
    std::string out;
    size_t last = 0;
    for (auto it = begin; it != end; ++it) {
        out.append(s, last, static_cast<size_t>(it->position()) - last);
        out += AdaptColorTag(it->str(), alpha);
        last = static_cast<size_t>(it->position() + it->length());
    }
    out.append(s, last, std::string::npos);
    // The own write must not come back here.
    text->RemoveVerticesDirtyCallback(listener_);
    listening_ = false;
    // The matches point into the text that is replaced here, so the whole of out is built first.
    text->SetText(std::move(out));
    Listen();
}

void TextAlphaAdapter::OnDestroy() {
    // The text may outlive the adapter: its notice must not reach a destroyed adapter.
    if (engine::Text* text = text_.Get(); text && listening_) text->RemoveVerticesDirtyCallback(listener_);
    listening_ = false;
}
