/*
 * Draws a text whose known tags become square emoji and whose links can be clicked. Marking the
 * text dirty strips the link markup and notes the vertex range of each label; the mesh build lays
 * the display text out, replaces tags by atlas quads and then measures the label boxes. A click is
 * looked up in those boxes. The link ranges count generator vertices, so meshIndexOf_, filled by
 * the emoji pass, has to be current before links are measured.
 */
#include "ui/text/EmojiText.h"

#include <algorithm>
#include <unordered_map>

#include "engine/render/Camera.h"
#include "engine/text/Utf.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectUtility.h"
#include "ui/text/EmojiConfig.h"
#include "ui/text/EmojiMarkup.h"
#include "ui/text/LinkBoxes.h"
#include "ui/text/TextPicMarkup.h"

using engine::UiVertex;
using engine::Vector2;

namespace {

// The one builder every emoji text assembles its display text in; emptied, not replaced.
std::string& TextBuilder() {
    static std::string builder;
    return builder;
}

int32_t Units(std::string_view utf8) {
    return static_cast<int32_t>(engine::Utf16Length(utf8));
}
float X(const UiVertex& v) {
    return v.position.x;
}
float Y(const UiVertex& v) {
    return v.position.y;
}

}  // namespace

void EmojiText::MarkVerticesDirty() {
    engine::Text::MarkVerticesDirty();
    outputText = GetOutputText();
}

std::string EmojiText::GetOutputText() {
    if (!IsHandleHref) return GetText();
    std::string& out = TextBuilder();
    out.clear();
    hrefInfos.clear();
    const std::string& text = GetText();
    int32_t units = 0;  // UTF-16 length of out
    size_t pos = 0;
    while (std::optional<textpic::LinkMatch> m = textpic::FindLink(text, pos)) {
        const std::string_view before(text.data() + pos, m->begin - pos);
        out.append(before);
        units += Units(before);
        const int32_t labelUnits = Units(m->label);
        // Four vertices per unit: a 3-unit label after 3 units of text takes vertices 12 to 23.
        hrefInfos.push_back({units * 4, (units + labelUnits) * 4 - 1, std::string(m->target), {}});
        out.append(m->label);
        units += labelUnits;
        pos = m->end;
    }
    out.append(text, pos, std::string::npos);
    return out;
}

void EmojiText::BuildMesh(engine::VertexList& vertices) {
    if (!GetFont()) return;
    if (!outputText) outputText = GetOutputText();
    // The generator and everything that reads the text in between see the display text.
    std::string kept = *outputText;
    // The swap leaves the set text in kept, and the second swap puts it back. outputText itself is
    // not swapped, since it must stay the display text.
    SwapTextQuietly(kept);
    // Stays raised until the mesh is filled; the return for a missing font comes before it, so
    // that path does not leave it set.
    ignoreFontTextureRebuild = true;

    const engine::RectTransform* r = GetRectTransform();
    const engine::Rect rect = r ? r->LocalRect() : engine::Rect();
    engine::TextGenerator& generator = CachedTextGenerator();
    generator.Populate(GetText(), GetGenerationSettings(rect.size()));
    const Vector2 pivot = TextAnchorPivot(Alignment());
    const Vector2 point(rect.xMin() + rect.width * pivot.x, rect.yMin() + rect.height * pivot.y);
    // How far the alignment's anchor point moves to reach the pixel grid; the whole text moves by
    // the same amount.
    const Vector2 roundingOffset = PixelAdjustPoint(point) - point;
    // Off the pixel grid the emoji are still drawn: every vertex moves by the offset as well.
    EmojiPass(vertices, generator.Verts(), 1.0f / PixelsPerUnit(), roundingOffset);

    ignoreFontTextureRebuild = false;
    SwapTextQuietly(kept);
    if (IsHandleHref) MeasureLinks(vertices);
}

