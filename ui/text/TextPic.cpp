/*
 * Draws a text with pictures among its words and links that can be clicked. Marking it dirty
 * strips the link markup, finds the picture placeholders in what remains and assigns a child image
 * to each; the mesh build then lays out the same text, moves the images to their places and
 * measures the link boxes for clicks. Vertex numbers tie the two steps together, counted as four
 * per UTF-16 unit of m_LaidOutText.
 */
#include "ui/text/TextPic.h"

#include <cstdlib>

#include "engine/assets/Sprite.h"
#include "engine/text/StringUtil.h"
#include "engine/text/Utf.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectUtility.h"
#include "engine/world/SceneObject.h"
#include "shell/Port.h"
#include "shell/ShellPorts.h"
#include "ui/root/UIManager.h"
#include "ui/text/LinkBoxes.h"
#include "ui/text/TextPicMarkup.h"
#include "ui/tools/UITools.h"

using engine::Vector2;
using engine::Vector3;

namespace text_pic {

// The one builder every text assembles its laid-out text in; emptied, not replaced.
std::string& Scratch() {
    // The content holds only until the next text is assembled, so BuildLaidOutText returns a copy.
    static std::string scratch;
    return scratch;
}

// The whole text as a number, or nothing ("24%" is none).
bool ParseSize(const std::string& text, float& out) {
    // strtof reads nothing from an empty string and leaves end at its start, which is also its
    // end, so the check below would accept it as 0.
    if (text.empty()) return false;
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    if (end != text.c_str() + text.size()) return false;
    out = value;
    return true;
}

int32_t Units(std::string_view utf8) {
    return static_cast<int32_t>(engine::Utf16Length(utf8));
}

}  // namespace text_pic

std::string TextPic::BuildLaidOutText() {
    std::string& out = text_pic::Scratch();
    out.clear();
    m_Hrefs.clear();
    const std::string& source = GetText();
    int32_t units = 0;  // UTF-16 length of out, kept alongside
    size_t copied = 0;
    // Only link markup is taken out; picture placeholders stay in the text, where RebuildPictures
    // looks for them.
    while (std::optional<textpic::LinkMatch> m = textpic::FindLink(source, copied)) {
        const std::string_view before(source.data() + copied, m->begin - copied);
        out.append(before);
        units += text_pic::Units(before);
        const int32_t labelUnits = text_pic::Units(m->label);
        // A label of 2 units after 4 units of text gets vertices 16 to 23.
        m_Hrefs.push_back({4 * units, 4 * (units + labelUnits) - 1, std::string(m->target), {}});
        out.append(m->label);
        units += labelUnits;
        copied = m->end;
    }
    out.append(source, copied, std::string::npos);
    return out;
}

void TextPic::MarkVerticesDirty() {
    engine::Text::MarkVerticesDirty();
    // Making a picture may mark this text again; the outer pass covers it.
    if (rebuilding_) return;
    // The guard also keeps a nested call from changing m_LaidOutText and m_Pictures while
    // RebuildPictures is going through them.
    rebuilding_ = true;
    RebuildPictures();
    rebuilding_ = false;
}

engine::Image* TextPic::MakePicture() {
    engine::SceneObject* object = engine::SceneObject::Create("Image");
    auto* image = object->Add<engine::Image>();
    if (!image) return nullptr;
    object->SetLayer(Owner().Layer());
    engine::Transform& t = object->GetTransform();
    // Parented first, so that the position, rotation and scale set next are relative to the text.
    t.SetParent(&Owner().GetTransform(), false);
    t.SetLocalPosition(Vector3::zero);
    t.SetLocalRotation(engine::Quaternion::identity);
    t.SetLocalScale(Vector3::one);
    return image;
}

void TextPic::RequestSprite(engine::Image& picture, const std::string& name) {
    const std::shared_ptr<engine::Sprite>& shown = picture.GetSprite();
    // Marking the text dirty comes through here again and again, so a picture that already shows
    // the sprite does not request it anew.
    if (shown && shown->GetName() == name) return;
    UIManager* ui = UIManager::GetInst();
    if (!ui) return;
    UIAssetConfig::Entry row = ui->GetUIConfig(engine::Trim(name));
    // With no entry for the name the picture keeps what it shows.
    if (!row) return;
    // The answer lands on the picture it was asked for, whatever the text shows by then.
    engine::Handle<engine::Image> target(&picture);
    UITools::LoadSpriteAsync(
        static_cast<int32_t>(UIConfigType::Icon), row->id(),
        [target](std::shared_ptr<engine::Sprite> sprite) {
            // A picture destroyed before the load ends leaves the handle empty, and the sprite is
            // dropped.
            if (engine::Image* image = target.Get()) image->SetSprite(std::move(sprite));
        },
        true);
}

