/*
 * Builds animation clips from JSON, writes them back, and poses an object at one moment of a clip.
 * ParseClip checks sizes first, then reads each curve, with ClipProperty::Parse turning the
 * property text into a channel that sampling can use. The clip keeps that text beside the parsed
 * form, and ClipToJson writes the text. Errors in a document are thrown as std::invalid_argument.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/anim/ClipSampler.h"
#include "engine/assets/ContentLimits.h"

namespace engine {

ClipProperty ClipProperty::Parse(const std::string& text) {
    ClipProperty p;
    // Splits at the last dot, with text needed on both sides: "AudioSource.volume" gives the
    // component "AudioSource" and the property "volume".
    const size_t dot = text.rfind('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == text.size())
        throw std::invalid_argument("a property is \"localPosition.x\" or \"Type.property\": " + text);
    const std::string head = text.substr(0, dot);
    const std::string tail = text.substr(dot + 1);
    const bool axis = tail == "x" || tail == "y" || tail == "z";
    if (axis && (head == "localPosition" || head == "localScale" || head == "localEulerAngles")) {
        p.channel = head == "localPosition" ? Channel::LocalPosition
                    : head == "localScale"  ? Channel::LocalScale
                                            : Channel::LocalEulerAngles;
        // Relies on x, y and z being consecutive characters, giving 0, 1 and 2.
        p.axis = tail[0] - 'x';
        return p;
    }
    if (head == "localRotation" && (axis || tail == "w")) {
        p.channel = Channel::LocalRotation;
        // The quaternion's w comes last, as 3. Only localRotation takes it, so "localPosition.w"
        // falls through to the refusal below.
        p.axis = tail == "w" ? 3 : tail[0] - 'x';
        return p;
    }
    // Names starting with "local" are kept for the transform, so a misspelt "localPositon.x" is
    // refused here instead of passing as a component type. A component whose type name begins that
    // way cannot be animated.
    if (head.find('.') != std::string::npos || head.rfind("local", 0) == 0)
        throw std::invalid_argument("no such animated property: " + text);
    p.channel = Channel::Component;
    p.component = head;
    p.name = tail;
    return p;
}

AnimationClip::AnimationClip(std::string name, std::vector<ClipCurve> curves, float length,
                             AnimationWrapMode wrapMode)
    : Asset(AssetKind::AnimationClip, std::move(name)), curves_(std::move(curves)), wrapMode_(wrapMode) {
    // A negative length asks for the time of the latest key. Curves keep their keys sorted, so the
    // last key of each is enough: curves ending at 0.5 and 1.2 give 1.2, and a clip without keys
    // gives 0.
    if (length < 0) {
        length = 0;
        for (const ClipCurve& c : curves_)
            if (!c.curve.Keys().empty()) length = std::max(length, c.curve.Keys().back().time);
    }
    length_ = length;
}

void AnimationClip::SampleAnimation(SceneObject& object, float time) const {
    // A sampler for this call alone, with the clip at full weight. The time is passed on as given,
    // without applying the clip's wrap mode; Animation::Sample wraps it first.
    ClipSampler sampler(object);
    sampler.Begin();
    sampler.Add(*this, time, 1);
    sampler.End();
}

std::shared_ptr<AnimationClip> ParseClip(const std::string& name, const nlohmann::json& doc) {
    if (!doc.is_object() || !doc.contains("curves") || !doc["curves"].is_array())
        throw std::invalid_argument("a clip needs a \"curves\" list");
    using namespace content_limits;
    if (doc["curves"].size() > kMaxClipCurves)
        throw std::invalid_argument("a clip holds at most " + std::to_string(kMaxClipCurves) +
                                    " curves (this one " + std::to_string(doc["curves"].size()) + ")");
    // Counted before any curve is read, so that a clip beyond the limit costs nothing more.
    size_t keys = 0;
    // Entries of the wrong shape are passed over in this count; the loop that reads the curves
    // refuses them.
    for (const auto& c : doc["curves"])
        if (c.is_object() && c.contains("curve") && c["curve"].is_object() && c["curve"].contains("keys"))
            keys += c["curve"]["keys"].size();
    if (keys > kMaxCurveKeys)
        throw std::invalid_argument("a clip holds at most " + std::to_string(kMaxCurveKeys) +
                                    " keys in all its curves (this one " + std::to_string(keys) + ")");
    std::vector<ClipCurve> curves;
    for (const auto& c : doc["curves"]) {
        if (!c.is_object() || !c.contains("property") || !c["property"].is_string() || !c.contains("curve"))
            throw std::invalid_argument("every curve of a clip needs \"property\" and \"curve\"");
        ClipCurve curve;
        // Without a path the curve drives the animated object itself.
        if (c.contains("path")) {
            if (!c["path"].is_string()) throw std::invalid_argument("a curve's \"path\" must be a string");
            curve.path = c["path"].get<std::string>();
        }
        curve.propertyName = c["property"].get<std::string>();
        curve.property = ClipProperty::Parse(curve.propertyName);
        curve.curve = ParseCurve(c["curve"]);
        curves.push_back(std::move(curve));
    }
    // Stays negative when the document gives no length, which makes the constructor work it out
    // from the keys. An explicit 0 is kept as 0.
    float length = -1;
    if (doc.contains("length")) {
        if (!doc["length"].is_number() || doc["length"].get<float>() < 0)
            throw std::invalid_argument("a clip's \"length\" must be a number of seconds");
        length = doc["length"].get<float>();
    }
    // Without "wrapMode" the clip stays at Default, which AnimationState::EffectiveWrap plays as
    // Once unless the state sets a mode of its own.
    AnimationWrapMode wrap = AnimationWrapMode::Default;
    if (doc.contains("wrapMode")) {
        // The curve's reading of wrap modes, through a one-key curve document.
        wrap =
            ParseCurve({{"keys", nlohmann::json::array()}, {"postWrapMode", doc["wrapMode"]}}).postWrapMode;
    }
    return std::make_shared<AnimationClip>(name, std::move(curves), length, wrap);
}

// The length is written even when it came from the keys, so reading the document back does not
// derive it again. The clip's name is not included; the caller adds it where it is needed.
nlohmann::json ClipToJson(const AnimationClip& clip) {
    nlohmann::json curves = nlohmann::json::array();
    for (const ClipCurve& c : clip.Curves())
        curves.push_back({{"path", c.path}, {"property", c.propertyName}, {"curve", CurveToJson(c.curve)}});
    return {
        {"length", clip.Length()}, {"wrapMode", static_cast<int>(clip.GetWrapMode())}, {"curves", curves}};
}

}  // namespace engine