void EmojiText::EmojiPass(engine::VertexList& vertices, const std::vector<UiVertex>& verts,
                          float unitsPerPixel, Vector2 roundingOffset) {
    vertices.Clear();
    const int total = static_cast<int>(verts.size());
    const int vertCount = total - 4;
    // -1 marks vertices that are not drawn, such as those of a tag's characters after its "[". The
    // generator's last four vertices are left out and get no entry.
    meshIndexOf_.assign(static_cast<size_t>(std::max(vertCount, 0)), -1);
    if (vertCount < 1) return;

    // The known tags of the display text, by the index of their "[" character.
    std::unordered_map<int32_t, EmojiInfo> emoji;
    if (SupportRichText()) {
        const EmojiConfig::EmojiDict& table = EmojiConfig::GetEmojiDict();
        const std::string& text = GetText();
        size_t scanned = 0;
        int32_t unitsBefore = 0;
        while (std::optional<emojitext::TagMatch> m = emojitext::FindTag(text, scanned)) {
            // Only the stretch since the last tag is measured, which keeps the scan to one pass.
            // The search works in bytes, but the index has to be in UTF-16 units to match the
            // vertices.
            const int32_t at =
                unitsBefore + Units(std::string_view(text).substr(scanned, m->begin - scanned));
            // A tag is ASCII throughout, so its byte length is also its length in UTF-16 units.
            const auto length = static_cast<int32_t>(m->end - m->begin);
            unitsBefore = at + length;
            scanned = m->end;
            // The key includes the brackets. An unknown tag is passed over here and drawn as
            // ordinary characters.
            auto it = table.find(text.substr(m->begin, m->end - m->begin));
            if (it == table.end()) continue;
            EmojiInfo info = it->second;
            info.Length = length;
            emoji.emplace(at, info);
        }
    }

    auto place = [&](UiVertex v, float shiftLeft) {
        // The shift is in the generator's units and so comes off before scaling; the rounding
        // offset is added after it.
        v.position.x -= shiftLeft;
        v.position = v.position * unitsPerPixel;
        v.position.x += roundingOffset.x;
        v.position.y += roundingOffset.y;
        return v;
    };

    // A glyph whose top lies below lineBottom starts a new line. shift is how far the current line
    // moves left to close the gaps behind its emoji, carry how far the next line does when a tag
    // wraps onto it.
    float lineBottom = Y(verts[3]);
    float shift = 0, carry = 0;
    int i = 0;
    while (i < vertCount) {
        auto found = i % 4 == 0 ? emoji.find(i / 4) : emoji.end();
        if (found != emoji.end() && i + 3 < total) {
            const int L = found->second.Length;
            const EmojiInfo& e = found->second;
            float cur = shift;
            if (Y(verts[static_cast<size_t>(i)]) < lineBottom) {
                lineBottom = Y(verts[static_cast<size_t>(i + 3)]);
                cur = carry;
                carry = 0;
            }
            UiVertex bl = verts[static_cast<size_t>(i + 3)], br = verts[static_cast<size_t>(i + 2)];
            UiVertex tr = verts[static_cast<size_t>(i + 1)], tl = verts[static_cast<size_t>(i)];
            // The generator's corners run top left, top right, bottom right, bottom left. The
            // right edge moves until the width equals the height: with the left edge at 10, the
            // right at 14 and a height of 20, d is 16 and the right edge lands at 30.
            const float h = Y(tr) - Y(br);
            const float d = X(tl) + h - X(tr);
            tr.position.x += d;
            br.position.x += d;
            // Where the tag's characters end on this line: the surplus beyond the square.
            int wrapped = -1;
            shift = cur;
            // Searches back from the tag's last character for one still on the line of the "[". If
            // that one ends at 70 and the square at 30, the rest of the line moves 40 further
            // left. Characters passed on the way lie on a later line, and wrapped ends at the
            // first of them.
            for (int k = L - 1; k >= 1; --k) {
                const int at = i + 4 * k;
                if (at + 1 >= total) continue;
                if (Y(verts[static_cast<size_t>(at)]) < Y(verts[static_cast<size_t>(i + 3)])) {
                    wrapped = at;
                    continue;
                }
                shift = cur + (X(verts[static_cast<size_t>(at + 1)]) - X(tr));
                break;
            }
            // The wrapped part would leave a gap in the next line: with its first character at 0
            // and the character after the tag at 24, carry is 24.
            if (wrapped >= 0 && i + 4 * L < total)
                carry = X(verts[static_cast<size_t>(i + 4 * L)]) - X(verts[static_cast<size_t>(wrapped)]);
            // With X at 0.25 and Size at 0.125 the inset is 0.001953125, and the cell is sampled
            // from 0.251953125 to 0.373046875 across.
            const float inset = (e.Size * 0.03125f) * 0.5f;
            bl = place(bl, cur);
            br = place(br, cur);
            tr = place(tr, cur);
            tl = place(tl, cur);
            bl.uv1 = {e.X + inset, e.Y + inset};
            br.uv1 = {(e.X - inset) + e.Size, e.Y + inset};
            tr.uv1 = {(e.X - inset) + e.Size, (e.Y - inset) + e.Size};
            tl.uv1 = {e.X + inset, (e.Y - inset) + e.Size};
            const int base = vertices.Count();
            const UiVertex quad[4] = {bl, br, tr, tl};
            vertices.AddQuad(quad);
            // The square's corners stand for its glyph's corners (in reverse order).
            for (int c = 0; c < 4; ++c)
                meshIndexOf_[static_cast<size_t>(i + c)] = base + 3 - c;
            i += 4 * std::max(L, 1);
            continue;
        }
        if (i % 4 == 0 && Y(verts[static_cast<size_t>(i)]) < lineBottom) {
            lineBottom = Y(verts[static_cast<size_t>(i + 3)]);
            shift = carry;
            carry = 0;
        }
        const int s = i % 4;
        quadVerts[s] = place(verts[static_cast<size_t>(i)], shift);
        if (s == 3) {
            const int base = vertices.Count();
            vertices.AddQuad(quadVerts);
            for (int c = 0; c < 4; ++c)
                meshIndexOf_[static_cast<size_t>(i - 3 + c)] = base + c;
        }
        ++i;
    }
}