void TextPic::RebuildPictures() {
    m_LaidOutText = BuildLaidOutText();
    m_QuadVertexIndices.clear();
    const std::string_view laid = m_LaidOutText;
    size_t scanned = 0;
    int32_t unitsBefore = 0;  // UTF-16 length of laid up to scanned
    while (std::optional<textpic::QuadMatch> m = textpic::FindQuad(laid, scanned)) {
        const int32_t at = unitsBefore + text_pic::Units(laid.substr(scanned, m->begin - scanned));
        unitsBefore = at + text_pic::Units(laid.substr(m->begin, m->end - m->begin));
        scanned = m->end;
        // The fourth vertex of the placeholder's first character: for a placeholder at unit 5 it
        // is 23. The nth entry belongs to the nth picture.
        m_QuadVertexIndices.push_back(4 * at + 3);
        const size_t n = m_QuadVertexIndices.size();
        // Destroyed pictures go first, so that the count below speaks of live ones. An empty list
        // then adopts the images already among the children, and a new one is made only if those
        // do not suffice.
        std::erase_if(m_Pictures, [](const engine::Handle<engine::Image>& p) { return !p; });
        if (m_Pictures.empty())
            for (engine::Image* image : Owner().FindAllInChildren<engine::Image>(false))
                m_Pictures.emplace_back(image);
        if (m_Pictures.size() < n) {
            engine::Image* made = MakePicture();
            if (!made) continue;
            m_Pictures.emplace_back(made);
        }
        engine::Image* picture = m_Pictures[n - 1].Get();
        if (!picture) continue;
        RequestSprite(*picture, std::string(m->name));
        float size = 0;
        // A size such as "24%" is no number, and the picture then takes the font size.
        if (!text_pic::ParseSize(std::string(m->size), size)) size = static_cast<float>(FontSize());
        if (auto* rect = picture->GetRectTransform()) rect->SetSizeDelta({size, size});
        picture->SetEnabled(true);
    }
    // Pictures beyond the last placeholder are switched off, not destroyed, and serve again when a
    // later text needs them.
    for (size_t i = m_QuadVertexIndices.size(); i < m_Pictures.size(); ++i)
        if (engine::Image* spare = m_Pictures[i].Get()) spare->SetEnabled(false);
}

void TextPic::BuildMesh(engine::VertexList& vertices) {
    // The mesh shows the laid-out text while the text property keeps the markup.
    std::string laid = m_LaidOutText;
    // laid holds the markup text until the second swap puts it back; the base build in between
    // sees the text that the vertex numbers were counted on.
    SwapTextQuietly(laid);
    engine::Text::BuildMesh(vertices);
    SwapTextQuietly(laid);

    const int count = vertices.Count();
    for (size_t i = 0; i < m_QuadVertexIndices.size() && i < m_Pictures.size(); ++i) {
        const int a = m_QuadVertexIndices[i];
        engine::Image* picture = m_Pictures[i].Get();
        // The mesh can hold fewer vertices than the laid-out text calls for, so the placeholder's
        // vertex may not exist.
        if (a >= count || !picture) continue;
        auto* rect = picture->GetRectTransform();
        const float w = rect ? rect->SizeDelta().x : 0.0f;
        const Vector3 p = vertices.Get(a).position;
        // For a picture 24 wide the anchored position lies 12 + 3 = 15 to the right of the
        // placeholder's fourth vertex and 10 above it.
        if (rect) rect->SetAnchoredPosition({p.x + w * 0.5f + w * 0.125f, p.y + 10.0f});
        // The placeholder's glyph collapses to a point: the picture stands in its place.
        const Vector3 q = vertices.Get(a - 3).position;
        for (int k = a - 2; k <= a; ++k) {
            engine::UiVertex v = vertices.Get(k);
            v.position = q;
            vertices.Set(k, v);
        }
    }
    m_QuadVertexIndices.clear();

    for (HrefSpan& span : m_Hrefs) {
        // Emptied even when the label lies beyond the mesh, so that boxes of an earlier build take
        // no clicks.
        span.lineRects.clear();
        if (span.firstVertex >= count) continue;
        LinkBoxes boxes(span.lineRects, vertices.Get(span.firstVertex).position);
        for (int v = span.firstVertex; v < span.lastVertex && v < count; ++v)
            boxes.Add(vertices.Get(v).position);
        boxes.Close();
    }
}

void TextPic::OnPointerClick(engine::PointerEventData& data) {
    const engine::RectTransform* rect = GetRectTransform();
    if (!rect) return;
    const engine::Camera* camera = data.PressEventCamera();
    Vector2 local;
    Vector3 world;
    engine::RectUtility::ScreenPointToLocalPointInRectangle(*rect, data.position, camera, local);
    engine::RectUtility::ScreenPointToWorldPointInRectangle(*rect, data.position, camera, world);
    for (const HrefSpan& span : m_Hrefs) {
        for (const engine::Rect& line : span.lineRects) {
            if (!line.Contains(local)) continue;
            // Copies: a listener may change the text and with it the links.
            const std::string target = span.target;
            const Vector2 centre = line.center();
            // The listeners run before the script function, and luaFunction is read only
            // afterwards, so a function they set is the one called.
            m_OnHrefClick.Invoke(target);
            if (std::shared_ptr<shell::ScriptFunction> fn = luaFunction; fn && fn->IsAlive()) {
                using Held = std::shared_ptr<const shell::ScriptHeld>;
                // The function gets the target, the centre of the clicked line's box in local
                // space, the world point of the click and the centre of the text's own rect.
                fn->Call({target, Held(std::make_shared<shell::ScriptVector2>(centre)),
                          Held(std::make_shared<shell::ScriptVector3>(world)),
                          Held(std::make_shared<shell::ScriptVector2>(rect->LocalRect().center()))});
            }
            // Only the first box that holds the click counts, so one click reports one link.
            return;
        }
    }
}
