/*
 * Evaluates keyframed curves with smooth interpolation between keys, and converts them to and from
 * JSON. The constructor and AddKey keep the keys in time order, which Evaluate's binary search
 * depends on. Times outside the keys are clamped or folded back by WrapTime, which Animation also
 * uses for whole clips. ParseCurve checks a document before building a curve, and CurveToJson
 * writes the list form that ParseCurve reads.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/assets/ContentLimits.h"

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    // Stable, so keys at the same time keep the order they were given in. Two such keys make a
    // jump: the curve arrives at the first one's value and goes on from the second's.
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Both tangents get the line's slope, which makes the smooth interpolation a straight line:
    // from (0, 0) to (2, 10) the slope is 5. Equal times would divide by zero, so they get slope
    // 0.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

void AnimationCurve::AddKey(Keyframe key) {
    // Finds the place after any keys of equal time, the same order the constructor's stable sort
    // gives.
    auto at = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    keys_.insert(at, key);
}

// Maps any time into 0 to length. Modes other than Loop and PingPong clamp.
double WrapTime(double time, double length, AnimationWrapMode mode) {
    // A zero length would make fmod return NaN.
    if (length <= 0) return 0;
    switch (mode) {
        case AnimationWrapMode::Loop: {
            // fmod keeps the sign of the time, so a negative one is moved up by a length: -0.5 in
            // a length of 2 becomes 1.5. A time of exactly one length gives 0.
            double t = std::fmod(time, length);
            return t < 0 ? t + length : t;
        }
        case AnimationWrapMode::PingPong: {
            // One period is there and back, twice the length. With length 2, time 2.5 is on the
            // way back and gives 1.5. Negative times mirror positive ones.
            double t = std::fmod(std::fabs(time), 2 * length);
            return t > length ? 2 * length - t : t;
        }
        default:
            return std::clamp(time, 0.0, length);
    }
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (keys_.size() == 1) return keys_[0].value;
    const float first = keys_.front().time;
    const float last = keys_.back().time;
    // The first and last key times count as inside, so a looping curve asked for exactly its last
    // key's time gives that key's value and does not wrap to the start.
    if (time < first || time > last) {
        const AnimationWrapMode mode = time < first ? preWrapMode : postWrapMode;
        if (mode != AnimationWrapMode::Loop && mode != AnimationWrapMode::PingPong)
            return time < first ? keys_.front().value : keys_.back().value;
        // WrapTime works from zero, so the first key's time is taken off and put back. With keys
        // from 1 to 3 and Loop, time 3.5 becomes 2.5, wraps to 0.5 and ends as 1.5.
        time = first + static_cast<float>(WrapTime(time - first, last - first, mode));
    }
    // The span [k0, k1] holding the time.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    // Reached at the last key's time, where no key is later; without this return the code below
    // would read past the end.
    if (next == keys_.end()) return keys_.back().value;
    if (next == keys_.begin()) return keys_.front().value;
    const Keyframe& k0 = *(next - 1);
    const Keyframe& k1 = *next;
    const float span = k1.time - k0.time;
    if (span <= 0) return k1.value;
    // An infinite tangent on either side makes the span a step: it holds the first key's value
    // until the next key. This must come before the blend, which would otherwise multiply by
    // infinity.
    if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;
    // Cubic Hermite blend over s from 0 to 1. Tangents are slopes per unit of time, so they are
    // scaled by the span. For values 0 and 10, a span of 2 and flat tangents, halfway gives h00 =
    // h01 = 0.5 and the result 5.
    const float s = (time - k0.time) / span;
    const float s2 = s * s, s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    return h00 * k0.value + h10 * span * k0.outTangent + h01 * k1.value + h11 * span * k1.inTangent;
}

namespace {

// Refuses NaN but lets infinity through, since an infinite tangent has a meaning in Evaluate. Key
// times get a finite check of their own in ParseCurve.
float Number(const nlohmann::json& j, const char* what) {
    if (!j.is_number()) throw std::invalid_argument(std::string(what) + " must be a number");
    const float v = j.get<float>();
    if (std::isnan(v)) throw std::invalid_argument(std::string(what) + " must be a number");
    return v;
}

AnimationWrapMode ReadWrap(const nlohmann::json& doc, const char* key) {
    // An absent mode means ClampForever, not Default. Evaluate clamps for both, but a caller that
    // reads the mode sees the difference.
    if (!doc.contains(key)) return AnimationWrapMode::ClampForever;
    const auto& j = doc[key];
    if (!j.is_number_integer()) throw std::invalid_argument(std::string(key) + " must be 0, 1, 2, 4 or 8");
    switch (j.get<int64_t>()) {
        case 0:
            return AnimationWrapMode::Default;
        case 1:
            return AnimationWrapMode::Once;
        case 2:
            return AnimationWrapMode::Loop;
        case 4:
            return AnimationWrapMode::PingPong;
        case 8:
            return AnimationWrapMode::ClampForever;
        default:
            throw std::invalid_argument(std::string(key) + " must be 0, 1, 2, 4 or 8");
    }
}

}  // namespace

AnimationCurve ParseCurve(const nlohmann::json& doc) {
    if (!doc.is_object()) throw std::invalid_argument("a curve must be an object with \"keys\"");
    if (!doc.contains("keys") || !doc["keys"].is_array())
        throw std::invalid_argument("a curve needs a \"keys\" list");
    // Checked before any key is read, so an oversized list is refused without building it.
    if (doc["keys"].size() > content_limits::kMaxCurveKeys)
        throw std::invalid_argument("a curve holds at most " + std::to_string(content_limits::kMaxCurveKeys) +
                                    " keys (this one " + std::to_string(doc["keys"].size()) + ")");
    std::vector<Keyframe> keys;
    for (const auto& k : doc["keys"]) {
        Keyframe key;
        if (k.is_array()) {
            if (k.size() < 2 || k.size() > 4)
                throw std::invalid_argument("a key is [time, value] or [time, value, inTangent, outTangent]");
            key.time = Number(k[0], "a key's time");
            key.value = Number(k[1], "a key's value");
            // Tangents are optional one by one: [1, 5, 0.5] sets inTangent and leaves outTangent
            // at the value a new Keyframe has.
            if (k.size() > 2)
                key.inTangent = k[2].is_number() ? k[2].get<float>()
                                                 : throw std::invalid_argument("a tangent must be a number");
            if (k.size() > 3)
                key.outTangent = k[3].is_number() ? k[3].get<float>()
                                                  : throw std::invalid_argument("a tangent must be a number");
        } else if (k.is_object()) {
            if (!k.contains("time") || !k.contains("value"))
                throw std::invalid_argument("a key needs \"time\" and \"value\"");
            key.time = Number(k["time"], "a key's time");
            key.value = Number(k["value"], "a key's value");
            if (k.contains("inTangent")) key.inTangent = Number(k["inTangent"], "a tangent");
            if (k.contains("outTangent")) key.outTangent = Number(k["outTangent"], "a tangent");
        } else {
            throw std::invalid_argument("a key is a list or an object");
        }
        // Evaluate subtracts and divides key times, which gives no usable result when one of them
        // is infinite.
        if (!std::isfinite(key.time)) throw std::invalid_argument("a key's time must be finite");
        keys.push_back(key);
    }
    // The constructor sorts, so a document may list its keys in any order.
    AnimationCurve curve(std::move(keys));
    curve.preWrapMode = ReadWrap(doc, "preWrapMode");
    curve.postWrapMode = ReadWrap(doc, "postWrapMode");
    return curve;
}

// Each key is written in the four-number form, tangents included, and both wrap modes as integers,
// so none of ParseCurve's defaults apply on reading back.
nlohmann::json CurveToJson(const AnimationCurve& curve) {
    nlohmann::json keys = nlohmann::json::array();
    for (const Keyframe& k : curve.Keys())
        keys.push_back({k.time, k.value, k.inTangent, k.outTangent});
    return {{"keys", keys},
            {"preWrapMode", static_cast<int>(curve.preWrapMode)},
            {"postWrapMode", static_cast<int>(curve.postWrapMode)}};
}

}  // namespace engine