void EmojiText::MeasureLinks(const engine::VertexList& vertices) {
    const int generated = static_cast<int>(meshIndexOf_.size());
    for (HrefInfo& link : hrefInfos) {
        link.Boxes.clear();
        // Through the generator-to-mesh map, so links behind an emoji measure their own label.
        int v = link.StartIndex;
        // A label may begin with vertices that were not drawn, and the first box needs a drawn one
        // to start from. When none is left the link has no box and takes no clicks.
        while (v < generated && meshIndexOf_[static_cast<size_t>(v)] < 0)
            ++v;
        if (v >= generated) continue;
        LinkBoxes boxes(link.Boxes, vertices.Get(meshIndexOf_[static_cast<size_t>(v)]).position);
        // EndIndex itself is left out: it is the bottom left corner of the last glyph, whose other
        // three corners already span the box.
        for (; v < link.EndIndex && v < generated; ++v) {
            const int m = meshIndexOf_[static_cast<size_t>(v)];
            if (m >= 0) boxes.Add(vertices.Get(m).position);
        }
        boxes.Close();
    }
}

void EmojiText::OnPointerClick(engine::PointerEventData& data) {
    const engine::RectTransform* rect = GetRectTransform();
    if (!rect) return;
    Vector2 local;
    engine::RectUtility::ScreenPointToLocalPointInRectangle(*rect, data.position, data.PressEventCamera(),
                                                            local);
    for (const HrefInfo& link : hrefInfos)
        for (const engine::Rect& box : link.Boxes) {
            if (!box.Contains(local)) continue;
            // Copies: the function may change the text and with it the links.
            const std::string name = link.Name;
            // The local pointer keeps the function alive through its call even if the handler
            // replaces HrefClickAction.
            if (std::shared_ptr<shell::ScriptFunction> fn = HrefClickAction; fn && fn->IsAlive())
                fn->Call({name});
            // The click ends at the first box that holds it, whether or not there was a function
            // to call.
            return;
        }
}
